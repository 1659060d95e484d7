#pragma once
// Rig data: the immutable description of a skeletal character, as loaded from a rig file.
//
// ---- Rig file format (assets/rigs/<name>.json, loaded by the path "rigs/<name>") -------------
// Units are world units (a puzzle character is about 1.2 tall), y up, angles in degrees
// counter-clockwise. Colours are "#RRGGBB" or "#RRGGBBAA". Unknown fields are errors (typos
// must not vanish silently); fields whose name starts with "_" are ignored, for notes.
//
//   bones      array, parents before children. name; parent (omit for a root); x, y, rotation,
//              scaleX, scaleY: the set-up local transform (defaults 0, 0, 0, 1, 1).
//   slots      array in draw order (first is drawn first, i.e. at the back). name; bone; shape:
//              the set-up shape name (omit for none); color: tint multiplied into the shape's
//              fill (default "#FFFFFF"); visible (default true).
//   skins      object: skin name -> { slot name -> { shapes: { shape name -> shape }, color } }.
//              A slot's shape is looked up in the active skin, then in "default"; a skin's
//              color replaces the slot's set-up colour. Players start in "default".
//   shapes     type "polygon" (points), "circle" (radius, center), "roundedRect" (size, radius
//              = corner radius, center, rotation), "line" (points, width). Every shape has fill
//              (default "#FFFFFF"), outline (default: the player's, or "none"), outlineWidth
//              (default 0.04) and an optional highlight { color, offset, scale }: a copy of the
//              shape shrunk by scale (default 0.5) about its centre, moved by offset, drawn over
//              it in color without outline. Points, center, size and offset are [x, y] in the
//              bone's space.
//   animations object: name -> { duration, bones, slots, events }. duration defaults to the
//              last key or event time and must be > 0.
//              bones: bone name -> { translate: [{time, x, y, ease}], rotate: [{time, angle,
//              ease}], scale: [{time, x, y, ease}] }. translate and rotate add to the set-up
//              values, scale multiplies them. A key's ease (an engine/easing name, default
//              "Linear") shapes the way from that key to the next; before the first key and
//              after the last the value holds.
//              slots: slot name -> { color: [{time, color, ease}], visible: [{time, visible}],
//              shape: [{time, shape}] } (visible and shape switch at the key and keep the set-up
//              value before the first one; shape null = none).
//              events: [{time, name}], fired as the animation passes them.
//              Key times are >= 0, <= duration and in non-decreasing order.
//
// Example:
//   { "bones": [ { "name": "root" },
//                { "name": "body", "parent": "root", "y": 0.5 },
//                { "name": "head", "parent": "body", "y": 0.45 } ],
//     "slots": [ { "name": "body", "bone": "body", "shape": "tunic", "color": "#40A040" },
//                { "name": "head", "bone": "head", "shape": "head" } ],
//     "skins": { "default": {
//                  "body": { "shapes": { "tunic": { "type": "roundedRect", "size": [0.4, 0.6],
//                                                   "radius": 0.08 } } },
//                  "head": { "shapes": { "head": { "type": "circle", "radius": 0.2,
//                                                  "fill": "#F0C0A0",
//                                                  "highlight": { "color": "#FFFFFF40",
//                                                                 "offset": [-0.05, 0.05] } } } }
//                                                                 },
//                "skin2": { "body": { "color": "#4070D0" } } },
//     "animations": {
//       "idle": { "duration": 1,
//                 "bones": { "body": { "rotate": [ { "time": 0, "angle": -3, "ease": "InOutSine" },
//                                                 { "time": 0.5, "angle": 3, "ease": "InOutSine" },
//                                                 { "time": 1, "angle": -3 } ] } } },
//       "atk": { "duration": 0.8, "events": [ { "time": 0.35, "name": "atk" } ],
//                "bones": { "body": { "translate": [ { "time": 0, "x": 0, "y": 0 },
//                                                    { "time": 0.3, "x": 0.2, "y": 0,
//                                                      "ease": "OutBack" },
//                                                    { "time": 0.8, "x": 0, "y": 0 } ] } } } } }
// -----------------------------------------------------------------------------------------

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/easing/ease.h"
#include "engine/math/vec.h"

namespace engine {

// The outline width of every rig shape that gives none (world units before scaling). Its
// colour, unless the shape gives one, is the player's default outline (RigPlayer).
inline constexpr float kRigDefaultOutlineWidth = 0.04f;
// Rig keys ease linearly unless they name an ease (tweens default to kDefaultEase instead).
inline constexpr Ease kRigDefaultEase = Ease::Linear;

struct RigHighlight {
    Color color{1, 1, 1, 0.25f};
    Vec2 offset;
    float scale = 0.5f;
};

// One drawable attached to a slot, in its bone's space. `kind` is never Triangles.
struct RigShape {
    std::string name;
    ShapeKind kind = ShapeKind::Polygon;
    std::vector<Vec2> points;  // Polygon, Line
    Vec2 center;               // Circle, RoundedRect
    Vec2 size;                 // RoundedRect
    float radius = 0;          // Circle radius, RoundedRect corner radius
    float rotation = 0;        // RoundedRect, radians
    float width = 0;           // Line
    Color fill{1, 1, 1, 1};
    std::optional<Color> outline;  // none: the player's default; alpha 0: no outline
    float outlineWidth = kRigDefaultOutlineWidth;
    std::optional<RigHighlight> highlight;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float x = 0, y = 0;
    float rotation = 0;  // degrees
    float scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string shape;  // set-up shape name, empty for none
    Color color{1, 1, 1, 1};
    bool visible = true;
};

// A skin's contribution to one slot.
struct SkinSlot {
    std::vector<RigShape> shapes;
    std::optional<Color> color;

    const RigShape* FindShape(std::string_view name) const;
};

struct SkinData {
    std::string name;
    std::vector<SkinSlot> slots;  // indexed like RigData::slots
};

template <typename V>
struct RigKey {
    float time = 0;
    V value{};
    Ease ease = kRigDefaultEase;  // from this key to the next
};

struct BoneTimeline {
    int bone = 0;
    std::vector<RigKey<Vec2>> translate;
    std::vector<RigKey<float>> rotate;  // degrees
    std::vector<RigKey<Vec2>> scale;
};

struct SlotTimeline {
    int slot = 0;
    std::vector<RigKey<Color>> color;
    std::vector<RigKey<bool>> visible;       // stepped
    std::vector<RigKey<std::string>> shape;  // stepped, empty name = none
};

struct RigEvent {
    float time = 0;
    std::string name;
};

struct AnimationData {
    std::string name;
    float duration = 0;  // > 0
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<RigEvent> events;  // sorted by time, authored order kept for equal times
};

struct RigData {
    std::string name;  // the file it came from, used in every message about it
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;  // skins[0] is "default"
    std::vector<AnimationData> animations;

    // -1 / nullptr when there is no such name.
    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    const SkinData* FindSkin(std::string_view skinName) const;
    const AnimationData* FindAnimation(std::string_view animationName) const;
    // The shape `shapeName` of `slot` as seen through `skin`: the skin's own, else default's.
    const RigShape* ResolveShape(const SkinData& skin, int slot, std::string_view shapeName) const;
};

}  // namespace engine
