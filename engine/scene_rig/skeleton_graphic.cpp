#include "engine/scene_rig/skeleton_graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/rig/rig_player.h"

namespace engine {

// Wakes and advances the SkeletonGraphic of its object (graphics are no behaviours).
class SkeletonGraphicDriver final : public Behaviour {
  public:
    explicit SkeletonGraphicDriver(SkeletonGraphic& graphic) : graphic_(HandleOf(&graphic)) {}

    void Awake() override {
        if (SkeletonGraphic* g = graphic_.Get()) g->Wake();
    }
    void Update() override {
        SkeletonGraphic* g = graphic_.Get();
        if (g && g->Enabled()) g->Advance();
    }

  private:
    Handle<SkeletonGraphic> graphic_;
};

SkeletonGraphic::SkeletonGraphic() = default;
SkeletonGraphic::~SkeletonGraphic() = default;

void SkeletonGraphic::OnAttached() {
    GetObject().AddComponent<SkeletonGraphicDriver>(*this);
}

void SkeletonGraphic::Wake() {
    playback_.Wake(rig, startAnimation, startLoop, startSkin);
}

void SkeletonGraphic::Advance() {
    playback_.Ensure(rig, true);
    const GameClock& clock = GetWorld().Clock();
    const float dt = unscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
    playback_.Advance(dt * std::max(timeScale, 0.0f));
}

RigPlayer* SkeletonGraphic::Player() {
    playback_.Ensure(rig);
    return playback_.Player();
}

void SkeletonGraphic::SetAnimation(int track, std::string_view name, bool loop) {
    playback_.Ensure(rig);
    playback_.SetAnimation(track, name, loop);
}

void SkeletonGraphic::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    playback_.Ensure(rig);
    playback_.AddAnimation(track, name, loop, delay);
}

std::string_view SkeletonGraphic::CurrentAnimationName() const {
    return playback_.CurrentAnimationName();
}

bool SkeletonGraphic::CurrentLoops() const {
    return playback_.CurrentLoops();
}

void SkeletonGraphic::SetSkin(std::string_view name) {
    playback_.Ensure(rig);
    playback_.SetSkin(name);
}

std::string_view SkeletonGraphic::SkinName() const {
    return playback_.SkinName();
}

void SkeletonGraphic::SetToSetupPose() {
    playback_.Ensure(rig);
    playback_.SetToSetupPose();
}

void SkeletonGraphic::SetRig(std::string name) {
    rig = std::move(name);
    playback_.Reset();
    playback_.Ensure(rig);
}

void SkeletonGraphic::SetRigData(std::shared_ptr<const RigData> data) {
    playback_.Use(std::move(data), rig);
}

void SkeletonGraphic::Emit(DrawList& out, const UiFrame& frame,
                           const GraphicDrawParams& params) const {
    RigPlayer* player = playback_.Player();
    if (!player) return;
    const Color tint = color_.WithAlpha(color_.a * params.alpha);
    if (tint.a <= 0) return;

    // Element space (y up, canvas units) to canvas units (y down), with rig units scaled in.
    // The map is a similarity, possibly mirrored, unless a parent scales unevenly and turns;
    // such a shear is dropped (the rig keeps the element's x axis and area).
    const Vec2 ex = frame.toCanvas.ex * rigScale;
    const Vec2 ey = frame.toCanvas.ey * rigScale;
    const float sx = ex.Length();
    const float det = Vec2::Cross(ex, ey);
    if (sx <= 0 || det == 0 || !std::isfinite(det)) return;
    RigRootTransform root;
    root.position = frame.toCanvas.origin;
    root.rotation = std::atan2(ex.y, ex.x);
    root.scale = {sx, det / sx};  // negative: canvas y points down

    scratch_.Clear();
    player->Draw(scratch_, root, params.sortingLayer, params.order, tint);
    for (DrawShape shape : scratch_.Shapes()) {
        // Canvas rotations turn counter-clockwise on the screen, the mirror of the rig's.
        shape.rotation = -shape.rotation;
        out.Add(std::move(shape));
    }
    for (DrawText text : scratch_.Texts()) out.Add(std::move(text));
}

}  // namespace engine
