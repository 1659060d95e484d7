#pragma once
// A text field the player types into, on one line or, with `multiLine`, wrapped over as many
// lines as it needs. A press on it (while interactable) gives it the
// keyboard focus; the input layer then sends it the typed text and keys. Enter submits: the
// submit handlers and then the end-edit handlers run with the text, and the focus is dropped.
// Escape, a press elsewhere, hiding the field or focusing another field end the edit without
// submitting (end-edit handlers only). Every change of the text runs the value-changed
// handlers, whether typed or set by SetText.
//
// The field shows its text through `textComponent` (a Text, usually on a child) and shows the
// `placeholder` object only while the text is empty. It keeps the end of its text in view: the
// text component wraps when the field is multi-line and always shows its end (text.h), so text
// longer than the box scrolls instead of running out of it, and the caret after the last
// character stays inside. The caret blinks, and shows at once again after each change. Focus is
// held by the world's UiSystem (ui_system.h); without one a field cannot be focused (logged).

#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/handler_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

class TextInput : public Selectable {
  public:
    HandlerList<const std::string&> onValueChanged;
    HandlerList<const std::string&> onSubmit;
    HandlerList<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // 0: no limit. Counted in characters (UTF-8 code points).
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }

    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine);

    const Handle<Text>& TextComponent() const { return textComponent_; }
    void SetTextComponent(Handle<Text> text);
    const Handle<Object>& Placeholder() const { return placeholder_; }
    void SetPlaceholder(Handle<Object> placeholder);

    bool IsFocused() const;
    // Takes the keyboard focus (ending another field's edit); false when not interactable or
    // when the world has no UiSystem.
    bool Focus();
    // Ends the edit without submitting (end-edit handlers run); nothing when not focused.
    void Unfocus();

    // --- keyboard entry (ignored unless focused and interactable) ---
    // Appends typed UTF-8 text; line breaks and other control characters are dropped, and
    // the character limit is kept.
    void TypeText(std::string_view utf8);
    // Removes the last character (a whole UTF-8 sequence).
    void Backspace();
    // Enter: submit handlers, end-edit handlers, focus dropped.
    void Submit();

    void Awake() override { Refresh(); }
    void OnDisable() override;
    void OnPointerDown(const PointerEvent&) override { Focus(); }

  private:
    friend class UiSystem;
    void Refresh();
    void Changed();
    std::string Describe(const char* what) const;

    std::string text_;
    int characterLimit_ = 0;
    bool multiLine_ = false;
    Handle<Text> textComponent_;
    Handle<Object> placeholder_;
};

// Number of UTF-8 code points in `text` (bytes that do not start a sequence are not counted).
size_t Utf8Length(std::string_view text);

}  // namespace engine
