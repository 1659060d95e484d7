/*
 * Counts LavaWater events and, at the threshold, runs one coroutine that replaces the two liquid
 * bodies with a stone. The CheckLavaColl areas write collboth and indexPosition on the manager;
 * StonePosition turns these into an index when the coroutine is started, so later contacts no
 * longer change the choice.
 */
#include "game/puzzle/liquid_lava_rock_mng.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene_particles/particle_system.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/tween/tween_system.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_tag.h"
#include "game/core/sound_player.h"
#include "game/puzzle/pin_motion.h"
#include "game/puzzle/puzzle_layers.h"

namespace game {

void LavaRockMng::Start() {
    collboth = 0;
    numberCollision = 0;
    PlaySound(GetWorld(), SoundId::Lava);
    EventDispatcherExtension::RegisterListener(this, EventID::LavaWater, [this] { OnLavaWater(); });
}

// Two reached areas override whatever an area wrote: with collboth 2 and indexPosition 0 the
// result is 1, which is also stored.
int LavaRockMng::StonePosition() {
    if (collboth >= 2) indexPosition = 1;
    return indexPosition;
}

void LavaRockMng::OnLavaWater() {
    // Meetings 1 to 4 return here; the fifth resets the counter and goes on.
    if (++numberCollision < kMeetingsForStone) return;
    numberCollision = 0;
    // Meetings go on during the puff before the liquids are removed; one stone is enough.
    if (shown_) return;
    shown_ = true;
    StopSound(GetWorld(), SoundId::Lava);
    PlaySound(GetWorld(), SoundId::LavaWater);
    StartCoroutine(_playPartical(StonePosition()));
}

engine::Coroutine LavaRockMng::_playPartical(int index) {
    bool known = index >= 0 && index < static_cast<int>(LavaRock.size());
    // The two lists are checked separately because their lengths may differ. With an unknown index
    // the liquids are still removed, but no stone is shown.
    if (!known)
        engine::log::Error("LavaRockMng '{}': stone position {} is not set ({} stones)", Name(),
                           index, LavaRock.size());
    if (index >= 0 && index < static_cast<int>(listparticle.size()))
        if (engine::ParticleSystem* puff = listparticle[index].Get()) puff->Play();
    co_await engine::WaitForSeconds(0.3);
    if (Lava) Lava->SetActive(false);
    if (Water) Water->SetActive(false);
    if (!known) co_return;
    engine::Object* stone = LavaRock[index].Get();
    if (!stone) co_return;
    stone->SetActive(true);
    auto* tweens = TweensOf(GetWorld(), "LavaRockMng");
    if (!tweens) co_return;
    for (auto* sprite : stone->GetComponentsInChildren<engine::SpriteRenderer>()) {
        // The fade outlives this loop, so its callbacks hold a handle and do nothing to a sprite
        // destroyed meanwhile.
        engine::Handle<engine::SpriteRenderer> s = engine::HandleOf(sprite);
        tweens->Fade(
            sprite->GetObject(), [s] { return s ? s->GetColor() : engine::Color{}; },
            [s](engine::Color c) {
                if (s) s->SetColor(c);
            },
            1.0f, 0.5f);
    }
}

void CheckLavaColl::OnTriggerStay2D(const engine::TriggerInfo& info) {
    engine::Object* other = info.other.Get();
    LavaRockMng* mng = lavaRockMng.Get();
    if (!other || !mng) return;
    // Stay events repeat for every touching particle; count lets this area add itself to collboth
    // only once.
    if (other->CompareTag(KeyTag::Metaball_liquid) && count == 0) {
        mng->collboth += 1;
        count = 1;
    }
    // Stone is untagged and so fails the test above: an area reached only by stone does not raise
    // collboth. Setting index to -1 and switching off both areas keeps the first choice from being
    // overwritten.
    if (other->CompareTag(KeyTag::Untagged) && other->Layer() == PuzzleLayers::LavaRock &&
        index >= 0) {
        mng->indexPosition = index;
        index = -1;
        GetObject().SetActive(false);
        if (PointOther) PointOther->SetActive(false);
    }
}

}  // namespace game
