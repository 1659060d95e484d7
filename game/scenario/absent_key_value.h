#pragma once
// What the game reads for a settings key the store does not hold, so that a scenario's
// expect-key on a fresh profile passes for the value the player's game actually sees.

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The value as text ("0" for "Coins", "1" for "CurrentLevel", "-1" for "LoseNum", "" for a
// text key), as the key's main reader asks for it; none for a key whose presence is what
// counts ("FirstTimePlay", "ShowRate") and for a name that is no key of the game.
std::optional<std::string> AbsentKeyValue(std::string_view key);

}  // namespace game
