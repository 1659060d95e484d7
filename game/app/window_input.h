#pragma once
// Hands what the window hears (mouse as the finger, typed text, editing keys) to the game's
// pointer input, which delivers it at the start of the next frame. Escape also goes to the
// game's own handler (pause in a level, close the top panel elsewhere).

#include <functional>

#include "engine/window/input_sink.h"

namespace engine {
class PointerInput;
}

namespace game {

class WindowInputBridge : public engine::InputSink {
  public:
    explicit WindowInputBridge(engine::PointerInput& pointer) : pointer_(pointer) {}

    std::function<void()> onEscape;

    void OnPointer(const engine::PointerAction& input) override;
    void OnText(std::string_view utf8) override;
    void OnKey(engine::KeyInput key) override;
    void OnScreenSize(int outputWidth, int outputHeight) override;

  private:
    engine::PointerInput& pointer_;
};

}  // namespace game
