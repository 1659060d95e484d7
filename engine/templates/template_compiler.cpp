/*
 * Turns a parsed template document into a flat plan of objects and a list of problems. Reading
 * walks the JSON from the root down and puts objects into one shared node list behind their
 * parents; a placed template's ready plan is appended to that list and then changed by the
 * placement's own keys. Size and depth are judged after reading, and field values come last,
 * because a reference may name an object written later in the file. Problems are gathered instead
 * of ending the run, so one pass can report several. Template path spelling has its own check.
 */
#include "engine/templates/template_compiler.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/templates/component_registry.h"

namespace engine {
namespace {

using Json = TemplateJson;

// These lists only feed the unknown-key messages. What is accepted is decided by the branches in
// the read methods, so a new key has to be added in both places.
constexpr const char* kObjectKeys =
    "name, tag, layer, active, position, rotation, scale, components, children";
constexpr const char* kPlacementKeys =
    "template, name, tag, layer, active, position, rotation, scale, overrides, descendants";
// There is no name in this list: a descendant is found by its path, and ReadProperty does not take
// name, so renaming one ends as an unknown key.
constexpr const char* kDescendantKeys = "tag, layer, active, position, rotation, scale, overrides";
constexpr int kLayerCount = 32;

// Keys such as _note are skipped in objects, components, fields and overrides, so authors can
// leave remarks in JSON, which has no comment syntax.
bool IsComment(const std::string& key) {
    return !key.empty() && key[0] == '_';
}

bool IsFloat(const Json& v) {
    return IsTemplateFloat(v);
}

bool IsFloatList(const Json& v, size_t minCount, size_t maxCount) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (const auto& item : v)
        if (!IsFloat(item)) return false;
    return true;
}

std::string Expected(std::string_view what, const Json& got) {
    return fmt::format("expected {}, got {}", what, DescribeJson(got));
}

// An empty parent means the root, whose path is its bare name: an empty parent and level7 give
// level7, then level7 and Pins give level7/Pins.
std::string JoinPath(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : parent + "/" + std::string(name);
}

// Answers reference questions for one field: owner is the node that holds it and scope is the
// value stored with the field, both handed on to the plan's path lookup. It keeps only references
// to the plan and registry, so it must not outlive them.
class CheckContext : public FieldCheckContext {
  public:
    CheckContext(const Plan& plan, const ComponentRegistry& registry, int owner, int scope)
        : plan_(plan), registry_(registry), owner_(owner), scope_(scope) {}
    const ComponentRegistry& Registry() const override { return registry_; }
    std::string CheckReference(std::string_view path,
                               const std::function<bool(const Component&)>* accepts,
                               std::string_view typeLabel) const override {
        std::string why;
        auto target = plan_.ResolveReference(owner_, scope_, path, &why);
        if (!target) return fmt::format("dangling reference '{}': {}", path, why);
        if (!accepts) return {};
        // Nothing is built yet, so the type test runs on the prototype of each planned component's
        // type; one acceptable component on the target is enough.
        for (const auto& c : plan_.nodes[*target].components)
            if ((*accepts)(c.type->Prototype())) return {};
        return fmt::format("dangling reference '{}': object '{}' has no {} component", path,
                           plan_.nodes[*target].name, typeLabel);
    }

  private:
    const Plan& plan_;
    const ComponentRegistry& registry_;
    int owner_, scope_;
};

class Compiler {
  public:
    Compiler(const std::string& file, const ComponentRegistry& registry, const NestedLookup& nested)
        : file_(file), registry_(registry), nested_(nested) {}

    CompileResult Run(const Json& document, std::string_view rootName) {
        ReadNode(document, -1, "", std::string(rootName), "");
        if (!CheckSize()) return {Plan{}, std::move(errors_)};
        // Reading errors do not stop the field checks, so a misspelt key and a bad value are
        // reported together. The plan is empty when the document was not an object.
        if (!plan_.nodes.empty()) CheckFields();
        // The plan comes back even beside errors, so callers have to look at the error list before
        // using it.
        return {std::move(plan_), std::move(errors_)};
    }

  private:
    // Too many objects or too deep a tree, counting what placed templates bring.
    bool CheckSize() {
        if (tooManyObjects_) {
            Error(plan_.nodes.empty() ? std::string() : plan_.nodes[0].name, "",
                  fmt::format("more than the {} objects a template may hold (placed templates "
                              "included)",
                              kMaxTemplateObjects));
            return false;
        }
        // Parents come before their children, so one pass gives every depth.
        std::vector<int> depth(plan_.nodes.size(), 1);
        // The root has depth 1, its child 2 and a grandchild 3. The first node past the limit ends
        // the pass, so a deep branch gives one error instead of one per object.
        for (size_t i = 0; i < plan_.nodes.size(); ++i) {
            int parent = plan_.nodes[i].parent;
            if (parent >= 0) depth[i] = depth[parent] + 1;
            if (depth[i] > kMaxTemplateDepth) {
                Error(PathOf(static_cast<int>(i)), "",
                      fmt::format("objects nested deeper than {}", kMaxTemplateDepth));
                return false;
            }
        }
        return true;
    }

    // Climbs the parent links from the node to the root, putting each name in front: Pin2, then
    // Pins/Pin2, then level7/Pins/Pin2.
    std::string PathOf(int index) const {
        std::string path = plan_.nodes[index].name;
        for (int p = plan_.nodes[index].parent; p >= 0; p = plan_.nodes[p].parent)
            path = plan_.nodes[p].name + "/" + path;
        return path;
    }

    void Error(const std::string& path, std::string field, std::string message) {
        errors_.push_back(Diagnostic{file_, path, std::move(field), std::move(message)});
    }

    // Parents must be added before their children; CheckSize relies on it. The push can move the
    // node list in memory, so references into plan_.nodes must not be held across this call; pass
    // indices instead.
    int AddNode(int parent, std::string name) {
        PlanNode node;
        node.name = std::move(name);
        node.parent = parent;
        plan_.nodes.push_back(std::move(node));
        int index = static_cast<int>(plan_.nodes.size()) - 1;
        if (parent >= 0) plan_.nodes[parent].children.push_back(index);
        return index;
    }

    std::string ReadName(const Json& j, const std::string& parentPath, std::string fallback) {
        auto it = j.find("name");
        if (it == j.end()) return fallback;
        // A slash separates the steps of a path, so a name that held one could not be told from
        // two nested objects.
        if (it->is_string() && !it->get_ref<const std::string&>().empty() &&
            it->get_ref<const std::string&>().find('/') == std::string::npos)
            return it->get<std::string>();
        Error(JoinPath(parentPath, fallback), "name", Expected("a name without '/'", *it));
        return fallback;
    }

    // Reads a key shared by objects, placements and descendant overrides; false when `key` is
    // not one of them.
    bool ReadProperty(const std::string& key, const Json& v, int index, const std::string& path) {
        // True means the key was recognised, even when its value was refused; the caller then adds
        // no second, unknown-key error. A refused value leaves the node as it was, which for a
        // placement is what the nested template set.
        PlanNode& n = plan_.nodes[index];
        if (key == "tag") {
            if (v.is_string() && !v.get_ref<const std::string&>().empty())
                n.tag = v.get<std::string>();
            else
                Error(path, key, Expected("a tag name", v));
        } else if (key == "layer") {
            // A float such as 3.0 is refused, and so is an unsigned number too large for int64_t,
            // since it turns negative in the conversion and fails the lower bound. Layers run from
            // 0 to 31.
            if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < kLayerCount)
                n.layer = v.get<int>();
            else
                Error(path, key, Expected(fmt::format("a layer 0..{}", kLayerCount - 1), v));
        } else if (key == "active") {
            if (v.is_boolean())
                n.active = v.get<bool>();
            else
                Error(path, key, Expected("bool", v));
        } else if (key == "position") {
            // Two numbers set z to 0 on a placement as well, so [4, 5] replaces a nested position
            // of [1, 2, 3] with 4, 5, 0 and not 4, 5, 3.
            if (IsFloatList(v, 2, 3))
                n.position = {v[0].get<float>(), v[1].get<float>(),
                              v.size() > 2 ? v[2].get<float>() : 0.0f};
            else
                Error(path, key,
                      Expected(fmt::format("[x, y] or [x, y, z], each within +-{}",
                                           kTemplateNumberLimit),
                               v));
        } else if (key == "rotation") {
            if (IsFloat(v))
                n.rotation = v.get<float>();
            else
                Error(path, key,
                      Expected(fmt::format("degrees within +-{}", kTemplateNumberLimit), v));
        } else if (key == "scale") {
            if (IsFloat(v))
                n.scale = {v.get<float>(), v.get<float>()};
            else if (IsFloatList(v, 2, 2))
                n.scale = {v[0].get<float>(), v[1].get<float>()};
            else
                Error(path, key,
                      Expected(fmt::format("a number or [x, y] within +-{}", kTemplateNumberLimit),
                               v));
        } else {
            return false;
        }
        return true;
    }

    void ReadNode(const Json& j, int parent, const std::string& parentPath, std::string defaultName,
                  const std::string& where) {
        // Past the limit nothing more is read: a file of many large placements must not fill
        // memory before it is refused.
        if (tooManyObjects_ || plan_.nodes.size() >= kMaxTemplateObjects) {
            // The flag stays set, so the remaining calls in the callers' loops return at once, and
            // CheckSize turns it into one error.
            tooManyObjects_ = true;
            return;
        }
        if (!j.is_object()) {
            Error(parentPath, where, Expected("an object", j));
            return;
        }
        // Decided before any other key is read: with a template key the object follows the
        // placement rules, where components and children are unknown keys.
        if (j.contains("template")) {
            // A placed template keeps its own root's name unless this is our root.
            ReadPlacement(j, parent, parentPath, parent < 0 ? defaultName : std::string());
            return;
        }
        std::string name = ReadName(j, parentPath, std::move(defaultName));
        std::string path = JoinPath(parentPath, name);
        int index = AddNode(parent, name);
        for (const auto& [key, v] : j.items()) {
            if (key == "name" || IsComment(key) || ReadProperty(key, v, index, path)) continue;
            if (key == "components") {
                ReadComponents(v, index, path);
            } else if (key == "children") {
                if (!v.is_array()) {
                    Error(path, key, Expected("a list of objects", v));
                    continue;
                }
                // Unnamed children are all called Object. The index text serves as the field of
                // the error when an entry is not an object, since it has no name to show.
                for (size_t i = 0; i < v.size(); ++i)
                    ReadNode(v[i], index, path, "Object", fmt::format("children[{}]", i));
            } else {
                Error(path, key, fmt::format("unknown key (expected {})", kObjectKeys));
            }
        }
    }

    void ReadComponents(const Json& list, int index, const std::string& path) {
        if (!list.is_array()) {
            Error(path, "components", Expected("a list of components", list));
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& c = list[i];
            std::string where = fmt::format("components[{}]", i);
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                Error(path, where, Expected("{\"type\": name, \"fields\": {...}}", c));
                continue;
            }
            const std::string& typeName = c["type"].get_ref<const std::string&>();
            const ComponentType* type = registry_.Find(typeName);
            if (!type) {
                Error(path, where, fmt::format("unknown component type '{}'", typeName));
                continue;
            }
            // The component is filled here and joins the node after its fields. An unknown key, or
            // a fields value that is not an object, costs only that part, so the component still
            // counts for references and overrides.
            PlannedComponent planned{type, {}};
            for (const auto& [key, v] : c.items()) {
                if (key == "type" || IsComment(key)) continue;
                if (key != "fields") {
                    Error(path, where + "." + key, "unknown key (expected type, fields)");
                    continue;
                }
                if (!v.is_object()) {
                    Error(path, typeName, Expected("an object of fields", v));
                    continue;
                }
                for (const auto& [fieldName, value] : v.items())
                    SetField(planned, fieldName, value, path);
            }
            plan_.nodes[index].components.push_back(std::move(planned));
        }
    }

    // Records (or replaces) a field value written in this file at `path`.
    void SetField(PlannedComponent& component, const std::string& fieldName, const Json& value,
                  const std::string& path) {
        if (IsComment(fieldName)) return;
        const FieldSpec* spec = component.type->FindField(fieldName);
        if (!spec) {
            Error(path, component.type->Name() + "." + fieldName,
                  fmt::format("unknown field (fields of {}: {})", component.type->Name(),
                              component.type->FieldNames()));
            return;
        }
        // The whole entry is replaced, with its file, path and scope, so a later error points to
        // where the value in force was written. If a nested template has speed 3 and the placement
        // says 5, one speed entry of 5 remains, in the old position. Scope 0 goes with values
        // written in the file being compiled.
        PlannedField planned{spec, value, file_, path, 0};
        for (auto& f : component.fields)
            if (f.spec == spec) {
                f = std::move(planned);
                return;
            }
        component.fields.push_back(std::move(planned));
    }

    // `defaultName` empty: the object takes the name of the nested template's root.
    void ReadPlacement(const Json& j, int parent, const std::string& parentPath,
                       const std::string& defaultName) {
        const Json& t = j["template"];
        if (!t.is_string()) {
            std::string name =
                ReadName(j, parentPath, defaultName.empty() ? "Object" : defaultName);
            AddNode(parent, name);
            Error(JoinPath(parentPath, name), "template", Expected("a template path", t));
            return;
        }
        const std::string& nestedPath = t.get_ref<const std::string&>();
        NestedTemplate nested = nested_(nestedPath);
        if (nested.status != NestedTemplate::Status::Ready) {
            // Without a name the last step of the path serves: ui/Button gives Button. With no
            // slash rfind returns npos, and npos + 1 wraps to 0, so the whole path is used.
            std::string name = ReadName(
                j, parentPath,
                defaultName.empty() ? nestedPath.substr(nestedPath.rfind('/') + 1) : defaultName);
            std::string path = JoinPath(parentPath, name);
            AddNode(parent, name);  // keeps references to the placement from adding noise
            switch (nested.status) {
                case NestedTemplate::Status::BadPath:
                    Error(path, "template",
                          fmt::format("bad template path '{}': {}", nestedPath, nested.detail));
                    break;
                case NestedTemplate::Status::Missing:
                    Error(path, "template",
                          fmt::format("missing nested template '{}' (no file {})", nestedPath,
                                      nested.detail));
                    break;
                case NestedTemplate::Status::Cycle:
                    Error(path, "template",
                          fmt::format("template include cycle: {}", nested.detail));
                    break;
                default:
                    Error(path, "template",
                          fmt::format("nested template '{}' has errors", nestedPath));
            }
            return;
        }
        // Checked before appending, so a large plan is not brought in just to be refused. A total
        // equal to the limit is allowed.
        if (plan_.nodes.size() + nested.plan->nodes.size() > kMaxTemplateObjects) {
            tooManyObjects_ = true;
            return;
        }
        // Append returns the index of the nested root in plan_. The edits below go to the nodes in
        // plan_, not to the nested plan.
        int index = plan_.Append(*nested.plan, parent);
        std::string name =
            ReadName(j, parentPath, defaultName.empty() ? plan_.nodes[index].name : defaultName);
        plan_.nodes[index].name = name;
        std::string path = JoinPath(parentPath, name);
        for (const auto& [key, v] : j.items()) {
            if (key == "template" || key == "name" || IsComment(key) ||
                ReadProperty(key, v, index, path))
                continue;
            if (key == "overrides")
                ReadOverrides(v, index, path);
            else if (key == "descendants")
                ReadDescendants(v, index, path, nestedPath);
            else
                Error(path, key, fmt::format("unknown key (expected {})", kPlacementKeys));
        }
    }

    void ReadOverrides(const Json& overrides, int index, const std::string& path) {
        if (!overrides.is_object()) {
            Error(path, "overrides", Expected("{\"Type\": {\"field\": value}}", overrides));
            return;
        }
        for (const auto& [typeName, fields] : overrides.items()) {
            if (IsComment(typeName)) continue;
            // These pointers stay valid because SetField changes a component's fields and never
            // the node's component list.
            std::vector<PlannedComponent*> matches;
            for (auto& c : plan_.nodes[index].components)
                if (c.type->Name() == typeName) matches.push_back(&c);
            if (matches.size() != 1) {
                Error(path, "overrides." + typeName,
                      matches.empty()
                          ? std::string("no component of this type on the object")
                          : fmt::format("{} components of this type: ambiguous", matches.size()));
                continue;
            }
            if (!fields.is_object()) {
                Error(path, "overrides." + typeName, Expected("an object of fields", fields));
                continue;
            }
            for (const auto& [fieldName, value] : fields.items())
                SetField(*matches[0], fieldName, value, path);
        }
    }

    void ReadDescendants(const Json& descendants, int placed, const std::string& path,
                         const std::string& nestedPath) {
        if (!descendants.is_object()) {
            Error(path, "descendants", Expected("{\"Child/Path\": {...}}", descendants));
            return;
        }
        for (const auto& [descendantPath, entry] : descendants.items()) {
            if (IsComment(descendantPath)) continue;
            // An empty path names no child, and the placed root is changed by the placement's own
            // keys, so it is refused like a path that is not found.
            auto found = descendantPath.empty() ? std::nullopt
                                                : plan_.FindDescendant(placed, descendantPath);
            if (!found) {
                Error(
                    path, "descendants",
                    fmt::format("no descendant '{}' in template '{}'", descendantPath, nestedPath));
                continue;
            }
            std::string targetPath = path + "/" + descendantPath;
            if (!entry.is_object()) {
                Error(targetPath, "", Expected("an object of overrides", entry));
                continue;
            }
            for (const auto& [key, v] : entry.items()) {
                if (IsComment(key) || ReadProperty(key, v, *found, targetPath)) continue;
                if (key == "overrides")
                    ReadOverrides(v, *found, targetPath);
                else
                    Error(targetPath, key,
                          fmt::format("unknown key (expected {})", kDescendantKeys));
            }
        }
    }

    // Every field value, once the whole tree (and so every reference target) is known.
    void CheckFields() {
        // Fields brought by placed templates are checked here too, in the full tree. The
        // diagnostic uses the file and path stored with the field, so a nested value is reported
        // where it was written.
        for (size_t i = 0; i < plan_.nodes.size(); ++i)
            for (const auto& component : plan_.nodes[i].components)
                for (const auto& field : component.fields) {
                    CheckContext ctx(plan_, registry_, static_cast<int>(i), field.scope);
                    std::string error = field.spec->check(field.value, ctx);
                    if (!error.empty())
                        errors_.push_back(Diagnostic{
                            field.file, field.objectPath,
                            component.type->Name() + "." + field.spec->name, std::move(error)});
                }
    }

    const std::string& file_;
    const ComponentRegistry& registry_;
    const NestedLookup& nested_;
    Plan plan_;
    std::vector<Diagnostic> errors_;
    bool tooManyObjects_ = false;
};

}  // namespace

CompileResult CompileTemplate(const Json& document, const std::string& file,
                              std::string_view rootName, const ComponentRegistry& registry,
                              const NestedLookup& nested) {
    return Compiler(file, registry, nested).Run(document, rootName);
}

// Empty text means the path is acceptable. Only the spelling is judged; no file is looked up.
std::string CheckTemplatePath(std::string_view path) {
    if (path.empty()) return "empty path";
    if (path.find('\\') != std::string_view::npos) return "use '/' between names";
    if (path.starts_with('/')) return "paths start below the templates folder, without '/'";
    std::string_view rest = path;
    // Takes one step per turn: ui/Button gives ui, then Button, where no slash is left and the
    // loop ends. A trailing slash, as in ui/, leaves an empty last step and is refused. Only whole
    // steps are compared, so a name like a..b passes.
    while (true) {
        auto slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..")
            return "every step must be a name ('.', '..' and empty steps are not allowed)";
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
    return {};
}

}  // namespace engine
