/*
 * Slides a platform to and fro with one endless tween, built when the component starts from
 * wherever the object then stands and killed when the component is destroyed.
 */
#include "game/puzzle/platform_motion.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/puzzle/pin_motion.h"

namespace game {

void PlatformMotion::Start() {
    auto* tweens = TweensOf(GetWorld(), "PlatformMotion");
    if (!tweens) return;
    engine::Vec3 from = GetTransform().LocalPosition();
    // The platform's own z is kept.
    engine::Vec3 to{from.x + offset.x, from.y + offset.y, from.z};
    motion_ = tweens->MoveLocal(GetObject(), to, duration)
                  .SetEase(ease)
                  .SetDelay(delay)
                  .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
}

void PlatformMotion::OnDestroy() {
    motion_.Kill();
}

}  // namespace game
