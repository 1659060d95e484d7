/*
 * Handles each collision of a liquid particle in independent steps, so one contact can form stone,
 * spoil a goal and make a sound. The stone state has no flag of its own: it lives in the
 * particle's tag and layer.
 */
#include "game/puzzle/liquid_lava.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/liquid_bodies/liquid_drop.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_tag.h"
#include "game/core/sound_player.h"
#include "game/puzzle/coin_goal.h"
#include "game/puzzle/puzzle_layers.h"

namespace game {

void TurnToStone(engine::Object& particle) {
    particle.SetTag(std::string(KeyTag::Untagged));
    particle.SetLayer(PuzzleLayers::LavaRock);
    if (auto* drop = particle.GetComponent<engine::LiquidDrop>()) drop->SetColor(kLavaStoneColor);
}

void Lava::OnCollisionEnter2D(const engine::CollisionInfo& info) {
    engine::Object* other = info.other.Get();
    // TurnToStone takes the other particle off the Water layer, so the same one does not pass this
    // test again and is counted once.
    if (other && other->Layer() == PuzzleLayers::Water) {
        TurnToStone(*other);
        TurnToStone(GetObject());
        EventDispatcherExtension::PostEvent(this, EventID::LavaWater);
    }
    if (other && IsGoal(*other) && !fail) {
        fail = true;
        DarkenGoal(*other);
        EventDispatcherExtension::PostEvent(this, EventID::Fail);
    }
    // The speed is tested first, so a slow contact is silent and draws no random number.
    if (info.relativeVelocity.Length() > 3.5f && GetWorld().Rng().Value() > 0.85f)
        PlaySound(GetWorld(), SoundId::LavaDrop);
}

void Water::OnCollisionEnter2D(const engine::CollisionInfo& info) {
    if (info.relativeVelocity.Length() > 3.5f && GetWorld().Rng().Value() > 0.8f)
        PlaySound(GetWorld(), SoundId::WaterDrop);
}

}  // namespace game
