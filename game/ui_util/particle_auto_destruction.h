#pragma once
// Removes a finished effect object: when it starts it collects the particle effects on it and
// on its children (hidden ones too); from then on, the first frame in which none of them is
// playing destroys the object. An object with no effect at all goes at its first frame.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticleAutoDestruction : public engine::Behaviour {
  public:
    std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;

    void Start() override;
    void Update() override;
};

}  // namespace game
