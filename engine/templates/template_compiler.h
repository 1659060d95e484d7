#pragma once
// Turns one template document into a Plan, collecting every problem instead of stopping at the
// first. Nested templates come ready-made from the caller (the library, which caches them and
// tracks include cycles).

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json_text/json_text.h"
#include "engine/templates/diagnostic.h"
#include "engine/templates/template_plan.h"

namespace engine {

class ComponentRegistry;

// Limits of one template: a file size no hand-made file comes near, JSON nesting well past the
// deepest scene's 15, and a count of objects (nested templates included) a little over twice the
// largest scene's (the home scene with the adventure page and its panels, about 630), so that a
// damaged or runaway file fails with a message instead of exhausting the stack or taking minutes
// over its first frames.
inline constexpr JsonTextLimits kTemplateTextLimits{size_t{1} << 20, 64};
inline constexpr size_t kMaxTemplateObjects = 1500;
inline constexpr int kMaxTemplateDepth = 32;  // objects inside one another

struct NestedTemplate {
    enum class Status { Ready, BadPath, Missing, Failed, Cycle };
    Status status = Status::Missing;
    const Plan* plan = nullptr;  // when Ready
    std::string detail;          // the file looked for, the include chain, or why the path is bad
};
using NestedLookup = std::function<NestedTemplate(std::string_view templatePath)>;

struct CompileResult {
    Plan plan;
    std::vector<Diagnostic> errors;  // the plan is only usable when this is empty
};

// `file` names the document in messages; `rootName` is the root's name when it gives none.
CompileResult CompileTemplate(const TemplateJson& document, const std::string& file,
                              std::string_view rootName, const ComponentRegistry& registry,
                              const NestedLookup& nested);

// Empty when `path` is a usable template path ("Pieces/Pin": names separated by '/', no '.' or
// '..' steps, no leading '/', no backslash); otherwise why not.
std::string CheckTemplatePath(std::string_view path);

}  // namespace engine
