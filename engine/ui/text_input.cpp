/*
 * Holds the edited string and mirrors it into a text component and a placeholder. Edits by typing,
 * Backspace or SetText store the string, refresh those two objects, and only then run the
 * value-changed handlers, which therefore see the new state. Focus is not stored here: the world's
 * UiSystem holds it, and the keyboard methods check it before acting.
 */
#include "engine/ui/text_input.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

size_t Utf8Length(std::string_view text) {
    size_t n = 0;
    for (char c : text) n += !IsContinuation(static_cast<unsigned char>(c));
    return n;
}

void TextInput::SetText(std::string text) {
    // Setting an equal text runs no handlers, so a handler that sets the same value again does not
    // recurse.
    if (text == text_) return;
    SetTextWithoutNotify(std::move(text));
    Changed();
}

void TextInput::SetTextWithoutNotify(std::string text) {
    text_ = std::move(text);
    Refresh();
}

void TextInput::SetTextComponent(Handle<Text> text) {
    textComponent_ = std::move(text);
    Refresh();
}

void TextInput::SetMultiLine(bool multiLine) {
    multiLine_ = multiLine;
    Refresh();
}

void TextInput::SetPlaceholder(Handle<Object> placeholder) {
    placeholder_ = std::move(placeholder);
    Refresh();
}

bool TextInput::IsFocused() const {
    UiSystem* ui = UiSystem::Of(GetWorld());
    return ui && ui->Focused() == this;
}

bool TextInput::Focus() {
    if (!IsInteractable()) return false;
    UiSystem* ui = UiSystem::Of(GetWorld());
    if (!ui) {
        log::Error("TextInput '{}': the world has no UiSystem to hold the keyboard focus", Name());
        return false;
    }
    ui->SetFocus(this);
    return true;
}

void TextInput::Unfocus() {
    // IsFocused is true only when the UiSystem exists, so its pointer needs no second check.
    if (IsFocused()) UiSystem::Of(GetWorld())->ClearFocus();
}

void TextInput::OnDisable() {
    Unfocus();
}

void TextInput::TypeText(std::string_view utf8) {
    if (!IsFocused() || !IsInteractable()) return;
    std::string next = text_;
    size_t length = Utf8Length(next);
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        size_t end = i + 1;
        while (end < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[end]))) ++end;
        const bool control = lead < 0x20 || lead == 0x7F;
        if (!control && !IsContinuation(lead)) {
            // Stops at the limit, keeping what fitted: with limit 5 and "abc" present, typing
            // "xyz" gives "abcxy". Text already over the limit is not shortened.
            if (characterLimit_ > 0 && length >= static_cast<size_t>(characterLimit_)) break;
            next.append(utf8.substr(i, end - i));
            ++length;
        }
        i = end;
    }
    // One call for the whole input, so the handlers run at most once however many characters
    // arrive.
    SetText(std::move(next));
}

void TextInput::Backspace() {
    if (!IsFocused() || !IsInteractable() || text_.empty()) return;
    std::string next = text_;
    // Trailing continuation bytes go first, then the lead byte: a two-byte "é" takes one pass here
    // and the pop below.
    while (!next.empty() && IsContinuation(static_cast<unsigned char>(next.back())))
        next.pop_back();
    if (!next.empty()) next.pop_back();
    SetText(std::move(next));
}

void TextInput::Submit() {
    if (!IsFocused()) return;
    UiSystem* ui = UiSystem::Of(GetWorld());
    // Drop the focus first so handlers see the edit as over (and may focus something else).
    ui->focused_.Reset();
    // A copy, because a submit handler may change `text_` before the end-edit handlers run.
    const std::string text = text_;
    onSubmit.Invoke(Describe("onSubmit"), text);
    onEndEdit.Invoke(Describe("onEndEdit"), text);
}

void TextInput::Refresh() {
    if (Text* t = textComponent_.Get()) {
        t->SetText(text_);
        t->SetWrap(multiLine_);
        t->SetKeepEnd(true);
    }
    if (Object* p = placeholder_.Get()) p->SetActive(text_.empty());
}

void TextInput::Changed() {
    // The caret shows at once after each change, as the player expects while typing.
    if (IsFocused())
        UiSystem::Of(GetWorld())->focusedAt_ = GetWorld().Clock().RealtimeSinceStartup();
    onValueChanged.Invoke(Describe("onValueChanged"), text_);
}

std::string TextInput::Describe(const char* what) const {
    return fmt::format("{} of '{}'", what, Name());
}

}  // namespace engine
