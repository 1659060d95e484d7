/*
 * Builds one frame from the world's cameras, components, UI and advert service. Cameras are
 * grouped by culling mask, with one draw list per distinct mask, and each view points at the list
 * of its mask. One pass over the objects then fills those lists, while canvas sources, the UI
 * system and the advert append in turn to the frame's own UI list.
 */
#include "engine/sprite/scene_draw.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/services/ad_service.h"
#include "engine/sprite/draw_source.h"
#include "engine/sprite/scene_camera.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

void Append(DrawList& to, const DrawList& from) {
    for (const DrawShape& s : from.Shapes()) to.Add(s);
    for (const DrawText& t : from.Texts()) to.Add(t);
}

// The range test comes before the shift because shifting a 32-bit value by a negative amount, or
// by 32 or more, is undefined.
bool Sees(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask >> layer & 1u) != 0;
}

}  // namespace

void SceneDrawPass::Build(World& world, RenderFrame& frame) {
    frame.Reset();
    stats_ = {};

    const std::vector<Camera*> cameras = LiveCameras(world);
    stats_.cameras = static_cast<int>(cameras.size());

    masks_.clear();
    for (const Camera* camera : cameras)
        if (std::find(masks_.begin(), masks_.end(), camera->CullingMask()) == masks_.end())
            masks_.push_back(camera->CullingMask());
    // Cameras with masks 0xFFFFFFFF, 1 and 0xFFFFFFFF give two lists, the first shared by the
    // first and third camera. Sizing comes before the views take addresses, since a later resize
    // could move the lists.
    lists_.resize(masks_.size());
    for (DrawList& list : lists_) list.Clear();

    if (const auto* style = world.GetServices().Get<RenderStyle>()) frame.style = *style;
    if (!cameras.empty()) {
        frame.clear =
            cameras.front()->Clear() == CameraClear::Sky ? ClearMode::Sky : ClearMode::Color;
        frame.clearColor = cameras.front()->BackgroundColor();
    }
    for (const Camera* camera : cameras) {
        WorldView view;
        view.camera = camera->View();
        view.canvasRect = camera->CanvasRect();
        view.fillOutput = camera->FillsWindow();
        const size_t index =
            std::find(masks_.begin(), masks_.end(), camera->CullingMask()) - masks_.begin();
        view.list = &lists_[index];
        frame.views.push_back(view);
    }

    for (Object* object : world.Objects()) {
        if (!object->ActiveInHierarchy() || object->IsDestroyed()) continue;
        for (const auto& component : object->Components()) {
            if (component->IsDestroyed()) continue;
            auto* source = dynamic_cast<DrawSource*>(component.get());
            if (!source || !source->IsDrawing()) continue;
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get());
                behaviour && !behaviour->Enabled())
                continue;
            if (source->Space() == DrawSpace::Canvas) {
                source->EmitDraw(frame.ui);
                ++stats_.canvasSources;
                continue;
            }
            const int layer = object->Layer();
            if (masks_.size() == 1) {
                // The usual case: every camera sees the same layers, the source draws in place.
                if (!Sees(masks_[0], layer)) continue;
                source->EmitDraw(lists_[0]);
            } else {
                // With no live camera masks_ is empty, so seen stays false and world sources are
                // skipped without being asked to draw.
                bool seen = false;
                for (uint32_t mask : masks_) seen = seen || Sees(mask, layer);
                if (!seen) continue;
                // The source emits once however many masks see it; its items are then copied into
                // each matching list.
                scratch_.Clear();
                source->EmitDraw(scratch_);
                for (size_t i = 0; i < masks_.size(); ++i)
                    if (Sees(masks_[i], layer)) Append(lists_[i], scratch_);
            }
            ++stats_.worldSources;
        }
    }

    if (UiSystem* ui = UiSystem::Of(world)) {
        // The function is lent for this one Draw and taken back, so the UI does not keep a
        // callable that may refer to a renderer.
        const bool lend = measure_ && !ui->Measure();
        if (lend) ui->SetTextMeasure(measure_);
        ui->Draw(frame.ui);
        if (lend) ui->SetTextMeasure({});
    }

    // Last, so an advert covers the whole game and its panels, as the taps it takes assume.
    if (const AdService* ads = world.GetServices().Get<AdService>()) ads->DrawOverlay(frame.ui);
}

}  // namespace engine
