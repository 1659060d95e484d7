/*
 * Connects the field names a template may use to setter calls on the UI components.
 * RegisterUiComponents first gives the registry the spellings of the enum values, then adds the
 * component types, each field as a small lambda that passes the value on to a setter. The two
 * helper templates hold the fields that several components share, so a name such as "enabled" is
 * spelled once per family. Nothing is stored here: the result lives in the registry passed in. The
 * strings are what template data has to match, so changing one breaks data that uses it, while
 * renaming a C++ setter does not.
 */
#include "engine/ui/ui_components.h"

#include "engine/templates/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_receiver.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

// Adds the fields Image and Text have in common. T is the concrete component, so it needs
// SetColor, SetEnabled and SetRaycastTarget or the call does not compile. The builder comes in by
// reference and the chain's result is dropped, which lets the caller go on adding its own fields
// to the same builder.
template <typename T>
void GraphicFields(TypeBuilder<T>& type) {
    // The word "template" is required because the builder's type depends on T: without it the
    // compiler would read the < after Setter as a comparison.
    type.template Setter<Color>("color", [](T& g, Color c) { g.SetColor(c); })
        .template Setter<bool>("enabled", [](T& g, bool on) { g.SetEnabled(on); })
        .template Setter<bool>("raycastTarget", [](T& g, bool on) { g.SetRaycastTarget(on); });
}

// The same arrangement for Button, Toggle and TextInput. A field added here appears on all three
// at once, so T must have a setter for it in each of them.
template <typename T>
void SelectableFields(TypeBuilder<T>& type) {
    type.template Setter<bool>("interactable", [](T& s, bool on) { s.SetInteractable(on); })
        .template Setter<bool>("enabled", [](T& s, bool on) { s.SetEnabled(on); });
}

}  // namespace

// Components that need a shared helper keep the builder in a local variable, so that the helper
// and their own chain both add to it; the others chain straight from Register. The lambdas capture
// nothing, so they hold no reference to anything local to this function.
void RegisterUiComponents(ComponentRegistry& registry) {
    // The registered name is "SortingLayer" although the C++ type is UiSortingLayer, and the last
    // layer's name is a lower-case "b" while its enumerator is upper case.
    registry.Enum<UiSortingLayer>("SortingLayer", {{"Background", UiSortingLayer::Background},
                                                   {"Default", UiSortingLayer::Default},
                                                   {"Foreground", UiSortingLayer::Foreground},
                                                   {"b", UiSortingLayer::B}});
    registry.Enum<ImageShape>("ImageShape", {{"Rectangle", ImageShape::Rectangle},
                                             {"RoundedRectangle", ImageShape::RoundedRectangle},
                                             {"Ellipse", ImageShape::Ellipse},
                                             {"Polygon", ImageShape::Polygon}});
    registry.Enum<FillMethod>("FillMethod", {{"None", FillMethod::None},
                                             {"Horizontal", FillMethod::Horizontal},
                                             {"Vertical", FillMethod::Vertical},
                                             {"Radial", FillMethod::Radial}});
    registry.Enum<FillOrigin>("FillOrigin", {{"Left", FillOrigin::Left},
                                             {"Right", FillOrigin::Right},
                                             {"Bottom", FillOrigin::Bottom},
                                             {"Top", FillOrigin::Top}});
    registry.Enum<TextAlignment>("TextAlignment", {{"UpperLeft", TextAlignment::UpperLeft},
                                                   {"UpperCenter", TextAlignment::UpperCenter},
                                                   {"UpperRight", TextAlignment::UpperRight},
                                                   {"MiddleLeft", TextAlignment::MiddleLeft},
                                                   {"MiddleCenter", TextAlignment::MiddleCenter},
                                                   {"MiddleRight", TextAlignment::MiddleRight},
                                                   {"LowerLeft", TextAlignment::LowerLeft},
                                                   {"LowerCenter", TextAlignment::LowerCenter},
                                                   {"LowerRight", TextAlignment::LowerRight}});

    registry.Register<RectTransform>("RectTransform")
        .Setter<Vec2>("anchorMin", [](RectTransform& r, Vec2 v) { r.SetAnchorMin(v); })
        .Setter<Vec2>("anchorMax", [](RectTransform& r, Vec2 v) { r.SetAnchorMax(v); })
        .Setter<Vec2>("pivot", [](RectTransform& r, Vec2 v) { r.SetPivot(v); })
        .Setter<Vec2>("sizeDelta", [](RectTransform& r, Vec2 v) { r.SetSizeDelta(v); });

    registry.Register<Canvas>("Canvas")
        .Setter<bool>("overrideSorting", [](Canvas& c, bool on) { c.SetOverrideSorting(on); })
        .Setter<UiSortingLayer>("sortingLayer",
                                [](Canvas& c, UiSortingLayer l) { c.SetSortingLayer(l); })
        .Setter<int>("sortingOrder", [](Canvas& c, int order) { c.SetSortingOrder(order); });

    registry.Register<ClickReceiver>("ClickReceiver")
        .Setter<bool>("enabled", [](ClickReceiver& r, bool on) { r.SetEnabled(on); });

    auto image = registry.Register<Image>("Image");
    GraphicFields(image);
    // SetOutline takes colour and width together, but templates give them as two fields, so each
    // setter reads the other value back from the image and passes it along unchanged. That makes
    // the two independent of order: width 3 and then red, or red and then width 3, both end as
    // (red, 3). Passing a fixed default instead would wipe whichever field came first.
    image.Setter<ImageShape>("shape", [](Image& i, ImageShape s) { i.SetShape(s); })
        .Setter<float>("cornerRadius", [](Image& i, float r) { i.SetCornerRadius(r); })
        .Setter<std::vector<Vec2>>("points",
                                   [](Image& i, std::vector<Vec2> p) { i.SetPoints(std::move(p)); })
        .Setter<Color>("outlineColor", [](Image& i, Color c) { i.SetOutline(c, i.OutlineWidth()); })
        .Setter<float>("outlineWidth", [](Image& i, float w) { i.SetOutline(i.OutlineColor(), w); })
        .Setter<FillMethod>("fillMethod", [](Image& i, FillMethod m) { i.SetFillMethod(m); })
        .Setter<float>("fillAmount", [](Image& i, float a) { i.SetFillAmount(a); })
        .Setter<FillOrigin>("fillOrigin", [](Image& i, FillOrigin o) { i.SetFillOrigin(o); })
        .Setter<bool>("fillClockwise", [](Image& i, bool cw) { i.SetFillClockwise(cw); });

    auto text = registry.Register<Text>("Text");
    GraphicFields(text);
    // The string arrives by value, so the lambda owns it and can move it on to the component.
    text.Setter<std::string>("text", [](Text& t, std::string s) { t.SetText(std::move(s)); })
        .Setter<float>("fontSize", [](Text& t, float s) { t.SetFontSize(s); })
        .Setter<TextAlignment>("alignment", [](Text& t, TextAlignment a) { t.SetAlignment(a); })
        .Setter<bool>("wrap", [](Text& t, bool on) { t.SetWrap(on); })
        .Setter<bool>("keepEnd", [](Text& t, bool on) { t.SetKeepEnd(on); })
        .Setter<bool>("shrinkToFit", [](Text& t, bool on) { t.SetShrinkToFit(on); });

    auto button = registry.Register<Button>("Button");
    SelectableFields(button);

    auto toggle = registry.Register<Toggle>("Toggle");
    SelectableFields(toggle);
    // "isOn" goes through SetIsOnWithoutNotify, so that filling in a template is not treated as a
    // change to report. "graphic" takes a handle to an object, not to a particular component, so a
    // template refers to the object as a whole.
    toggle.Setter<bool>("isOn", [](Toggle& t, bool on) { t.SetIsOnWithoutNotify(on); })
        .Setter<Handle<Object>>("graphic",
                                [](Toggle& t, Handle<Object> g) { t.SetGraphicObject(g); });

    auto input = registry.Register<TextInput>("TextInput");
    SelectableFields(input);
    // "text" uses the setter without notification for the same reason as the toggle's "isOn". The
    // two references differ in kind: "textComponent" must be a Text component, which
    // UiSystem::Draw relies on when it places the caret, while "placeholder" is an object.
    input
        .Setter<std::string>("text", [](TextInput& t, std::string s) { t.SetTextWithoutNotify(s); })
        .Setter<int>("characterLimit", [](TextInput& t, int n) { t.SetCharacterLimit(n); })
        .Setter<bool>("multiLine", [](TextInput& t, bool on) { t.SetMultiLine(on); })
        .Setter<Handle<Text>>("textComponent",
                              [](TextInput& t, Handle<Text> text) { t.SetTextComponent(text); })
        .Setter<Handle<Object>>("placeholder",
                                [](TextInput& t, Handle<Object> p) { t.SetPlaceholder(p); });
}

}  // namespace engine
