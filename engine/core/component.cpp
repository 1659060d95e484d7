#include "engine/core/component.h"

#include "engine/core/object.h"

namespace engine {

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}
World& Component::GetWorld() const {
    return object_->GetWorld();
}
const std::string& Component::Name() const {
    return object_->Name();
}

}  // namespace engine
