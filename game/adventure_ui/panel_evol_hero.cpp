/*
 * Plays the hero's evolution as a timed sequence over parts that start hidden. OnEnable takes the
 * level from the HUD and hands it to ShowPanel, which resets what an earlier run left, fills the
 * texts and starts _Evolve; that coroutine then uncovers the preview, the rows and the OK button
 * step by step. The reset has to come before the coroutine starts, because _Evolve assumes that
 * the parts it reveals are still hidden.
 */
#include "game/adventure_ui/panel_evol_hero.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/scene_rig/skeleton_graphic.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/adventure_ui/hero_progress_context.h"
#include "game/adventure_ui/hud_panel_values.h"
#include "game/adventure_ui/ui_burst.h"
#include "game/core/sound_player.h"
#include "game/data/data_tables.h"

namespace game {
namespace {

using namespace hero_progress;

void SetRowText(const engine::Handle<engine::Text>& handle, const std::string& text) {
    if (engine::Text* t = handle.Get()) t->SetText(text);
}

}  // namespace

void PanelEvolHero::Start() {
    if (engine::Button* b = btnOk.Get())
        b->onClick.AddListener([self = engine::HandleOf(this)] {
            if (PanelEvolHero* p = self.Get()) p->ClosePanel();
        });
    else
        engine::log::Error("PanelEvolHero '{}': btnOk is not set", Name());
}

void PanelEvolHero::OnEnable() {
    const int level = HudLevelUpgradeHero(GetWorld());
    if (level < 2) {
        // It compares a level with the one before it.
        engine::log::Error("PanelEvolHero '{}': opened for upgrade level {}", Name(), level);
        GetObject().SetActive(false);
        return;
    }
    ShowPanel(level);
}

void PanelEvolHero::ShowPanel(int level) {
    engine::World& world = GetWorld();
    dataHeroAdv = HeroTable(world);
    const int current = CurrentSkin(level);
    const int next = NextSkin(level);
    PlaySound(world, SoundId::EvolHero);
    engine::TweenSystem* tweens = Tweens(world);
    for (const auto* row : {&Atk, &Hp, &Def, &Crit}) {
        if (engine::Object* o = row->Get()) {
            // A scale tween left from an interrupted run would go on changing the row and disturb
            // its next entrance.
            if (tweens) tweens->KillAllOf(*o);
            o->SetActive(false);
        }
    }
    if (engine::Button* ok = btnOk.Get()) ok->GetObject().SetActive(false);
    SetShown(ground, false);
    if (engine::SkeletonGraphic* hero = skeletonGraphicHero.Get())
        hero->GetObject().SetActive(false);

    // Level 50 compares rows 49 and 50, while the skins go from 1 (49 / 50 + 1) to 2 (49 / 50 +
    // 2). If either row is missing, the six texts below keep what they had.
    const HeroProperties* last = HeroRow(dataHeroAdv, level - 1, "PanelEvolHero");
    const HeroProperties* now = HeroRow(dataHeroAdv, level, "PanelEvolHero");
    if (last && now) {
        SetRowText(txtLastAtk, NumberText(last->Atk));
        SetRowText(txtNextAtk, NumberText(now->Atk));
        SetRowText(txtLastHp, NumberText(last->Hp));
        SetRowText(txtNextHp, NumberText(now->Hp));
        SetRowText(txtLastDef, NumberText(last->Def));
        SetRowText(txtNextDef, NumberText(now->Def));
    }
    SetRowText(txtLastCrit, "15");
    SetRowText(txtNextCrit, "15");

    if (engine::SkeletonGraphic* anim = skeletonGraphicP.Get()) {
        anim->SetAnimation(0, "unlock_skill", false);
        anim->AddAnimation(0, "duy_tri", true, kHoldDelay);
    }
    // Stopped before the new start: two sequences would otherwise drive the same rows, and the
    // reverse order would end the new one as well.
    StopAllCoroutines();
    StartCoroutine(_Evolve(current, next));
}

engine::Coroutine PanelEvolHero::_Evolve(int currentSkin, int nextSkin) {
    co_await engine::WaitForSecondsRealtime(kPreviewDelay);
    SetShown(ground, true);
    // Looked up after the wait, since the preview may have been destroyed in the meantime; a
    // missing one skips its step and the timing stays the same.
    if (engine::SkeletonGraphic* hero = skeletonGraphicHero.Get()) {
        hero->GetObject().SetActive(true);
        hero->SetSkin(fmt::format("skin{}", currentSkin));
        hero->SetToSetupPose();
    }
    co_await engine::WaitForSecondsRealtime(kChangeDelay);
    engine::World& world = GetWorld();
    if (UiBurst* burst = effevol.Get()) burst->Play();
    PlaySound(world, SoundId::Levelup);
    if (engine::SkeletonGraphic* hero = skeletonGraphicHero.Get()) {
        hero->SetSkin(fmt::format("skin{}", nextSkin));
        hero->SetToSetupPose();
    }
    co_await engine::WaitForSecondsRealtime(kRowsDelay);
    engine::Object* ok = btnOk.Get() ? &btnOk.Get()->GetObject() : nullptr;
    // All are enlarged while still inactive, so none appears at its resting size before its tween
    // begins.
    for (engine::Object* o : {Atk.Get(), Hp.Get(), Def.Get(), Crit.Get(), ok})
        if (o) o->GetTransform().SetLocalScale(engine::Vec2{kRowStartScale, kRowStartScale});
    for (engine::Object* row : {Atk.Get(), Hp.Get(), Def.Get(), Crit.Get()}) {
        if (!row) continue;
        row->SetActive(true);
        ScaleFromTo(world, row, kRowStartScale, 1, kRowSeconds);
        // Each row finishes before the next one starts, so four rows put the OK button 0.8 s of
        // game time after the first; a missing row takes no time.
        co_await engine::WaitForSeconds(kRowSeconds);
    }
    if (ok) {
        ok->SetActive(true);
        ScaleFromTo(world, ok, kRowStartScale, 1, kRowSeconds);
    }
}

void PanelEvolHero::ClosePanel() {
    if (engine::SkeletonGraphic* hero = skeletonGraphicHero.Get())
        hero->GetObject().SetActive(false);
    SetShown(ground, false);
    for (const auto* row : {&Atk, &Hp, &Def, &Crit}) SetShown(*row, false);
    if (engine::Button* ok = btnOk.Get()) ok->GetObject().SetActive(false);
    GetObject().SetActive(false);
}

}  // namespace game
