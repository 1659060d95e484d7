/*
 * Sizes two cameras from an aspect table and runs a shake on the first. Start fits them and
 * registers for the ShakeCam event; each event starts the shake, and LateUpdate advances it by the
 * frame's time and hands the offset to cam1.
 */
#include "game/ui_util/camsize.h"

#include <array>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/sprite/scene_camera.h"
#include "game/core/event_dispatcher.h"
#include "game/ui_util/camera_fit.h"

namespace game {
namespace {

constexpr std::array<AspectRow<float>, 4> kPuzzleSizes{{
    {0.74f, 7.45f},
    {0.56f, 7.5f},
    {0.49f, 8.25f},
    {0.428f, 9.45f},
}};

}  // namespace

engine::CameraShakeDef Camsize::ShakeDef() {
    engine::CameraShakeDef def;
    def.duration = 0.2f;
    def.strength = {0.1f, 0.4f};
    def.vibrato = 3;
    def.randomness = 0.1f;
    def.initialAngle = -1;
    def.smoothness = 0.1f;
    def.realTime = false;
    return def;
}

void Camsize::Start() {
    if (fitToAspect) Fit();
    EventDispatcherExtension::RegisterListener(this, EventID::ShakeCam, [this] { ShakeCam(); });
}

void Camsize::Fit() {
    engine::Camera* first = cam1.Get();
    if (!first) {
        engine::log::Error("Camsize on '{}': cam1 is not set", Name());
        return;
    }
    std::optional<float> size =
        PickByAspect<float>(first->Aspect(), std::span<const AspectRow<float>>(kPuzzleSizes));
    if (!size) return;
    // Written as a negated test so that NaN is caught along with zero and negatives. The corrected
    // 1 is stored, so a later Fit does not log again.
    if (!(sizeScale > 0)) {
        engine::log::Error("Camsize on '{}': sizeScale must be > 0, got {}; using 1", Name(),
                           sizeScale);
        sizeScale = 1;
    }
    // At 3:4 (0.75) the row gives 7.45, and a scale of 0.8 makes that 5.96.
    const float scaled = *size * sizeScale;
    first->SetOrthographicSize(scaled);
    if (engine::Camera* second = cam2.Get()) second->SetOrthographicSize(scaled);
}

void Camsize::ShakeCam() {
    if (!cam1) return;
    shake_.Start(ShakeDef());
}

void Camsize::LateUpdate() {
    // With no shake running, cam1's offset is left alone instead of being written each frame.
    if (!shake_.IsShaking()) return;
    engine::Vec2 offset = shake_.Update(GetWorld().Clock().DeltaTime());
    if (engine::Camera* camera = cam1.Get()) camera->SetOffset(offset);
}

}  // namespace game
