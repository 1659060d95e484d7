#pragma once
// A template checked and flattened into the list of objects it will make, nested templates and
// overrides already applied. Node 0 is the root; parents come before their children.
//
// Reference paths (fields of type Handle<...>) name objects of the same template:
//   "Hero/Sensor"  from the template's root (a leading "/" is allowed; "/" alone is the root)
//   "./Sensor"     from the object holding the component; "." is that object itself
//   "../Door"      from its parent; ".." may repeat, but never above the whole template's root
// Inside a nested template, rooted paths start at the nested template's root, so a piece is
// authored on its own; paths written in a placement's overrides start at the root of the
// template holding the placement. Each step takes the first child with that name.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/templates/diagnostic.h"

namespace engine {

class ComponentType;
struct FieldSpec;

struct PlannedField {
    const FieldSpec* spec = nullptr;
    TemplateJson value;
    std::string file;        // where the value was written, for messages
    std::string objectPath;  // the object's path in that file
    int scope = 0;           // the node rooted reference paths start from
};

struct PlannedComponent {
    const ComponentType* type = nullptr;
    std::vector<PlannedField> fields;
};

struct PlanNode {
    std::string name = "Object";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    int parent = -1;
    std::vector<int> children;
    std::vector<PlannedComponent> components;
};

struct Plan {
    std::vector<PlanNode> nodes;

    // The node a reference path names (see above); none with a reason in `error`.
    std::optional<int> ResolveReference(int owner, int scope, std::string_view path,
                                        std::string* error) const;
    // The descendant of `from` at "a/b" (names only); none when there is no such object.
    std::optional<int> FindDescendant(int from, std::string_view path) const;
    // Appends `other` with its root under `parent` (or as node 0 when the plan is empty);
    // returns the index of its root.
    int Append(const Plan& other, int parent);
};

}  // namespace engine
