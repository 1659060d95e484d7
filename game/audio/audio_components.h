#pragma once
// Wiring of the sound and music players into the rest of the game.
//
// RegisterAudioComponents declares SoundManager and MusicManager with their tunable fields, so
// the templates "Managers/SoundManager" and "Managers/MusicManager" can make them (the game's
// RegisterAllComponents calls it).
//
// ConnectAudioHooks gives the World's advert service, when there is one, the hook that holds
// the music while an interstitial shows. The hook looks the player up when it is called and
// does nothing while there is none. The music player calls it when it wakes; calling it again
// is harmless. (Other parts reach the players as the World's SoundPlayer and MusicPlayer.)

namespace engine {
class ComponentRegistry;
class World;
}  // namespace engine

namespace game {

void RegisterAudioComponents(engine::ComponentRegistry& registry);

void ConnectAudioHooks(engine::World& world);

}  // namespace game
