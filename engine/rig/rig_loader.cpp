/*
 * Turns the JSON text of a rig into a RigData, or into one logged error message. LoadRigFromFile
 * reads the bytes and passes them to LoadRigFromText, which parses them and runs the section
 * readers in a fixed order: bones, slots, skins, animations. The order matters because later
 * sections refer to earlier ones by name, and those names are resolved to indices into vectors
 * already filled. The readers build up the JSON path of what they are reading, so a fault found
 * deep inside can name its place; it leaves by exception, and the half-built rig is dropped.
 */
#include "engine/rig/rig_loader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/json_text/json_text.h"
#include "engine/log/log.h"
#include "engine/rig/rig_json.h"

namespace engine {
namespace {

using namespace rigjson;

// The key must be present: the iterator is used without a test for the end, so callers check Has
// first. The reference points into the parsed document and lives only as long as it does.
const Json& At(const Json& object, std::string_view key) {
    return object.find(std::string(key)).value();
}

// ---- set-up ------------------------------------------------------------------------------

void ReadBones(const Json& root, RigData& rig) {
    // Names are looked up among the bones already read, and a bone is added only after its own
    // checks. A parent therefore has a lower index than its child, which also rules out cycles and
    // a bone that is its own parent. With bones listed as root, arm, hand, a hand whose parent is
    // arm gets parent 1.
    if (!Has(root, "bones")) Fail("bones", "missing required field");
    const Json& bones = At(root, "bones");
    ExpectArray(bones, "bones");
    if (bones.empty()) Fail("bones", "a rig needs at least one bone");
    for (size_t i = 0; i < bones.size(); ++i) {
        std::string path = Index("bones", i);
        const Json& b = bones[i];
        ExpectObject(b, path, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
        BoneData bone;
        bone.name = RequiredString(b, path, "name");
        if (rig.FindBone(bone.name) >= 0)
            Fail(Join(path, "name"), fmt::format("duplicate bone '{}'", bone.name));
        // Without the field the bone keeps the parent value BoneData starts with. A name that
        // isn't found fails the load, so a typo can't turn a child into a loose bone.
        if (Has(b, "parent")) {
            auto parent = RequiredString(b, path, "parent");
            bone.parent = rig.FindBone(parent);
            if (bone.parent < 0)
                Fail(Join(path, "parent"),
                     fmt::format("unknown bone parent '{}' (parents must be listed before their "
                                 "children)",
                                 parent));
        }
        bone.x = OptionalNumber(b, path, "x", 0);
        bone.y = OptionalNumber(b, path, "y", 0);
        // Stored just as the file gives it, whereas ReadShape converts a shape's rotation to
        // radians.
        bone.rotation = OptionalNumber(b, path, "rotation", 0);
        // Scale falls back to 1, since 0 would collapse the bone.
        bone.scaleX = OptionalNumber(b, path, "scaleX", 1);
        bone.scaleY = OptionalNumber(b, path, "scaleY", 1);
        rig.bones.push_back(std::move(bone));
    }
}

// A rig without slots is accepted, unlike one without bones. The order in the file becomes the
// slot index that skins and timelines use, so the vector must not be reordered or extended once
// skins have been read.
void ReadSlots(const Json& root, RigData& rig) {
    if (!Has(root, "slots")) return;
    const Json& slots = At(root, "slots");
    ExpectArray(slots, "slots");
    for (size_t i = 0; i < slots.size(); ++i) {
        std::string path = Index("slots", i);
        const Json& s = slots[i];
        ExpectObject(s, path, {"name", "bone", "shape", "color", "visible"});
        SlotData slot;
        slot.name = RequiredString(s, path, "name");
        if (rig.FindSlot(slot.name) >= 0)
            Fail(Join(path, "name"), fmt::format("duplicate slot '{}'", slot.name));
        auto bone = RequiredString(s, path, "bone");
        slot.bone = rig.FindBone(bone);
        if (slot.bone < 0) Fail(Join(path, "bone"), fmt::format("unknown slot bone '{}'", bone));
        // The shape name can't be checked yet because no skin has been read; LoadRigFromText does
        // it once the skins are there.
        slot.shape = OptionalString(s, path, "shape");
        slot.color = OptionalColor(s, path, "color", slot.color);
        slot.visible = OptionalBool(s, path, "visible", true);
        rig.slots.push_back(std::move(slot));
    }
}

// ---- skins and shapes --------------------------------------------------------------------

std::vector<Vec2> ReadPoints(const Json& s, const std::string& path, size_t minimum) {
    // ReadShape asks for a minimum of 3 for a polygon and 2 for a line, so a polygon with 2 points
    // fails with "needs at least 3 points, has 2".
    if (!Has(s, "points")) Fail(Join(path, "points"), "missing required field");
    const Json& points = At(s, "points");
    std::string pointsPath = Join(path, "points");
    ExpectArray(points, pointsPath);
    if (points.size() < minimum)
        Fail(pointsPath, fmt::format("needs at least {} points, has {}", minimum, points.size()));
    std::vector<Vec2> out;
    for (size_t i = 0; i < points.size(); ++i)
        out.push_back(ParseVec2(points[i], Index(pointsPath, i)));
    return out;
}

// Builds one shape: the type decides which geometry fields are read, then colours, outline and
// highlight are read the same way for all types. Geometry that a type doesn't read keeps
// RigShape's starting values.
RigShape ReadShape(const Json& s, const std::string& path, std::string name) {
    ExpectObject(s, path,
                 {"type", "points", "radius", "center", "size", "rotation", "width", "fill",
                  "outline", "outlineWidth", "highlight"});
    RigShape shape;
    shape.name = std::move(name);
    auto type = RequiredString(s, path, "type");
    if (type == "polygon") {
        shape.kind = ShapeKind::Polygon;
        shape.points = ReadPoints(s, path, 3);
    } else if (type == "circle") {
        shape.kind = ShapeKind::Circle;
        shape.radius = RequiredNumber(s, path, "radius");
        shape.center = OptionalVec2(s, path, "center", {});
    } else if (type == "roundedRect") {
        shape.kind = ShapeKind::RoundedRect;
        // The presence of size is tested by hand because it goes through the optional reader;
        // otherwise a missing size would quietly become the fallback.
        if (!Has(s, "size")) Fail(Join(path, "size"), "missing required field");
        shape.size = OptionalVec2(s, path, "size", {});
        shape.radius = OptionalNumber(s, path, "radius", 0);
        shape.center = OptionalVec2(s, path, "center", {});
        // The factor turns degrees into radians, so 90 is stored as about 1.571.
        shape.rotation = OptionalNumber(s, path, "rotation", 0) * kDegToRad;
    } else if (type == "line") {
        shape.kind = ShapeKind::Line;
        shape.points = ReadPoints(s, path, 2);
        shape.width = RequiredNumber(s, path, "width");
    } else {
        Fail(Join(path, "type"),
             fmt::format("unknown shape type '{}' (polygon, circle, roundedRect, line)", type));
    }
    // Checked once after the branches, which covers the radius of both circle and roundedRect.
    // Zero passes.
    if (shape.radius < 0) Fail(Join(path, "radius"), "must not be negative");
    if (shape.width < 0) Fail(Join(path, "width"), "must not be negative");
    shape.fill = OptionalColor(s, path, "fill", shape.fill);
    // There are three cases: "none" stores a fully transparent colour, any other value is read as
    // a colour, and a missing field leaves the outline as RigShape sets it up, so that the
    // player's default outline can apply. "none" has to be caught before the colour reader gets
    // it.
    if (Has(s, "outline") && At(s, "outline") == "none")
        shape.outline = Color{0, 0, 0, 0};
    else if (Has(s, "outline"))
        shape.outline = OptionalColor(s, path, "outline", Color{});
    shape.outlineWidth = OptionalNumber(s, path, "outlineWidth", kRigDefaultOutlineWidth);
    if (Has(s, "highlight")) {
        std::string hPath = Join(path, "highlight");
        const Json& h = At(s, "highlight");
        ExpectObject(h, hPath, {"color", "offset", "scale"});
        // A missing field falls back to the value a fresh RigHighlight holds, so the file needs to
        // give only what differs.
        RigHighlight highlight;
        highlight.color = OptionalColor(h, hPath, "color", highlight.color);
        highlight.offset = OptionalVec2(h, hPath, "offset", highlight.offset);
        highlight.scale = OptionalNumber(h, hPath, "scale", highlight.scale);
        shape.highlight = highlight;
    }
    return shape;
}

// Reads one skin into a vector parallel to rig.slots, so the slots must be complete by now. Slot
// names in the file become positions in that vector.
SkinData ReadSkin(const Json& skinJson, const std::string& path, std::string name,
                  const RigData& rig) {
    ExpectMap(skinJson, path);
    SkinData skin;
    skin.name = std::move(name);
    // Every slot gets an entry, mentioned or not: with 3 slots and a skin that names only the
    // second, entries 0 and 2 stay empty. CheckShapeExists indexes this vector without a bounds
    // check, and the player refuses a rig whose sizes differ.
    skin.slots.resize(rig.slots.size());
    for (const auto& [slotName, entry] : skinJson.items()) {
        // An entry with a leading underscore is skipped before its name is looked up, so it
        // needn't match a slot. Shape names further down get no such treatment.
        if (!slotName.empty() && slotName.front() == '_') continue;
        std::string slotPath = Join(path, slotName);
        int slot = rig.FindSlot(slotName);
        if (slot < 0) Fail(slotPath, fmt::format("unknown slot '{}'", slotName));
        ExpectObject(entry, slotPath, {"shapes", "color"});
        SkinSlot& out = skin.slots[slot];
        if (Has(entry, "color"))
            out.color = ParseColor(At(entry, "color"), Join(slotPath, "color"));
        if (Has(entry, "shapes")) {
            std::string shapesPath = Join(slotPath, "shapes");
            const Json& shapes = At(entry, "shapes");
            ExpectMap(shapes, shapesPath);
            for (const auto& [shapeName, shapeJson] : shapes.items())
                out.shapes.push_back(ReadShape(shapeJson, Join(shapesPath, shapeName), shapeName));
        }
    }
    return skin;
}

// The "default" skin is always at index 0, even for a file with no skins, because the player
// starts with the front one. A file's own "default" replaces the placeholder instead of being
// added: skins "red" and "default" end up as default, red.
void ReadSkins(const Json& root, RigData& rig) {
    rig.skins.push_back(SkinData{"default", std::vector<SkinSlot>(rig.slots.size())});
    if (!Has(root, "skins")) return;
    const Json& skins = At(root, "skins");
    ExpectMap(skins, "skins");
    for (const auto& [name, skinJson] : skins.items()) {
        if (!name.empty() && name.front() == '_') continue;
        SkinData skin = ReadSkin(skinJson, Join("skins", name), name, rig);
        if (name == "default")
            rig.skins.front() = std::move(skin);
        else
            rig.skins.push_back(std::move(skin));
    }
}

// A shape name a slot or key refers to must exist in some skin: a typo would draw nothing.
void CheckShapeExists(const RigData& rig, int slot, const std::string& shapeName,
                      const std::string& path) {
    // An empty name means no shape and passes. One skin with the shape is enough; the others may
    // lack it.
    if (shapeName.empty()) return;
    for (const auto& skin : rig.skins)
        if (skin.slots[slot].FindShape(shapeName)) return;
    Fail(path,
         fmt::format("shape '{}' of slot '{}' is in no skin", shapeName, rig.slots[slot].name));
}

// ---- animations --------------------------------------------------------------------------

// Reads a key array; `readValue(key, keyPath)` reads the value of one key.
template <typename V, typename ReadValue>
std::vector<RigKey<V>> ReadKeys(const Json& keys, const std::string& path,
                                std::initializer_list<std::string_view> fields, bool eased,
                                float& lastTime, ReadValue readValue) {
    ExpectArray(keys, path);
    std::vector<RigKey<V>> out;
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string keyPath = Index(path, i);
        ExpectObject(keys[i], keyPath, fields);
        RigKey<V> key;
        key.time = RequiredNumber(keys[i], keyPath, "time");
        if (key.time < 0) Fail(Join(keyPath, "time"), "must not be negative");
        // Equal times are allowed: 0, 0.5, 0.5 passes, while 0.5, 0.2 fails.
        if (!out.empty() && key.time < out.back().time)
            Fail(Join(keyPath, "time"), fmt::format("keys out of order: time {} comes after {}",
                                                    key.time, out.back().time));
        key.value = readValue(keys[i], keyPath);
        // Visibility and shape names can't be blended, so their keys are read with `eased` false
        // and keep the ease RigKey starts with.
        if (eased) key.ease = OptionalEase(keys[i], keyPath, "ease", kRigDefaultEase);
        // `lastTime` is shared by all timelines of an animation, hence the maximum: a track ending
        // at 0.4 must not pull back a 0.9 from an earlier one.
        lastTime = std::max(lastTime, key.time);
        out.push_back(std::move(key));
    }
    return out;
}

BoneTimeline ReadBoneTimeline(const Json& j, const std::string& path, int bone, float& last) {
    ExpectObject(j, path, {"translate", "rotate", "scale"});
    BoneTimeline timeline;
    timeline.bone = bone;
    // Makes a reader whose missing axes take `fallback`, the neutral value of the track: 0 for
    // translate, 1 for scale. A scale key with only x = 2 reads as (2, 1). The inner lambda copies
    // `fallback`, because the outer call is over by the time keys are read.
    auto xy = [](float fallback) {
        return [fallback](const Json& k, const std::string& p) {
            return Vec2{OptionalNumber(k, p, "x", fallback), OptionalNumber(k, p, "y", fallback)};
        };
    };
    if (Has(j, "translate"))
        timeline.translate = ReadKeys<Vec2>(At(j, "translate"), Join(path, "translate"),
                                            {"time", "x", "y", "ease"}, true, last, xy(0));
    // The angle is required, since it is the only value a rotate key has.
    if (Has(j, "rotate"))
        timeline.rotate = ReadKeys<float>(
            At(j, "rotate"), Join(path, "rotate"), {"time", "angle", "ease"}, true, last,
            [](const Json& k, const std::string& p) { return RequiredNumber(k, p, "angle"); });
    if (Has(j, "scale"))
        timeline.scale = ReadKeys<Vec2>(At(j, "scale"), Join(path, "scale"),
                                        {"time", "x", "y", "ease"}, true, last, xy(1));
    return timeline;
}

// Reads up to three tracks for one slot. Each key must give its value, so a key with only a time
// fails instead of taking a default. The skins must already be in `rig`, because shape keys are
// checked against them.
SlotTimeline ReadSlotTimeline(const Json& j, const std::string& path, int slot, const RigData& rig,
                              float& last) {
    ExpectObject(j, path, {"color", "visible", "shape"});
    SlotTimeline timeline;
    timeline.slot = slot;
    if (Has(j, "color"))
        timeline.color =
            ReadKeys<Color>(At(j, "color"), Join(path, "color"), {"time", "color", "ease"}, true,
                            last, [](const Json& k, const std::string& p) {
                                if (!Has(k, "color"))
                                    Fail(Join(p, "color"), "missing required field");
                                return ParseColor(At(k, "color"), Join(p, "color"));
                            });
    if (Has(j, "visible"))
        timeline.visible =
            ReadKeys<bool>(At(j, "visible"), Join(path, "visible"), {"time", "visible"}, false,
                           last, [](const Json& k, const std::string& p) {
                               if (!Has(k, "visible"))
                                   Fail(Join(p, "visible"), "missing required field");
                               return OptionalBool(k, p, "visible", true);
                           });
    if (Has(j, "shape"))
        timeline.shape = ReadKeys<std::string>(
            At(j, "shape"), Join(path, "shape"), {"time", "shape"}, false, last,
            [&](const Json& k, const std::string& p) {
                if (!Has(k, "shape")) Fail(Join(p, "shape"), "missing required field");
                // An explicit null is stored as the empty name, which CheckShapeExists accepts.
                // Leaving the field out is an error, so showing no shape has to be deliberate.
                std::string name = At(k, "shape").is_null() ? "" : RequiredString(k, p, "shape");
                CheckShapeExists(rig, slot, name, Join(p, "shape"));
                return name;
            });
    return timeline;
}

// Reads timelines and events first and the duration last, because the duration's default and its
// check both need the latest time found in them.
AnimationData ReadAnimation(const Json& j, const std::string& path, std::string name,
                            const RigData& rig) {
    ExpectObject(j, path, {"duration", "bones", "slots", "events"});
    AnimationData animation;
    animation.name = std::move(name);
    float last = 0;
    if (Has(j, "bones")) {
        const Json& bones = At(j, "bones");
        ExpectMap(bones, Join(path, "bones"));
        for (const auto& [boneName, timeline] : bones.items()) {
            std::string tPath = Join(Join(path, "bones"), boneName);
            int bone = rig.FindBone(boneName);
            if (bone < 0) Fail(tPath, fmt::format("unknown bone '{}'", boneName));
            animation.bones.push_back(ReadBoneTimeline(timeline, tPath, bone, last));
        }
    }
    if (Has(j, "slots")) {
        const Json& slots = At(j, "slots");
        ExpectMap(slots, Join(path, "slots"));
        for (const auto& [slotName, timeline] : slots.items()) {
            std::string tPath = Join(Join(path, "slots"), slotName);
            int slot = rig.FindSlot(slotName);
            if (slot < 0) Fail(tPath, fmt::format("unknown slot '{}'", slotName));
            animation.slots.push_back(ReadSlotTimeline(timeline, tPath, slot, rig, last));
        }
    }
    if (Has(j, "events")) {
        std::string ePath = Join(path, "events");
        const Json& events = At(j, "events");
        ExpectArray(events, ePath);
        for (size_t i = 0; i < events.size(); ++i) {
            std::string p = Index(ePath, i);
            ExpectObject(events[i], p, {"time", "name"});
            RigEvent event{RequiredNumber(events[i], p, "time"),
                           RequiredString(events[i], p, "name")};
            if (event.time < 0) Fail(Join(p, "time"), "must not be negative");
            last = std::max(last, event.time);
            animation.events.push_back(std::move(event));
        }
        // Events may be listed in any order, unlike keys. The player walks them with a cursor and
        // needs ascending times; the stable sort keeps the file's order for events at the same
        // time.
        std::stable_sort(animation.events.begin(), animation.events.end(),
                         [](const RigEvent& x, const RigEvent& y) { return x.time < y.time; });
    }
    // With keys up to 0.5 and an event at 0.8, a missing duration becomes 0.8, and an explicit 0.6
    // fails below.
    animation.duration = OptionalNumber(j, path, "duration", last);
    // The player divides by the duration when looping, so zero must not get through. An animation
    // whose keys all sit at 0 therefore needs an explicit duration. The negated form refuses NaN
    // as well.
    if (!(animation.duration > 0)) Fail(Join(path, "duration"), "must be greater than 0");
    if (last > animation.duration)
        Fail(Join(path, "duration"), fmt::format("{} is shorter than the last key or event at {}",
                                                 animation.duration, last));
    return animation;
}

void ReadAnimations(const Json& root, RigData& rig) {
    if (!Has(root, "animations")) return;
    const Json& animations = At(root, "animations");
    ExpectMap(animations, "animations");
    for (const auto& [name, animation] : animations.items()) {
        // Skipped before it is read, so an underscored animation isn't validated either.
        if (!name.empty() && name.front() == '_') continue;
        rig.animations.push_back(ReadAnimation(animation, Join("animations", name), name, rig));
    }
}

// Both load functions report through here, which gives each failure its source name and one log
// entry. `rig` is left null, and that is what callers test.
RigLoadResult Failure(std::string_view sourceName, const std::string& message) {
    RigLoadResult result;
    result.error = fmt::format("{}: {}", sourceName, message);
    log::Error("{}", result.error);
    return result;
}

}  // namespace

RigLoadResult LoadRigFromText(std::string_view json, std::string_view sourceName) {
    Json root;
    if (auto error = ParseJsonText(json, root)) {
        std::string at = error->line > 0
                             ? fmt::format(" at line {}, column {}", error->line, error->column)
                             : std::string();
        std::string path = error->path.empty() ? std::string() : error->path + ": ";
        return Failure(sourceName,
                       fmt::format("{}{}: {}{}", error->malformed ? "malformed JSON" : "bad JSON",
                                   at, path, error->message));
    }
    // Filled through a mutable pointer and handed out as a pointer to const at the end, so nobody
    // else holds it while it changes.
    auto rig = std::make_shared<RigData>();
    rig->name = std::string(sourceName);
    try {
        ExpectObject(root, "", {"bones", "slots", "skins", "animations"});
        ReadBones(root, *rig);
        ReadSlots(root, *rig);
        ReadSkins(root, *rig);
        // The set-up shapes named by the slots can be checked only now that ReadSkins has filled
        // the skins.
        for (size_t i = 0; i < rig->slots.size(); ++i)
            CheckShapeExists(*rig, static_cast<int>(i), rig->slots[i].shape,
                             Join(Index("slots", i), "shape"));
        ReadAnimations(root, *rig);
    } catch (const RigJsonError& e) {
        return Failure(sourceName, e.what());
    } catch (const Json::exception& e) {
        // A shape the readers did not foresee; still a clean failure rather than a crash.
        return Failure(sourceName, e.what());
    }
    return {std::move(rig), {}};
}

// The file is opened in binary mode so the parser gets its bytes as they are, without line-end
// translation.
RigLoadResult LoadRigFromFile(const std::filesystem::path& file, std::string_view sourceName) {
    std::string name = sourceName.empty() ? file.string() : std::string(sourceName);
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failure(name, fmt::format("cannot open '{}'", file.string()));
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return Failure(name, "read error");
    return LoadRigFromText(text.str(), name);
}

}  // namespace engine
