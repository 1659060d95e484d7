#include "game/audio/audio_components.h"

#include "engine/core/world.h"
#include "engine/services/ad_service.h"
#include "engine/templates/component_registry.h"
#include "game/audio/music_manager.h"
#include "game/audio/named_clip_codec.h"
#include "game/audio/sound_manager.h"
#include "game/core/optional_managers.h"

namespace game {

void RegisterAudioComponents(engine::ComponentRegistry& registry) {
    using S = SoundManager;
    registry.Register<S>("SoundManager")
        .Field("fxVolumes", &S::fxVolumes)
        .Field("click", &S::click)
        .Field("Win", &S::Win)
        .Field("CoinWin", &S::CoinWin)
        .Field("Lose", &S::Lose)
        .Field("HeroDie", &S::HeroDie)
        .Field("FireTrap", &S::FireTrap)
        .Field("LavaWater", &S::LavaWater)
        .Field("Lava", &S::Lava)
        .Field("LavaDrop", &S::LavaDrop)
        .Field("WaterDrop", &S::WaterDrop)
        .Field("DragLatch", &S::DragLatch)
        .Field("EnemyDie", &S::EnemyDie)
        .Field("EnemyAttackSword", &S::EnemyAttackSword)
        .Field("StartGame", &S::StartGame)
        .Field("RockDrop", &S::RockDrop)
        .Field("Rock", &S::Rock)
        .Field("CollGhim", &S::CollGhim)
        .Field("Box", &S::Box)
        .Field("princessDie", &S::princessDie)
        .Field("CharDrop", &S::CharDrop)
        .Field("HeroWin", &S::HeroWin)
        .Field("PrincessWin", &S::PrincessWin)
        .Field("OpenChest", &S::OpenChest)
        .Field("Rope", &S::Rope)
        .Field("HeroRope", &S::HeroRope)
        .Field("Fight", &S::Fight)
        .Field("BuffAtk", &S::BuffAtk)
        .Field("BuffDef", &S::BuffDef)
        .Field("BuffHp", &S::BuffHp)
        .Field("WinAdv", &S::WinAdv)
        .Field("LoseAdv", &S::LoseAdv)
        .Field("HeroAtk1", &S::HeroAtk1)
        .Field("HeroAtk2", &S::HeroAtk2)
        .Field("HeroAtkCrit", &S::HeroAtkCrit)
        .Field("HeroAdvDie", &S::HeroAdvDie)
        .Field("HeroAdvHurt", &S::HeroAdvHurt)
        .Field("Enemy0_1Hit", &S::Enemy0_1Hit)
        .Field("Enemy0__1_2_3Hurt", &S::Enemy0__1_2_3Hurt)
        .Field("Enemy2_3Hit", &S::Enemy2_3Hit)
        .Field("Enemy0_1_2_3Die", &S::Enemy0_1_2_3Die)
        .Field("Enemy4Shoot", &S::Enemy4Shoot)
        .Field("Enemy4Die", &S::Enemy4Die)
        .Field("Enemy5Shoot", &S::Enemy5Shoot)
        .Field("Enemy6Hurt", &S::Enemy6Hurt)
        .Field("Enemy6Hit", &S::Enemy6Hit)
        .Field("Enemy6Die", &S::Enemy6Die)
        .Field("Levelup", &S::Levelup)
        .Field("ChestAfk", &S::ChestAfk)
        .Field("Skill1", &S::Skill1)
        .Field("Skill2", &S::Skill2)
        .Field("Enemy8atk", &S::Enemy8atk)
        .Field("UnlockSkill", &S::UnlockSkill)
        .Field("EvolHero", &S::EvolHero);

    using M = MusicManager;
    registry.Register<M>("MusicManager")
        .Field("bgVolumes", &M::bgVolumes)
        .Field("clipsBG", &M::clipsBG)
        .Field("clipsPuzzle", &M::clipsPuzzle)
        .Field("clipsAdv", &M::clipsAdv);
}

void ConnectAudioHooks(engine::World& world) {
    if (auto* managers = world.GetServices().Get<OptionalManagers>()) {
        managers->playPuzzleMusic = [](int type) {
            if (MusicManager* music = MusicManager::instance.Get()) music->PlayPuzzleMusic(type);
        };
    }
    if (auto* ads = world.GetServices().Get<engine::AdService>()) {
        ads->SetMusicPauseHook([](bool paused) {
            if (MusicManager* music = MusicManager::instance.Get()) music->OnAdvertShowing(paused);
        });
    }
}

}  // namespace game
