#pragma once
// Turns one template document into a Plan, collecting every problem instead of stopping at the
// first. Nested templates come ready-made from the caller (the library, which caches them and
// tracks include cycles).

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/templates/diagnostic.h"
#include "engine/templates/template_plan.h"

namespace engine {

class ComponentRegistry;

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
