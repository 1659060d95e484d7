#include "engine/core/behaviour.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GetWorld().MarkSceneChanged();
    GetWorld().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    // A destroyed behaviour (even one whose teardown is still queued) gets no more callbacks.
    return enabled_ && !IsDestroyed() && GetObject().ActiveInHierarchy();
}

CoroutineId Behaviour::StartCoroutine(Coroutine coroutine) {
    if (IsDestroyed() || !GetObject().ActiveInHierarchy()) {
        log::Error("cannot start a timed sequence on '{}': its object is inactive or destroyed",
                   Name());
        return 0;
    }
    World::Bind bind(GetWorld());  // the sequence runs up to its first wait now
    return GetWorld().Coroutines().Start(*this, std::move(coroutine));
}

void Behaviour::StopCoroutine(CoroutineId id) {
    GetWorld().Coroutines().Stop(id);
}

void Behaviour::StopAllCoroutines() {
    GetWorld().Coroutines().StopAllOf(this);
}

}  // namespace engine
