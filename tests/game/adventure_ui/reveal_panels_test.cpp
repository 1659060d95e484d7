// The skill-unlocked and evolution panels: what they show for each skill and level, the pacing
// of their reveal in real time, and a close part-way through.

#include "engine/log/log.h"
#include "game/adventure_ui/hero_progress_context.h"
#include "game/adventure_ui/ui_burst.h"
#include "hero_progress_fixture.h"

namespace game::test {
namespace {

using RevealPanels = HeroProgressFixture;

// Follows one opening per skill along its timeline, counted from OpenUnlock: nothing yet at 1.9 s,
// picture and texts at 2.3 s, the button at 2.9 s and full-sized by 3.2 s, the second animation by
// 4.2 s. The texts are filled in at opening while still hidden, which is why they can be compared
// before the wait.
TEST_F(RevealPanels, UnlockPanelNamesTheSkillAndRevealsItInTurn) {
    struct Case {
        int skill;
        const char* name;
        const char* info;
        bool firstPicture;
    };
    const Case cases[] = {
        {1, "Thunder Strike <#4CEF01>(active)",
         "Strike a thunder <#D7DF28>Deal 220% <#FFFFFF>damege to nearby enemies.", true},
        {2, "Flame Slash <#4CEF01>(active)", "<#D7DF28>Deal 250% <#FFFFFF>damage to all enemies.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        // Comes before Profile because it replaces the game and with it the in-memory store. It
        // also clears the recorders, so each case counts its own single sound.
        Restart();
        Profile(120, 30, 0);
        // Without these keys, loading the scene at level 120 would announce the skills by itself
        // and open the panel before OpenUnlock does.
        Store().SetInt(KeySave::ShowUnlockSkill1, 1);  // both announced long ago
        Store().SetInt(KeySave::ShowUnlockSkill2, 1);
        MakeStatsTab();
        PanelUnlockSkill& panel = OpenUnlock(c.skill);
        EXPECT_EQ(sounds_.Count(SoundId::UnlockSkill), 1);
        EXPECT_EQ(TextOf(panel.txtSkillName), c.name);
        EXPECT_EQ(TextOf(panel.txtSkillInfo), c.info);
        EXPECT_EQ(Shown(panel.Skill1Sprite.Get()), c.firstPicture);
        EXPECT_EQ(Shown(panel.Skill2Sprite.Get()), !c.firstPicture);
        EXPECT_EQ(panel.skeletonGraphic->CurrentAnimationName(), "unlock_skill");
        // Nothing but the animation for 2 s of real time, also with the game paused.
        World().Clock().SetTimeScale(0);
        Seconds(1.9);
        EXPECT_FALSE(Shown(panel.txtSkillName));
        EXPECT_FALSE(Shown(panel.btnOk));
        // Only now does scaled time move again. The texts are due 0.4 s later, at 2.3 s of real
        // time, while a reveal on scaled time would have got no further than 0.4 s.
        World().Clock().SetTimeScale(1);
        Seconds(0.4);  // the picture has grown; name and info come in
        EXPECT_FLOAT_EQ(panel.imgSkill->GetTransform().LocalScale().x, 1);
        EXPECT_TRUE(Shown(panel.txtSkillName));
        EXPECT_TRUE(Shown(panel.txtSkillInfo));
        EXPECT_FALSE(Shown(panel.btnOk));
        Seconds(0.6);
        ASSERT_TRUE(Shown(panel.btnOk));
        Seconds(0.3);
        EXPECT_FLOAT_EQ(panel.btnOk->GetObject().GetTransform().LocalScale().x, 1);
        Seconds(1);
        EXPECT_EQ(panel.skeletonGraphic->CurrentAnimationName(), "duy_tri");
        EXPECT_TRUE(panel.btnOk->Click());
        EXPECT_FALSE(panel.GetObject().ActiveSelf());
        // Asks for the objects' own flags: under a closed panel Shown would be false even if they
        // had been left on, and they would then be visible at once on the next opening.
        EXPECT_FALSE(panel.txtSkillName->GetObject().ActiveSelf());
        EXPECT_FALSE(panel.btnOk->GetObject().ActiveSelf());
    }
}

// Each case is a level at which the hero changes looks: 50 goes from skin1 to skin2, 450 from
// skin9 to skin10. From the opening, the old look is up at 2.05 s, the new one at 2.75 s, the
// first row at 3.3 s, and all rows with the button at 4.1 s.
TEST_F(RevealPanels, EvolutionComparesTheLevelBeforeWithTheLevelReached) {
    struct Case {
        int level;
        const char *before, *after;
    };
    for (const Case c : {Case{50, "skin1", "skin2"}, Case{450, "skin9", "skin10"}}) {
        SCOPED_TRACE(c.level);
        Restart();
        Profile(c.level, 100, 0);
        MakeStatsTab();
        PanelEvolHero& panel = OpenEvolution(c.level);
        // HeroRowAt counts levels from 1, so level 50 compares table entries 48 and 49. A case at
        // level 1 would have no row before it, and the lookup would throw.
        const HeroProperties& last = HeroRowAt(c.level - 1);
        const HeroProperties& now = HeroRowAt(c.level);
        EXPECT_EQ(TextOf(panel.txtLastAtk), hero_progress::NumberText(last.Atk));
        EXPECT_EQ(TextOf(panel.txtNextAtk), hero_progress::NumberText(now.Atk));
        EXPECT_EQ(TextOf(panel.txtLastHp), hero_progress::NumberText(last.Hp));
        EXPECT_EQ(TextOf(panel.txtNextHp), hero_progress::NumberText(now.Hp));
        EXPECT_EQ(TextOf(panel.txtLastDef), hero_progress::NumberText(last.Def));
        EXPECT_EQ(TextOf(panel.txtNextDef), hero_progress::NumberText(now.Def));
        // Crit is the same on both sides in both cases, so the literal also pins the format,
        // without decimals or a percent sign.
        EXPECT_EQ(TextOf(panel.txtLastCrit), "15");
        EXPECT_EQ(TextOf(panel.txtNextCrit), "15");
        EXPECT_EQ(sounds_.Count(SoundId::EvolHero), 1);
        EXPECT_FALSE(Shown(panel.skeletonGraphicHero));

        Seconds(2.05);
        ASSERT_TRUE(Shown(panel.skeletonGraphicHero));
        EXPECT_TRUE(Shown(panel.ground.Get()));
        EXPECT_EQ(panel.skeletonGraphicHero->SkinName(), c.before);
        EXPECT_FALSE(Shown(panel.Atk.Get()));
        Seconds(0.7);
        EXPECT_EQ(panel.skeletonGraphicHero->SkinName(), c.after);
        EXPECT_TRUE(panel.effevol->Playing());
        EXPECT_EQ(sounds_.Count(SoundId::Levelup), 1);
        Seconds(0.55);  // the rows scale in one after another
        EXPECT_TRUE(Shown(panel.Atk.Get()));
        EXPECT_FALSE(Shown(panel.Def.Get()));
        Seconds(0.8);
        for (engine::Object* row :
             {panel.Atk.Get(), panel.Hp.Get(), panel.Def.Get(), panel.Crit.Get()}) {
            EXPECT_TRUE(Shown(row)) << row->Name();
            EXPECT_FLOAT_EQ(row->GetTransform().LocalScale().x, 1) << row->Name();
        }
        ASSERT_TRUE(Shown(panel.btnOk));
        Seconds(0.3);
        EXPECT_TRUE(panel.btnOk->Click());
        EXPECT_FALSE(panel.GetObject().ActiveSelf());
        EXPECT_FALSE(panel.skeletonGraphicHero->GetObject().ActiveSelf());
        EXPECT_FALSE(panel.Atk->ActiveSelf());
    }
}

// A close has to undo a half-finished reveal: the parts already shown are hidden and the steps
// still to come are dropped. Otherwise the next opening would begin with leftovers of this one.
TEST_F(RevealPanels, ClosingBeforeTheRowsHidesAllAndTheNextOpeningStartsOver) {
    Profile(100, 30, 0);
    MakeStatsTab();
    PanelEvolHero& panel = OpenEvolution(100);
    // Between the change of looks, done by 2.75 s, and the first row, which is in by 3.3 s.
    Seconds(2.8);  // the hero has changed, the rows are still to come
    ASSERT_EQ(panel.skeletonGraphicHero->SkinName(), "skin3");
    panel.ClosePanel();
    for (engine::Object* o : {&panel.skeletonGraphicHero->GetObject(), panel.ground.Get(),
                              panel.Atk.Get(), panel.Hp.Get(), panel.Def.Get(), panel.Crit.Get(),
                              &panel.btnOk->GetObject(), &panel.GetObject()})
        EXPECT_FALSE(o->ActiveSelf()) << o->Name();
    // Reaches 5.8 s after the opening, well past the 4.1 s by which an undisturbed reveal has all
    // its rows in, so a surviving sequence would have shown them.
    Seconds(3);  // the sequence went with the panel: nothing comes back by itself
    EXPECT_FALSE(panel.Atk->ActiveSelf());

    OpenEvolution(100);
    Seconds(2.05);
    // The first opening had already reached skin3, so the old look must be set afresh each time.
    EXPECT_EQ(panel.skeletonGraphicHero->SkinName(), "skin2");
    EXPECT_FALSE(Shown(panel.Atk.Get()));
    Seconds(2.5);
    EXPECT_TRUE(Shown(panel.Crit.Get()));
    EXPECT_TRUE(Shown(panel.btnOk));
    EXPECT_EQ(sounds_.Count(SoundId::EvolHero), 2);
}

// Covers the page's own triggers: a real click on the upgrade button for the skill, and posted
// UpgradeHero events for the evolution. The panels are looked up while still hidden, and no frames
// are stepped, so both must open within the call itself.
TEST_F(RevealPanels, ThePageOpensThemWhenASkillOpensOrTheHeroEvolves) {
    Profile(29, 100, 100000);
    Stat& stat = MakeStatsTab();
    auto& unlock = PagePanel<PanelUnlockSkill>("PanelUnlockSkill");
    auto& evolution = PagePanel<PanelEvolHero>("PanelEvolHero");
    ASSERT_FALSE(unlock.GetObject().ActiveSelf());
    stat.BtnUpgrade->Click();  // 30: the first skill opens
    EXPECT_TRUE(unlock.GetObject().ActiveSelf());
    EXPECT_EQ(TextOf(unlock.txtSkillName), "Thunder Strike <#4CEF01>(active)");
    EXPECT_FALSE(evolution.GetObject().ActiveSelf());
    struct Case {
        int level;
        bool opens;
    };
    // 120 lies between two changes of looks. 500 is a multiple of 50 like 100 and 450 but opens
    // nothing, so divisibility alone does not decide it.
    for (const Case c : {Case{100, true}, Case{120, false}, Case{450, true}, Case{500, false}}) {
        SCOPED_TRACE(c.level);
        // Hidden again first, so that a panel left open by the case before cannot pass for one
        // opened by this event.
        evolution.GetObject().SetActive(false);
        Post(EventID::UpgradeHero, EventParam{c.level});
        EXPECT_EQ(evolution.GetObject().ActiveSelf(), c.opens);
    }
}

// Both skills are marked as announced while the scene loads, before the player has seen the second
// one. The second waits for the first panel's button, and that click closes and reopens the same
// panel within the call.
TEST_F(RevealPanels, TwoSkillsFoundOpenAtOnceAreAnnouncedInTurn) {
    Profile(120, 30, 0);  // neither skill was ever announced
    MakeStatsTab();
    EXPECT_TRUE(Store().HasKey(KeySave::ShowUnlockSkill1));
    EXPECT_TRUE(Store().HasKey(KeySave::ShowUnlockSkill2));
    auto& panel = PagePanel<PanelUnlockSkill>("PanelUnlockSkill");
    ASSERT_TRUE(panel.GetObject().ActiveSelf());
    EXPECT_EQ(TextOf(panel.txtSkillName), "Thunder Strike <#4CEF01>(active)");
    Seconds(3);
    ASSERT_TRUE(panel.btnOk->Click());
    EXPECT_TRUE(panel.GetObject().ActiveSelf());
    EXPECT_EQ(TextOf(panel.txtSkillName), "Flame Slash <#4CEF01>(active)");
    EXPECT_FALSE(Shown(panel.btnOk));  // its reveal starts over
    // Enough for the button, which is in by 2.9 s after an opening; the second reveal needs the
    // full wait again.
    Seconds(3);
    ASSERT_TRUE(panel.btnOk->Click());
    EXPECT_FALSE(panel.GetObject().ActiveSelf());
    EXPECT_EQ(sounds_.Count(SoundId::UnlockSkill), 2);
}

// Switches the panels on directly instead of through the HUD's Show methods, so no skill or level
// has been handed over. Each panel must then log the 0 it found and close itself before playing
// its sound. At level 10 no skill is open, so nothing else opens a panel or adds a sound.
TEST_F(RevealPanels, APanelShownWithoutItsValueSaysSoAndStaysShut) {
    Profile(10, 10, 0);
    MakeStatsTab();
    auto& unlock = PagePanel<PanelUnlockSkill>("PanelUnlockSkill");
    auto& evolution = PagePanel<PanelEvolHero>("PanelEvolHero");
    // Has to exist before the panels are switched on, since they may log within SetActive as well
    // as in the following frame.
    engine::log::ScopedLogCapture log;
    unlock.GetObject().SetActive(true);  // the HUD's values are still 0
    evolution.GetObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(log.Contains("PanelUnlockSkill 'PanelUnlockSkill': opened for skill 0"));
    EXPECT_TRUE(log.Contains("PanelEvolHero 'PanelEvolHero': opened for upgrade level 0"));
    EXPECT_FALSE(unlock.GetObject().ActiveSelf());
    EXPECT_FALSE(evolution.GetObject().ActiveSelf());
    EXPECT_EQ(sounds_.Count(SoundId::UnlockSkill), 0);
    EXPECT_EQ(sounds_.Count(SoundId::EvolHero), 0);
}

}  // namespace
}  // namespace game::test
