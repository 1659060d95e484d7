#pragma once
// The back key (Escape on the desktop): in a puzzle level it opens the pause panel or closes
// the top panel; on the home screen it closes the top panel (rate, more hearts, settings).

namespace engine {
class World;
}

namespace game {

// True when the key did something.
bool HandleEscape(engine::World& world);

}  // namespace game
