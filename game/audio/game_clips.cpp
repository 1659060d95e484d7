#include "game/audio/game_clips.h"

#include <algorithm>

namespace game {

engine::ClipBankDef GameClipBankDef(engine::MusicMode music,
                                    const std::filesystem::path& cacheDir) {
    engine::ClipBankDef def{
        .music = music, .cacheDir = cacheDir, .recipesVersion = kGameSoundsVersion};
    for (auto part : {PuzzleEffectRecipes(), BattleEffectRecipes()})
        def.effects.insert(def.effects.end(), part.begin(), part.end());
    const auto tracks = MusicRecipes();
    def.tracks.assign(tracks.begin(), tracks.end());
    return def;
}

bool IsGameClipName(std::string_view name) {
    auto named = [name](const auto& recipe) { return recipe.name == name; };
    for (auto part : {PuzzleEffectRecipes(), BattleEffectRecipes()})
        if (std::any_of(part.begin(), part.end(), named)) return true;
    const auto tracks = MusicRecipes();
    return std::any_of(tracks.begin(), tracks.end(), named);
}

}  // namespace game
