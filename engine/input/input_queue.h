#pragma once
// What the platform layer tells the input system: pointer presses, moves, releases and
// cancels in screen pixels (origin top-left, y down: the pixels the renderer draws into, which
// on a HiDPI display are more than the window's points), and typed text and keys for the
// focused text input. The window pushes the mouse as pointer 0; touch screens push one id per
// finger. Events are taken in order by PointerInput at the start of the next frame. Main
// thread only.

#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

enum class InputKey { Backspace, Enter, Escape };

struct InputEvent {
    enum class Kind { Press, Move, Release, Cancel, Text, Key };
    Kind kind = Kind::Press;
    int pointerId = 0;
    Vec2 screen;       // Press, Move, Release
    std::string text;  // Text: UTF-8
    InputKey key = InputKey::Enter;
};

class InputQueue {
  public:
    void PushPress(Vec2 screen, int pointerId = 0) {
        Push({InputEvent::Kind::Press, pointerId, screen});
    }
    void PushMove(Vec2 screen, int pointerId = 0) {
        Push({InputEvent::Kind::Move, pointerId, screen});
    }
    void PushRelease(Vec2 screen, int pointerId = 0) {
        Push({InputEvent::Kind::Release, pointerId, screen});
    }
    // The pointer is gone without a release (the window lost the mouse, the app was paused):
    // the pressed object gets its release, but no click.
    void PushCancel(int pointerId = 0) { Push({InputEvent::Kind::Cancel, pointerId, {}}); }
    void PushText(std::string utf8) {
        InputEvent e;
        e.kind = InputEvent::Kind::Text;
        e.text = std::move(utf8);
        Push(std::move(e));
    }
    void PushKey(InputKey key) {
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.key = key;
        Push(std::move(e));
    }
    void Push(InputEvent event) { events_.push_back(std::move(event)); }

    // Every queued event, oldest first; the queue is left empty.
    std::vector<InputEvent> TakeAll() {
        std::vector<InputEvent> out;
        out.swap(events_);
        return out;
    }
    bool Empty() const { return events_.empty(); }
    size_t Size() const { return events_.size(); }

  private:
    std::vector<InputEvent> events_;
};

}  // namespace engine
