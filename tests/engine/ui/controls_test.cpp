// Buttons, toggles and text inputs driven from code (taps are covered by the input tests).

#include <gtest/gtest.h>

#include <optional>

#include <stdexcept>

#include "engine/log/log.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// Handlers append to calls, so comparing it checks in one go which handlers ran, how often and in
// what order. The canvas is made in a member initialiser, which works because the base fixture is
// constructed first.
class Controls : public UiTest {
  protected:
    Object* canvas = MakeCanvas("Canvas");
    std::vector<std::string> calls;
};

// Click tells whether the press was accepted. Interactable, enabled and active are switched off
// one at a time, each restored before the next, so every refusal has a single cause. The shared
// list stays empty through all three.
TEST_F(Controls, ButtonClickRunsEveryHandlerInOrderWhileInteractable) {
    auto* button = Square("Btn", canvas, {540, 960})->AddComponent<Button>();
    button->onClick.AddListener([&] { calls.push_back("first"); });
    auto second = button->onClick.AddListener([&] { calls.push_back("second"); });
    button->onClick.AddListener([&] { calls.push_back("third"); });

    EXPECT_TRUE(button->Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));

    calls.clear();
    button->SetInteractable(false);
    EXPECT_FALSE(button->Click());
    button->SetInteractable(true);
    button->SetEnabled(false);
    EXPECT_FALSE(button->Click());
    button->SetEnabled(true);
    button->GetObject().SetActive(false);
    EXPECT_FALSE(button->Click());
    EXPECT_TRUE(calls.empty());

    button->GetObject().SetActive(true);
    // Removal goes by the value that AddListener returned; the remaining handlers keep their
    // order.
    EXPECT_TRUE(button->onClick.RemoveListener(second));
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST_F(Controls, AFailingHandlerIsLoggedAndTheRestStillRun) {
    auto* button = Square("BtnHome", canvas, {540, 960})->AddComponent<Button>();
    button->onClick.AddListener([&] { calls.push_back("a"); });
    // The failing handler stands in the middle, so the test shows both that earlier work is kept
    // and that later handlers are still reached. The exception must not leave Click; its text ends
    // up in the log with the handler's position, counted from 1.
    button->onClick.AddListener([] { throw std::runtime_error("no scene 'Nope'"); });
    button->onClick.AddListener([&] {
        calls.push_back("c");
        // Changes to the list made by a handler apply from the next click.
        button->onClick.AddListener([&] { calls.push_back("late"); });
    });
    log::ScopedLogCapture capture;
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(capture.Contains("onClick of 'BtnHome': handler 2 of 3 failed: no scene 'Nope'"));
}

TEST_F(Controls, AHandlerMayDestroyItsOwnButton) {
    auto* button = Square("Btn", canvas, {540, 960})->AddComponent<Button>();
    // The button is gone before the second handler runs, so the call in progress must keep its
    // handlers alive by itself and not read them from the button. For the same reason nothing
    // below touches the pointer.
    button->onClick.AddListener([&] { world.DestroyImmediate(button->GetObject()); });
    button->onClick.AddListener([&] { calls.push_back("after"); });
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
}

TEST_F(Controls, ToggleNotifiesChangesAndShowsItsCheckMark) {
    Object* o = Square("Sound", canvas, {540, 960});
    Object* check = Element("Check", o);
    auto* toggle = o->AddComponent<Toggle>();
    // Linking the check mark brings it in line with the current state, here off, without waiting
    // for a change.
    toggle->SetGraphicObject(check->GetHandle());
    EXPECT_FALSE(check->ActiveSelf());
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&](bool on) { values.push_back(on); });

    EXPECT_TRUE(toggle->Click());
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->ActiveSelf());
    toggle->SetIsOn(true);  // no change, no call
    toggle->SetIsOn(false);
    // Skips the listeners but still updates the check mark.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->ActiveSelf());
    toggle->SetInteractable(false);
    // A refused click leaves the value alone; being not interactable stops clicks, not SetIsOn.
    EXPECT_FALSE(toggle->Click());
    EXPECT_TRUE(toggle->IsOn());
    // Set from code, a value change is still a change.
    toggle->SetIsOn(false);
    // The three entries come from the accepted click, the first SetIsOn(false) and the last one.
    // The repeated true, the silent change and the refused click add nothing.
    EXPECT_EQ(values, (std::vector<bool>{true, false, false}));
}

class TextInputTest : public Controls {
  protected:
    // Builds a field with its text and placeholder as separate child objects and records its three
    // events in calls. Each entry starts with the field's name, so a test with several fields can
    // check the order of events across them.
    TextInput* MakeInput(const std::string& name, Vec2 at = {540, 960}) {
        Object* o = Square(name, canvas, at);
        Object* text = Element(name + "Text", o);
        Object* placeholder = Element(name + "Placeholder", o);
        auto* input = o->AddComponent<TextInput>();
        input->SetTextComponent(HandleOf(text->AddComponent<Text>()));
        input->SetPlaceholder(placeholder->GetHandle());
        // The name is captured by copy, because the listeners outlive the reference passed in.
        input->onValueChanged.AddListener(
            [this, name](const std::string& t) { calls.push_back(name + " value " + t); });
        input->onSubmit.AddListener(
            [this, name](const std::string& t) { calls.push_back(name + " submit " + t); });
        input->onEndEdit.AddListener(
            [this, name](const std::string& t) { calls.push_back(name + " end " + t); });
        return input;
    }
    // Reads what the text component displays, which can differ from the field's own value.
    std::string Shown(TextInput* input) { return input->TextComponent()->GetText(); }
};

TEST_F(TextInputTest, TypingNeedsFocusAndEnterSubmits) {
    TextInput* input = MakeInput("Level");
    Object* placeholder = input->Placeholder().Get();
    EXPECT_TRUE(placeholder->ActiveSelf());
    // Without focus the text is dropped, not kept for later: no value event for it appears in the
    // list below.
    input->TypeText("12");
    EXPECT_EQ(input->GetText(), "");

    ASSERT_TRUE(input->Focus());
    EXPECT_EQ(ui.Focused(), input);
    input->TypeText("1");
    input->TypeText("2\n\t");  // control characters are dropped
    EXPECT_EQ(input->GetText(), "12");
    EXPECT_EQ(Shown(input), "12");
    EXPECT_FALSE(placeholder->ActiveSelf());
    // Deleting is a change like typing, so it reports the new value, here 1.
    input->Backspace();
    input->TypeText("5");
    input->Submit();
    EXPECT_FALSE(input->IsFocused());
    // One value event per accepted change: 1, 12, 1, 15. Submitting then reports the submit before
    // the end of editing, and both carry the final text.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Level value 1", "Level value 12", "Level value 1",
                                        "Level value 15", "Level submit 15", "Level end 15"}));
    calls.clear();
    input->Submit();  // not focused: nothing
    EXPECT_TRUE(calls.empty());
}

// The UI has one focused field at a time. Focusing B ends A's editing first, with A's text; hiding
// B ends its editing at once, without a step and with empty text. Neither counts as a submit. B is
// shown again before it is made non-interactable, so the last refusal has only that cause.
TEST_F(TextInputTest, FocusMovesBetweenFieldsAndEndsWhenHidden) {
    TextInput* a = MakeInput("A", {300, 300});
    TextInput* b = MakeInput("B", {300, 700});
    a->Focus();
    a->TypeText("x");
    b->Focus();
    EXPECT_EQ(ui.Focused(), b);
    b->GetObject().SetActive(false);
    EXPECT_EQ(ui.Focused(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"A value x", "A end x", "B end "}));
    b->GetObject().SetActive(true);
    b->SetInteractable(false);
    EXPECT_FALSE(b->Focus());
}

TEST_F(TextInputTest, CharacterLimitAndBackspaceCountWholeCharacters) {
    TextInput* input = MakeInput("Feedback");
    input->SetCharacterLimit(4);
    input->Focus();
    // Five characters in six bytes; the limit of 4 drops the final o and leaves five bytes. The l
    // after the escape matters: a hex escape takes in every hex digit that follows it.
    input->TypeText("h\xC3\xA9llo");  // "héllo"
    EXPECT_EQ(input->GetText(), "h\xC3\xA9ll");
    EXPECT_EQ(Utf8Length(input->GetText()), 4u);
    input->Backspace();
    input->Backspace();
    // The third press removes both bytes of the accented letter together; taking one would leave
    // broken UTF-8.
    input->Backspace();
    EXPECT_EQ(input->GetText(), "h");
    // The limit applies to typing only: these 13 characters are kept whole although it is 4.
    input->SetText("set from code");
    EXPECT_EQ(Shown(input), "set from code");
}

// Uses a bare World and not the fixture, so there is no UI system to hold the focus. The call has
// to return false and log the reason.
TEST(TextInputWithoutUi, CannotBeFocusedAndSaysWhy) {
    World world;
    auto* input = world.CreateObject("Field")->AddComponent<TextInput>();
    log::ScopedLogCapture capture;
    EXPECT_FALSE(input->Focus());
    EXPECT_TRUE(capture.Contains("the world has no UiSystem"));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(TextInputTest, TheFocusedFieldShowsABlinkingCaretAfterItsText) {
    TextInput* input = MakeInput("Level", {540, 960});
    Text* text = input->TextComponent().Get();
    text->SetAlignment(TextAlignment::MiddleLeft);
    text->SetFontSize(40);
    // Every character 25 units wide.
    ui.SetTextMeasure([](std::string_view t, float) { return Vec2{25.0f * t.size(), 47}; });
    // Returns the first line shape drawn, which is the caret, or null. The list is static so that
    // the pointer stays valid after the lambda returns, but only until the next call clears it.
    auto caret = [&]() -> const DrawShape* {
        static DrawList list;
        list.Clear();
        ui.Draw(list);
        for (const DrawShape& s : list.Shapes())
            if (s.kind == ShapeKind::Line) return &s;
        return nullptr;
    };
    EXPECT_EQ(caret(), nullptr);
    input->Focus();
    input->TypeText("123");
    const DrawShape* c = caret();
    ASSERT_NE(c, nullptr);
    // The field's text box is the square's 100 x 100 default, its left edge at x 490.
    EXPECT_NEAR(c->points[0].x, 490 + 75, 1e-3f);
    // The caret is as tall as the font size, 40, and not the measured 47, and is centred on the
    // field: 960 + 20 and 960 - 20. Y grows downwards, so the first point is the lower one.
    EXPECT_NEAR(c->points[0].y, 980, 1e-3f);
    EXPECT_NEAR(c->points[1].y, 940, 1e-3f);
    world.Step(0.3);
    EXPECT_NE(caret(), nullptr);
    world.Step(0.3);  // 0.6 s: off
    EXPECT_EQ(caret(), nullptr);
    world.Step(0.5);  // 1.1 s: on again
    EXPECT_NE(caret(), nullptr);
    // The caret was lit just before, so its absence now comes from losing focus and not from the
    // blink.
    input->Unfocus();
    EXPECT_EQ(caret(), nullptr);
}

TEST_F(TextInputTest, AMultiLineFieldWrapsScrollsAndKeepsItsCaretInside) {
    TextInput* input = MakeInput("Feedback", {540, 960});
    input->SetMultiLine(true);
    Text* text = input->TextComponent().Get();
    text->SetAlignment(TextAlignment::UpperLeft);
    text->SetFontSize(40);
    // The text box is the 100 x 100 default: 4 characters of 25 a line, 2 lines of 47.
    ui.SetTextMeasure([](std::string_view t, float) {
        // Measures the way a fixed-width font would: the widest line times 25 by the number of
        // lines times 47. It has to count line breaks, since wrapped text is measured with them in
        // it.
        size_t lines = 1, widest = 0, current = 0;
        for (char c : t) {
            if (c == '\n') {
                ++lines;
                current = 0;
            } else {
                widest = std::max(widest, ++current);
            }
        }
        // Empty text has no size at all, so the caret of an empty field cannot take its place or
        // height from the measured text.
        return t.empty() ? Vec2{} : Vec2{25.0f * widest, 47.0f * lines};
    });
    // The list is local here, so text and caret are returned as copies. The caret is empty when no
    // line is drawn, which tells a hidden caret from a misplaced one.
    auto drawn = [&] {
        DrawList list;
        ui.Draw(list);
        std::pair<std::string, std::optional<DrawShape>> out;
        for (const DrawText& t : list.Texts()) out.first = t.text;
        for (const DrawShape& s : list.Shapes())
            if (s.kind == ShapeKind::Line) out.second = s;
        return out;
    };
    input->Focus();
    // Empty: the caret stands where the first character goes, inside the box (y 910..1010).
    auto [empty, caretAtStart] = drawn();
    ASSERT_TRUE(caretAtStart.has_value());
    EXPECT_NEAR(caretAtStart->points[0].x, 490, 1e-3f);
    EXPECT_GE(caretAtStart->points[1].y, 910);
    world.Step(0.6);  // the caret's off half of its blink
    input->TypeText("ab c de fg h");
    auto [shown, caret] = drawn();
    // Four characters fit a line, so the text breaks into "ab c", "de" and "fg h", with the spaces
    // at the breaks dropped. Three lines need 141 units and the box has 100, room for two, so the
    // view moves to the last two.
    EXPECT_EQ(shown, "de\nfg h") << "wrapped, and the first line scrolled out";
    ASSERT_TRUE(caret.has_value()) << "shown at once after typing";
    // That is x 590, the right edge of the box: a full last line still keeps the caret within it.
    EXPECT_NEAR(caret->points[0].x, 490 + 4 * 25, 1e-3f) << "after the last character";
    EXPECT_NEAR((caret->points[0].y + caret->points[1].y) / 2, 910 + 47 + 47 / 2.0f, 1e-3f)
        << "on the last line";
    EXPECT_EQ(input->GetText(), "ab c de fg h") << "only the view scrolls";
}

}  // namespace
}  // namespace engine::test
