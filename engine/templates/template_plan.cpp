/*
 * Walks and merges flattened templates, in which objects are indices into one node list. Path
 * lookups go one name at a time through the parent and child indices, and appending a plan shifts
 * its indices so that they hold in the combined list.
 */
#include "engine/templates/template_plan.h"

#include <fmt/format.h>

namespace engine {
namespace {

// Empty parts are kept: "a//b" gives "a", "" and "b", and an empty path gives one empty part.
// ResolveReference relies on this to reject doubled or trailing slashes.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (true) {
        auto slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return parts;
}

}  // namespace

std::optional<int> Plan::ResolveReference(int owner, int scope, std::string_view path,
                                          std::string* error) const {
    auto fail = [&](std::string why) -> std::optional<int> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (path.empty()) return fail("empty path (use null for no reference)");
    int current;
    std::string_view rest;
    // Only a whole "." or ".." step makes a path relative, so a name such as "..x" is looked up
    // from the scope node.
    if (path == "." || path == ".." || path.starts_with("./") || path.starts_with("../")) {
        current = owner;
        rest = path;
    } else {
        current = scope;
        rest = path.starts_with('/') ? path.substr(1) : path;
        if (rest.empty()) return current;
    }
    std::string walked;
    for (std::string_view part : Split(rest)) {
        if (part.empty()) return fail("empty name in the path");
        if (part == ".") continue;
        if (part == "..") {
            if (nodes[current].parent < 0) return fail("'..' goes above the template's root");
            current = nodes[current].parent;
        } else {
            int found = -1;
            for (int child : nodes[current].children)
                if (nodes[child].name == part) {
                    found = child;
                    break;
                }
            if (found < 0)
                return fail(fmt::format("no object '{}' under '{}'", part, nodes[current].name));
            current = found;
        }
    }
    return current;
}

// Here "." and ".." have no special meaning and are compared as ordinary names.
std::optional<int> Plan::FindDescendant(int from, std::string_view path) const {
    int current = from;
    for (std::string_view part : Split(path)) {
        int found = -1;
        for (int child : nodes[current].children)
            if (nodes[child].name == part) {
                found = child;
                break;
            }
        if (found < 0) return std::nullopt;
        current = found;
    }
    return current;
}

int Plan::Append(const Plan& other, int parent) {
    int offset = static_cast<int>(nodes.size());
    for (const PlanNode& n : other.nodes) {
        PlanNode copy = n;
        // Appending to a plan of 3 nodes gives offset 3: the other root lands at index 3 under
        // `parent`, and a node whose parent was 1 now has parent 4.
        copy.parent = n.parent < 0 ? parent : n.parent + offset;
        for (int& c : copy.children) c += offset;
        // Scopes are node indices too. Shifting them keeps rooted paths starting at the nested
        // template's own root.
        for (auto& component : copy.components)
            for (auto& field : component.fields) field.scope += offset;
        nodes.push_back(std::move(copy));
    }
    if (parent >= 0) nodes[parent].children.push_back(offset);
    return offset;
}

}  // namespace engine
