/*
 * Picks one table row by the camera's aspect and applies both its values: the orthographic size
 * and the adventure world's position. Start settles which camera to use and calls Fit, which can
 * be called again later.
 */
#include "game/ui_util/cam_main.h"

#include <array>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/sprite/scene_camera.h"
#include "game/ui_util/camera_fit.h"

namespace game {
namespace {

struct HomeFit {
    float size;
    engine::Vec3 adventure;
};

// Rows must stay widest first, because the first one reached wins: 9:16 is 0.5625, which misses
// 0.74 and takes 0.56, size 6.15.
constexpr std::array<AspectRow<HomeFit>, 4> kHomeFits{{
    {0.74f, {4.77f, {33.32f, 3.16f, 0}}},
    {0.56f, {6.15f, {33.32f, 3.82f, 0}}},
    {0.49f, {6.35f, {33.32f, 3.96f, 0}}},
    {0.428f, {6.55f, {33.32f, 4.15f, 0}}},
}};

}  // namespace

void CamMain::Start() {
    // A camera already set is kept; the object's own is the fallback.
    if (!thisCam) thisCam = engine::HandleOf(GetComponent<engine::Camera>());
    Fit();
}

void CamMain::Fit() {
    engine::Camera* camera = thisCam.Get();
    if (!camera) {
        engine::log::Error("CamMain on '{}': no camera to fit", Name());
        return;
    }
    std::optional<HomeFit> fit =
        PickByAspect<HomeFit>(camera->Aspect(), std::span<const AspectRow<HomeFit>>(kHomeFits));
    if (!fit) return;
    camera->SetOrthographicSize(fit->size);
    if (engine::Object* adventure = Adventure.Get())
        adventure->GetTransform().SetPosition(fit->adventure);
}

}  // namespace game
