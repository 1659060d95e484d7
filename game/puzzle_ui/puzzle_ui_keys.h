#pragma once
// Keys of the puzzle screens, for the shell's keyboard handling.

namespace engine {
class World;
}

namespace game {

struct PuzzleUiKeys {
    // The back key (Escape) in a puzzle level: closes the top closable panel (rate, more
    // hearts, pause) or, with no panel showing, opens the pause panel. Returns false when the
    // world has no puzzle HUD or a result panel leaves nothing to do.
    static bool OnEscape(engine::World& world);
};

}  // namespace game
