#pragma once
// Declares the UI component types and their template fields, under these names:
//
//   RectTransform  anchorMin, anchorMax, pivot, sizeDelta (Vec2); the anchored position is
//                  the object's "position"
//   Canvas         overrideSorting (bool), sortingLayer ("Background", "Default",
//                  "Foreground", "b"), sortingOrder (int)
//   ClickReceiver  enabled (bool)
//   Image          color, enabled, raycastTarget, shape (Rectangle, RoundedRectangle, Ellipse,
//                  Polygon), cornerRadius, points (list of Vec2), outlineColor, outlineWidth,
//                  fillMethod (None, Horizontal, Vertical, Radial), fillAmount,
//                  fillOrigin (Left, Right, Bottom, Top), fillClockwise
//   Text           text, fontSize, color, alignment (UpperLeft ... LowerRight), enabled,
//                  raycastTarget
//   Button         interactable, enabled
//   Toggle         interactable, enabled, isOn, graphic (object)
//   TextInput      interactable, enabled, text, characterLimit, textComponent (Text),
//                  placeholder (object)
//
// Handlers (clicks, value changes) are wired by code, not by templates.

namespace engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
