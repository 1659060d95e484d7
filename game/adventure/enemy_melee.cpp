/*
 * Gives the melee kinds their blow and their numbers. The constructors only fill the StrikeFamily
 * that the base loop reads, and the base calls Strike when the animation's event arrives.
 */
#include "game/adventure/enemy_melee.h"

#include "game/core/event_dispatcher.h"

namespace game {

void EnemyMelee::Strike() {
    // HeroAdv accepts this parameter only as a float or an int; with another type it logs an error
    // and takes no damage.
    EventDispatcherExtension::PostEvent(this, EventID::DameToHero, EventParam(atk));
    EventDispatcherExtension::PostEvent(this, EventID::HitHeroMelee);
}

Enemy0::Enemy0()
    : EnemyMelee({{{0.5f, "atk1", 1.3f}, {-1, "atk2", 0.867f}},
                  1.3f,
                  1.45f,
                  SoundId::Enemy0_1Hit,
                  false}) {}

Enemy6::Enemy6()
    : EnemyMelee(
          {{{0.5f, "atk1", 0.933f}, {-1, "atk2", 0.833f}}, 1.9f, 2.15f, SoundId::Enemy6Hit, true}) {
}

Enemy7::Enemy7()
    : EnemyMelee({{{0.66f, "atk1", 0.8f}, {0.33f, "atk2", 0.867f}, {-1, "atk3", 0.833f}},
                  1.9f,
                  2.15f,
                  SoundId::EnemyAttackSword,
                  true}) {}

Enemy9::Enemy9()
    : EnemyMelee({{{0.66f, "atk1", 1.1f}, {0.33f, "atk2", 1.0f}, {-1, "atk3", 1.233f}},
                  2.0f,
                  2.25f,
                  SoundId::Enemy6Hit,
                  true}) {}

}  // namespace game
