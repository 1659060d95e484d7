/*
 * Switches a rock's tag when its speed crosses a limit, and gives the plain rock its sounds and
 * camera shake. Awake looks for the body; Update then polls its speed and calls Retag only when
 * hurtHero flips, so that flag remembers which tag the speed last set. Without a body Update
 * returns early and the tag stays as it was.
 */
#include "game/puzzle/rock.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_tag.h"
#include "game/core/sound_player.h"

namespace game {
namespace {

void FindBody(engine::Behaviour& self, engine::Handle<engine::Rigidbody2D>& body) {
    if (!body) body = engine::HandleOf(self.GetComponent<engine::Rigidbody2D>());
    if (!body)
        engine::log::Error("{} '{}': no Rigidbody2D; its tag cannot follow its speed",
                           self.TypeName(), self.Name());
}

void Retag(engine::Object& rock, std::string_view tag) {
    rock.SetTag(std::string(tag));
}

}  // namespace

void Rock::Awake() {
    FindBody(*this, rigid2d);
}

void Rock::Update() {
    engine::Rigidbody2D* body = rigid2d.Get();
    if (!body) return;
    if (body->Speed() > kHurtSpeed) {
        if (!hurtHero) {
            hurtHero = true;
            Retag(GetObject(), KeyTag::RockHurt);
        }
    } else if (hurtHero) {
        hurtHero = false;
        Retag(GetObject(), KeyTag::RockNoHurt);
    }
}

void Rock::OnCollisionEnter2D(const engine::CollisionInfo& info) {
    engine::World& world = GetWorld();
    if (info.relativeVelocity.Length() > 1.5f) {
        PlaySound(world, SoundId::RockDrop);
        if (engine::Object* other = info.other.Get(); other && other->CompareTag(KeyTag::Platform))
            EventDispatcherExtension::PostEvent(this, EventID::ShakeCam);
    }
    engine::Rigidbody2D* body = rigid2d.Get();
    // The random draw comes last, so only a rock that is turned and moving uses up a number from
    // the world's generator.
    if (body && body->Rotation() != 0 && body->Speed() > 0.7f && world.Rng().Value() > 0.35f)
        PlaySound(world, SoundId::Rock);
}

void LavaRock::Awake() {
    FindBody(*this, rigid2d);
}

void LavaRock::Update() {
    engine::Rigidbody2D* body = rigid2d.Get();
    if (!body) return;
    float speed = body->Speed();
    if (speed > kHurtSpeed) {
        if (!hurtHero) {
            hurtHero = true;
            Retag(GetObject(), KeyTag::RockHurt);
        }
    } else if (speed <= kHarmlessSpeed && hurtHero) {
        hurtHero = false;
        Retag(GetObject(), KeyTag::RockNoHurt);
    }
}

}  // namespace game
