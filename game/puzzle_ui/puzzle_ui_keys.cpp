/*
 * Answers the back key by closing one HUD panel if it can, and opens the pause panel only when
 * nothing is showing.
 */
#include "game/puzzle_ui/puzzle_ui_keys.h"

#include "engine/core/world.h"
#include "game/puzzle_ui/ui_game_play_puzzle.h"

namespace game {

bool PuzzleUiKeys::OnEscape(engine::World& world) {
    UIGamePlayPuzzle* hud = world.FindObjectOfType<UIGamePlayPuzzle>();
    if (!hud) return false;
    if (hud->CloseTopPanel()) return true;
    if (hud->AnyPanelShowing()) return false;
    hud->ShowPause();
    return true;
}

}  // namespace game
