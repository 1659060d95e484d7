#pragma once
// The background of a puzzle level, drawn from shapes in the theme of the level's band
// (game/content/scenery_themes.h): a far layer (alcoves, windows, stalactites, trees or towers),
// a wall in the middle distance with its blocks, and lights that flicker or drift (torches,
// crystals, fireflies, embers). Everything is on the Background sorting layer, behind the level.
//
// It covers more than the camera's view: the puzzle camera draws past the letterboxed canvas
// to the window's edges (Camera::FillsWindow), so the scenery reaches every edge of any portrait
// window, up to a square one. It follows the scene's first live camera, whatever size the
// camera is given; the still parts are built once per camera placement and reused.
//
// The level is the stored current level unless `level` is set.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/draw/draw_list.h"
#include "engine/math/vec.h"
#include "engine/sprite/draw_source.h"
#include "game/content/scenery_themes.h"

namespace game {

class PuzzleScenery : public engine::Behaviour, public engine::DrawSource {
  public:
    int level = 0;  // 0: the stored current level

    // How far past the camera's canvas view the scenery reaches: half-width and half-height
    // as multiples of the camera's orthographic size.
    static constexpr float kHalfWidthPerSize = 1.25f;
    static constexpr float kHalfHeightPerSize = 1.35f;

    void Start() override;
    const SceneryTheme& Theme();

    // DrawSource
    void EmitDraw(engine::DrawList& out) override;

  private:
    struct Light {
        engine::Vec2 position;
        float size = 1;
        uint32_t seed = 0;
    };
    void Build(engine::Vec2 center, float size);
    void EmitLights(engine::DrawList& out, double time) const;

    const SceneryTheme* theme_ = nullptr;
    engine::DrawList still_;
    std::vector<Light> lights_;
    engine::Vec2 builtCenter_;
    float builtSize_ = 0;
};

}  // namespace game
