/*
 * Translates window events into entries on the pointer input's queue, so the game meets them
 * later, in the order they arrived. Two things take effect at once instead: a new screen size and
 * the Escape handler. The bridge keeps only a reference, so the pointer input must outlive it.
 */
#include "game/app/window_input.h"

#include "engine/input/pointer_input.h"

namespace game {

void WindowInputBridge::OnPointer(const engine::PointerAction& input) {
    engine::InputQueue& queue = pointer_.Queue();
    switch (input.phase) {
        case engine::PointerPhase::Down:
            queue.PushPress(input.output, input.pointerId);
            break;
        case engine::PointerPhase::Move:
            queue.PushMove(input.output, input.pointerId);
            break;
        case engine::PointerPhase::Up:
            queue.PushRelease(input.output, input.pointerId);
            break;
        case engine::PointerPhase::Cancel:
            // A cancel carries no position, only which pointer it ends.
            queue.PushCancel(input.pointerId);
            break;
    }
}

void WindowInputBridge::OnText(std::string_view utf8) {
    // Copies the text, since the view's characters need not outlive this call.
    pointer_.Queue().PushText(std::string(utf8));
}

void WindowInputBridge::OnKey(engine::KeyInput key) {
    switch (key) {
        case engine::KeyInput::Backspace:
            pointer_.Queue().PushKey(engine::InputKey::Backspace);
            break;
        case engine::KeyInput::Enter:
            pointer_.Queue().PushKey(engine::InputKey::Enter);
            break;
        case engine::KeyInput::Escape:
            pointer_.Queue().PushKey(engine::InputKey::Escape);
            // Runs right away, before the queued key is delivered. The test matters because
            // calling an empty std::function throws.
            if (onEscape) onEscape();
            break;
        case engine::KeyInput::Left:
        case engine::KeyInput::Right:
            break;  // the text input has no caret to move
    }
}

void WindowInputBridge::OnScreenSize(int outputWidth, int outputHeight) {
    pointer_.SetScreenSize(outputWidth, outputHeight);
}

}  // namespace game
