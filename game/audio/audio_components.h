#pragma once
// Wiring of the sound and music players into the rest of the game.
//
// RegisterAudioComponents declares SoundManager and MusicManager with their tunable fields, so
// the templates "Managers/SoundManager" and "Managers/MusicManager" can make them (the game's
// RegisterAllComponents calls it).
//
// ConnectAudioHooks fills the hooks other parts call the players through, in whichever of
// these the World has: OptionalManagers (puzzle music) and the advert service (music held
// while an interstitial shows). Each hook looks the player up when it is called and does
// nothing while there is none. The music player calls it when it wakes; calling it again is
// harmless.

namespace engine {
class ComponentRegistry;
class World;
}  // namespace engine

namespace game {

void RegisterAudioComponents(engine::ComponentRegistry& registry);

void ConnectAudioHooks(engine::World& world);

}  // namespace game
