/*
 * Reaches the transform, world and name through the owning object, so of these methods only
 * MarkSceneChanged may run before the component is attached.
 */
#include "engine/core/component.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}
World& Component::GetWorld() const {
    return object_->GetWorld();
}
void Component::MarkSceneChanged() const {
    if (object_) object_->GetWorld().MarkSceneChanged();
}
const std::string& Component::Name() const {
    return object_->Name();
}

}  // namespace engine
