#pragma once
// Internal: owns every running tween, hands out ids, advances the roots each frame and applies
// control calls (kill, complete, restart) safely while callbacks run.
//
// Safety rules: nothing is freed while roots are being advanced (killed roots are dropped after
// the pass); roots made during the pass wait in `incoming_` and first advance next frame; a
// control call on a root that is inside its own advance is deferred to the end of that advance,
// except Kill without completion, which stops it at once.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/tween/tween_node.h"

namespace engine {
class Object;
}

namespace engine::tween_detail {

class Registry {
  public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Takes a new root and gives it an id.
    TweenNode& Add(std::unique_ptr<TweenNode> node);
    // The node of an id while its root lives (killed roots are gone at once), else null.
    TweenNode* Find(uint32_t slot, uint32_t generation) const;

    void Update(double scaledDt, double realDt);

    void Kill(TweenNode& root, bool complete);
    void Complete(TweenNode& root);
    void Restart(TweenNode& root);
    int KillAllOf(const Object& target, bool complete);
    void KillAll(bool complete);
    int ActiveCount() const;

    // Moves the root `child` into `sequence` at time `at` (builder step). Logs and returns false
    // when it cannot be nested (already playing, nested elsewhere, the sequence itself ...).
    bool Nest(SequenceNode& sequence, TweenNode& child, double at);

    Random& Rng() { return rng_; }

  private:
    struct Slot {
        uint32_t generation = 1;
        TweenNode* node = nullptr;
    };

    void Run(TweenNode& root, double to);
    void DoComplete(TweenNode& root);
    void DoRestart(TweenNode& root);
    void Release(TweenNode& root);
    void Compact();
    std::unique_ptr<TweenNode> TakeRoot(TweenNode& node);

    std::vector<std::unique_ptr<TweenNode>> roots_;
    std::vector<std::unique_ptr<TweenNode>> incoming_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    bool updating_ = false;
    int running_ = 0;            // roots inside Advance (also outside Update: Complete, Kill)
    Random rng_{0x5eed7a11ull};  // shakes draw here, not from the gameplay source
};

}  // namespace engine::tween_detail
