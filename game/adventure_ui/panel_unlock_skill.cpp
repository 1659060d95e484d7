/*
 * Announces one skill through a timed reveal and can chain straight into the other. OnEnable
 * checks the HUD's number, and ShowPanel resets the parts, sets the texts and pictures for that
 * skill and starts _Reveal, which brings the parts in one after another. ClosePanel compares
 * shown_ with the number the HUD holds by then, and either runs ShowPanel again on the open panel
 * or hides it.
 */
#include "game/adventure_ui/panel_unlock_skill.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/scene_rig/skeleton_graphic.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/adventure_ui/hero_progress_context.h"
#include "game/adventure_ui/hud_panel_values.h"
#include "game/core/sound_player.h"

namespace game {
namespace {

using namespace hero_progress;

// Lets a missing component pass as null, so texts, button and picture fit into one list of
// objects.
engine::Object* ObjectOf(engine::Component* c) {
    return c ? &c->GetObject() : nullptr;
}

}  // namespace

void PanelUnlockSkill::Start() {
    if (engine::Button* b = btnOk.Get())
        b->onClick.AddListener([self = engine::HandleOf(this)] {
            if (PanelUnlockSkill* p = self.Get()) p->ClosePanel();
        });
    else
        engine::log::Error("PanelUnlockSkill '{}': btnOk is not set", Name());
}

void PanelUnlockSkill::OnEnable() {
    const int skillnum = HudUnlockSkillNum(GetWorld());
    if (skillnum != 1 && skillnum != 2) {
        engine::log::Error("PanelUnlockSkill '{}': opened for skill {}, which there is not", Name(),
                           skillnum);
        GetObject().SetActive(false);
        return;
    }
    ShowPanel(skillnum);
}

void PanelUnlockSkill::ShowPanel(int skillnum) {
    engine::World& world = GetWorld();
    PlaySound(world, SoundId::UnlockSkill);
    engine::TweenSystem* tweens = Tweens(world);
    for (engine::Object* o : {ObjectOf(txtSkillName.Get()), ObjectOf(txtSkillInfo.Get()),
                              ObjectOf(btnOk.Get()), imgSkill.Get()}) {
        // Dropped before the scales are reset, or a tween from an interrupted reveal would
        // overwrite them.
        if (o && tweens) tweens->KillAllOf(*o);
    }
    if (engine::Button* ok = btnOk.Get()) {
        ok->GetObject().GetTransform().SetLocalScale(engine::Vec2{2, 2});
        ok->GetObject().SetActive(false);
    }
    for (auto* t : {txtSkillName.Get(), txtSkillInfo.Get()})
        if (t) t->GetObject().SetActive(false);
    shown_ = skillnum;
    const bool first = skillnum == 1;
    if (engine::Text* t = txtSkillName.Get())
        t->SetText(first ? "Thunder Strike <#4CEF01>(active)" : "Flame Slash <#4CEF01>(active)");
    if (engine::Text* t = txtSkillInfo.Get())
        t->SetText(first ? "Strike a thunder <#D7DF28>Deal 220% <#FFFFFF>damege to nearby enemies."
                         : "<#D7DF28>Deal 250% <#FFFFFF>damage to all enemies.");
    SetShown(Skill1Sprite, first);
    SetShown(Skill2Sprite, !first);
    // The picture waits small until the reveal grows it.
    if (engine::Object* picture = imgSkill.Get())
        picture->GetTransform().SetLocalScale(engine::Vec2{0, 0});
    if (engine::SkeletonGraphic* anim = skeletonGraphic.Get()) {
        anim->SetAnimation(0, "unlock_skill", false);
        anim->AddAnimation(0, "duy_tri", true, kHoldDelay);
    }
    // The old reveal has to end first when ShowPanel runs again on an open panel; otherwise both
    // would switch the same parts on.
    StopAllCoroutines();
    StartCoroutine(_Reveal());
}

engine::Coroutine PanelUnlockSkill::_Reveal() {
    co_await engine::WaitForSecondsRealtime(kRevealDelay);
    engine::World& world = GetWorld();
    if (engine::Object* picture = imgSkill.Get()) {
        // ShowPanel left the scale at 0, so the picture grows from nothing to 1. The wait belongs
        // to this branch: without a picture the texts follow at once.
        ScaleFromTo(world, picture, picture->GetTransform().LocalScale().x, 1, kGrowSeconds);
        co_await engine::WaitForSeconds(kGrowSeconds);
    }
    for (auto* t : {txtSkillName.Get(), txtSkillInfo.Get()}) {
        if (!t) continue;
        t->GetObject().SetActive(true);
        // Both texts are tweened side by side, from whatever scale they have now, with no wait
        // between them.
        ScaleFromTo(world, &t->GetObject(), t->GetObject().GetTransform().LocalScale().x, 1,
                    kGrowSeconds);
    }
    co_await engine::WaitForSecondsRealtime(kButtonDelay);
    if (engine::Button* ok = btnOk.Get()) {
        ok->GetObject().SetActive(true);
        // Starts from 2, the scale ShowPanel gave the button, so it shrinks into place without a
        // jump.
        ScaleFromTo(world, &ok->GetObject(), 2, 1, kGrowSeconds);
    }
}

void PanelUnlockSkill::ClosePanel() {
    // Both skills found open at once (a saved game past level 100 that never announced them)
    // are announced in turn: the HUD asked for the second while the first was on screen.
    const int asked = HudUnlockSkillNum(GetWorld());
    // With skill 1 on screen and 2 asked, OK replays the reveal and shown_ becomes 2; the next OK
    // finds both equal and closes.
    if (asked != shown_ && (asked == 1 || asked == 2)) {
        ShowPanel(asked);
        return;
    }
    for (auto* t : {txtSkillName.Get(), txtSkillInfo.Get()})
        if (t) t->GetObject().SetActive(false);
    if (engine::Button* ok = btnOk.Get()) ok->GetObject().SetActive(false);
    GetObject().SetActive(false);
}

}  // namespace game
