#pragma once
// Controls bound on the screens: a ButtonAction on a button names an operation ("Restart",
// "WatchVideoX2") of a screen behaviour, which runs it through this interface. Binding by name
// keeps the wiring in the layout templates, where the screens are laid out.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace game {

class ActionReceiver {
  public:
    virtual ~ActionReceiver() = default;
    // Runs the argument-free operation `operation`; false when this receiver has none.
    virtual bool Invoke(std::string_view operation) = 0;
    // Whether `operation` names one of this receiver's operations.
    virtual bool HasAction(std::string_view operation) const = 0;
};

// A receiver's operations by name.
template <typename T>
struct NamedAction {
    std::string_view name;
    void (T::*run)();
};

template <typename T, size_t N>
bool HasNamed(const std::array<NamedAction<T>, N>& table, std::string_view operation) {
    for (const auto& a : table)
        if (a.name == operation) return true;
    return false;
}

template <typename T, size_t N>
bool RunNamed(T& self, const std::array<NamedAction<T>, N>& table, std::string_view operation) {
    for (const auto& a : table)
        if (a.name == operation) {
            (self.*a.run)();
            return true;
        }
    return false;
}

// On a button: its clicks run `operation` on the first receiver of `receiver` (an object of the
// template) that has it; without `receiver`, on the nearest receiver above the button that
// has it. An operation no receiver knows is logged when the button starts.
class ButtonAction : public engine::Behaviour {
  public:
    engine::Handle<engine::Object> receiver;
    std::string operation;

    void Start() override;

    // The receiver that runs `operation` for this button, or null.
    ActionReceiver* Find() const;

  private:
    void Run();
};

}  // namespace game
