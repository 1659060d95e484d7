/*
 * Handles the feedback of the level goals: a sound when the coin pile is hit hard, the tag test
 * other puzzle code uses to recognise a goal, and the fade that shows a goal as spoiled.
 */
#include "game/puzzle/coin_goal.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/tween/tween_system.h"
#include "game/core/key_tag.h"
#include "game/core/sound_player.h"
#include "game/puzzle/pin_motion.h"

namespace game {

void CoinObject::OnCollisionEnter2D(const engine::CollisionInfo& info) {
    // The random draw happens only for impacts faster than 1.5, and about one in five of those
    // plays the sound if Value() is uniform over 0..1.
    if (info.relativeVelocity.Length() > 1.5f && GetWorld().Rng().Value() > 0.8f)
        PlaySound(GetWorld(), SoundId::CoinWin);
}

bool IsGoal(const engine::Object& object) {
    return object.CompareTag(KeyTag::GoldChest) || object.CompareTag(KeyTag::Coin);
}

void DarkenGoal(engine::Object& goal) {
    auto sprites = goal.GetComponentsInChildren<engine::SpriteRenderer>(true);
    if (sprites.empty()) {
        engine::log::Warning("goal '{}' has no sprite to darken", goal.Name());
        return;
    }
    engine::TweenSystem* tweens = TweensOf(goal.GetWorld(), "DarkenGoal");
    if (!tweens) return;
    for (engine::SpriteRenderer* sprite : sprites) {
        // The callbacks outlive this call by the length of the fade, so they hold a handle and
        // test it, in case the sprite is destroyed meanwhile.
        engine::Handle<engine::SpriteRenderer> s = engine::HandleOf(sprite);
        tweens
            ->To<engine::Color>(
                sprite->GetObject(), [s] { return s ? s->GetColor() : kSpoiledGoalColor; },
                [s](engine::Color c) {
                    if (s) s->SetColor(c);
                },
                kSpoiledGoalColor, 1.0f)
            .SetEase(engine::Ease::OutQuad);
    }
}

}  // namespace game
