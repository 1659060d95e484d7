#pragma once
// The interface of every component that shows something: sprites, rigs, particle effects,
// liquids, UI canvases. Once per rendered frame the scene draw pass (scene_draw.h) asks each
// active source of the loaded scene for its shapes and texts.
//
// A source is a Component that also derives from DrawSource:
//
//   class RigRenderer : public Behaviour, public DrawSource {
//       void EmitDraw(DrawList& out) override { player_.Draw(out, root, layer, order); }
//   };
//
// Contract:
//   - EmitDraw appends this frame's items to `out` and touches nothing else of the scene (no
//     spawning, destroying or moving objects: the pass runs between frames).
//   - Space() World: items in world units, y up. Canvas: items in canvas units of the
//     1080 x 1920 reference canvas, origin top-left, y down (see engine/render/render_frame.h);
//     canvas items are drawn over every camera's view.
//   - Every item carries its own sortingLayer and order (engine/render/sorting_layers.h):
//     items of all sources of one space are drawn by (sortingLayer, order), then in the order
//     the sources were asked (the objects' creation order), then in the order they were added.
//   - The pass skips sources whose object is inactive in the hierarchy or destroyed, sources
//     that are disabled behaviours, and sources whose IsDrawing() is false.
//   - A world source is seen by the cameras whose culling mask includes its object's layer.

#include <cstdint>

#include "engine/draw/draw_list.h"

namespace engine {

enum class DrawSpace : uint8_t { World, Canvas };

class DrawSource {
  public:
    virtual ~DrawSource() = default;
    virtual void EmitDraw(DrawList& out) = 0;
    virtual DrawSpace Space() const { return DrawSpace::World; }
    // The source's own switch (say, a hidden sprite); object activity is checked by the pass.
    virtual bool IsDrawing() const { return true; }
};

}  // namespace engine
