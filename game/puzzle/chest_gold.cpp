/*
 * Plays an impact sound above a speed of 1.5, and swaps the closed sprite for the opening
 * animation when OpenChest is called.
 */
#include "game/puzzle/chest_gold.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "engine/sprite/sprite_renderer.h"
#include "game/core/sound_player.h"

namespace game {

void GoldChest::OnCollisionEnter2D(const engine::CollisionInfo& info) {
    if (info.relativeVelocity.Length() > 1.5f) PlaySound(GetWorld(), SoundId::Box);
}

void GoldChest::OpenChest() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    engine::SkeletonAnimation* anim = skeletonAnimation.Get();
    if (!anim) {
        engine::log::Error("GoldChest '{}': no opening animation to show", Name());
        return;
    }
    anim->GetObject().SetActive(true);
    // Queued rather than set at once, so the opening plays first; the 1.5 is the delay and `true`
    // makes it loop.
    anim->AddAnimation("duy_tri", true, 1.5f);
}

}  // namespace game
