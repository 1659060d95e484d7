/*
 * Turns template paths into live object trees. A path is mapped to a file, the file is parsed and
 * compiled into a flat plan, and the plan is cached together with its errors. Compiling recurses:
 * the compiler asks back for each placed template, which is compiled through the same cache while
 * a stack of paths under way exposes include cycles. Building replays a finished plan into a world
 * in two passes, first objects and plain fields, then references, because a reference may point at
 * an object that comes later in the plan.
 */
#include "engine/templates/template_library.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/json_text/json_text.h"
#include "engine/log/log.h"
#include "engine/templates/component_registry.h"

namespace engine {
namespace {

// Handed to a field's apply function so it can turn a path into an object. It holds references to
// Build's locals, so it must not outlive the apply call it is made for.
class ApplyContext : public FieldApplyContext {
  public:
    ApplyContext(const ComponentRegistry& registry, const Plan& plan,
                 const std::vector<Object*>& objects, int owner, int scope)
        : registry_(registry), plan_(plan), objects_(objects), owner_(owner), scope_(scope) {}
    const ComponentRegistry& Registry() const override { return registry_; }
    Object* Resolve(std::string_view path) const override {
        // The plan yields a node index, and the objects list runs parallel to the nodes. The
        // result is null for a path that does not resolve and also for a node not created yet,
        // which is why Build applies reference fields in a second pass.
        auto index = plan_.ResolveReference(owner_, scope_, path, nullptr);
        return index ? objects_[*index] : nullptr;
    }

  private:
    const ComponentRegistry& registry_;
    const Plan& plan_;
    const std::vector<Object*>& objects_;
    int owner_, scope_;
};

}  // namespace

TemplateLibrary::TemplateLibrary(const ComponentRegistry& registry, std::filesystem::path directory)
    : TemplateLibrary(registry, {TemplateRoot{"", std::move(directory)}}) {}

TemplateLibrary::TemplateLibrary(const ComponentRegistry& registry, std::vector<TemplateRoot> roots)
    : registry_(registry), roots_(std::move(roots)) {
    // Directory() reads the first root unconditionally, so an empty list is refused here.
    if (roots_.empty()) throw std::invalid_argument("a template library needs a root folder");
}

void TemplateLibrary::SetFileOverride(std::string path, std::filesystem::path file) {
    // A plan or error cached from the former file must go, or Compile would keep returning it.
    // This comes before the next line because that one moves `path` away.
    cache_.erase(path);
    overrides_[std::move(path)] = std::move(file);
}

namespace {

// The part of `path` under `root`'s prefix, or nothing when the root does not mount it.
std::optional<std::string_view> UnderRoot(const TemplateRoot& root, std::string_view path) {
    if (root.prefix.empty()) return path;
    // The character after the prefix must be a slash, so the prefix "Fixtures" mounts
    // "Fixtures/lava" as "lava" but not "FixturesOld/lava". The size test comes first and keeps
    // the index in range.
    if (path.size() <= root.prefix.size() || !path.starts_with(root.prefix) ||
        path[root.prefix.size()] != '/')
        return std::nullopt;
    return path.substr(root.prefix.size() + 1);
}

}  // namespace

std::filesystem::path TemplateLibrary::FileOf(std::string_view path) const {
    if (auto it = overrides_.find(path); it != overrides_.end()) return it->second;
    std::optional<std::filesystem::path> first;
    for (const TemplateRoot& root : roots_) {
        auto rest = UnderRoot(root, path);
        if (!rest) continue;
        std::filesystem::path file = root.directory / (std::string(*rest) + ".json");
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
        // Remembered in case no root holds the file, so that messages can name a concrete place to
        // look.
        if (!first) first = std::move(file);
    }
    return first.value_or(std::filesystem::path());
}

bool TemplateLibrary::Exists(std::string_view path) const {
    if (!CheckTemplatePath(path).empty()) return false;
    // A template whose file has been read counts as existing without touching the disk, even if
    // the file has been removed since. The fileRead test matters because failed lookups are cached
    // too.
    if (auto it = cache_.find(path); it != cache_.end() && it->second.fileRead) return true;
    std::error_code ec;
    return std::filesystem::is_regular_file(FileOf(path), ec);
}

std::vector<std::string> TemplateLibrary::List() const {
    std::vector<std::string> out;
    for (const TemplateRoot& root : roots_) {
        std::error_code ec;
        // A root whose folder is absent contributes nothing and is not treated as an error.
        if (!std::filesystem::is_directory(root.directory, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(root.directory, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            // With the prefix "Fixtures", the file sub/lava.json becomes "Fixtures/sub/lava". The
            // generic form uses forward slashes on each platform, as template paths do.
            std::string relative = std::filesystem::relative(it->path(), root.directory)
                                       .replace_extension()
                                       .generic_string();
            out.push_back(root.prefix.empty() ? std::move(relative) : root.prefix + "/" + relative);
        }
        if (ec)
            log::Error("listing templates under {} failed: {}", root.directory.string(),
                       ec.message());
    }
    // Two roots can supply the same path. Sorting brings the duplicates together, which
    // std::unique relies on.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

const std::vector<Diagnostic>& TemplateLibrary::Check(std::string_view path) {
    // The returned reference points into the cache entry, so it is valid until ClearCache or an
    // override for this path removes that entry.
    return Compile(path).errors;
}

// The compiler's callback for a placed template. It runs while Compile is working on the including
// template, so compilingEntries_ is not empty here.
NestedTemplate TemplateLibrary::Nested(std::string_view path) {
    NestedTemplate out;
    if (std::string why = CheckTemplatePath(path); !why.empty()) {
        out.status = NestedTemplate::Status::BadPath;
        out.detail = why;
        return out;
    }
    // Must come before Compile: a template under way already has a cache entry, still not ok, and
    // would be reported as failed instead of as a cycle. The detail starts at the repeated path,
    // so with A, B, C under way a request for B gives "B -> C -> B".
    if (auto it = std::find(compiling_.begin(), compiling_.end(), path); it != compiling_.end()) {
        out.status = NestedTemplate::Status::Cycle;
        for (; it != compiling_.end(); ++it) out.detail += *it + " -> ";
        out.detail += std::string(path);
        return out;
    }
    // Checked ahead of Compile so that a missing nested file gets its own status and leaves no
    // failed entry in the cache.
    if (!Exists(path)) {
        out.status = NestedTemplate::Status::Missing;
        std::filesystem::path file = FileOf(path);
        out.detail = file.empty() ? fmt::format("no template folder is mounted at '{}'", path)
                                  : file.string();
        return out;
    }
    Entry& entry = Compile(path);
    // The nested Compile has popped its own entry by now, so back() is again the template that
    // contains this placement. LogErrors follows these names to reach the underlying problems.
    if (!entry.ok) compilingEntries_.back()->failedNested.push_back(std::string(path));
    out.status = entry.ok ? NestedTemplate::Status::Ready : NestedTemplate::Status::Failed;
    out.plan = entry.ok ? entry.plan.get() : nullptr;
    return out;
}

// Returns the cached entry, good or failed, or makes it. Failures are kept as well, so a corrected
// file is read again after ClearCache or a new override.
TemplateLibrary::Entry& TemplateLibrary::Compile(std::string_view path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    // The reference stays valid while nested templates add their own entries, because inserting
    // into a std::map does not move existing elements.
    Entry& entry = cache_[std::string(path)];
    std::string file = FileOf(path).string();
    auto fail = [&](std::string message) -> Entry& {
        entry.errors.push_back(Diagnostic{file, "", "", std::move(message)});
        entry.compiling = false;
        return entry;
    };
    if (std::string why = CheckTemplatePath(path); !why.empty())
        return fail(fmt::format("bad template path '{}': {}", path, why));
    if (file.empty()) return fail(fmt::format("no template folder is mounted at '{}'", path));
    std::ifstream in(FileOf(path), std::ios::binary);
    if (!in) return fail("cannot open the template file");
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return fail("reading the template file failed");
    std::string content = text.str();
    entry.fileRead = true;

    TemplateJson document;
    if (auto error = ParseJsonText(content, document, kTemplateTextLimits)) {
        entry.errors.push_back(Diagnostic{
            file, "", error->path, (error->malformed ? "malformed JSON: " : "") + error->message,
            error->line, error->column});
        entry.compiling = false;
        return entry;
    }

    // Both stacks are pushed and popped together around CompileTemplate, since Nested reads them
    // through the callback.
    compiling_.push_back(std::string(path));
    compilingEntries_.push_back(&entry);
    // For "Pieces/Pin" this gives "Pin". Without a slash, rfind returns npos, adding 1 wraps to 0
    // and the whole path is used.
    std::string_view rootName = path.substr(path.rfind('/') + 1);
    CompileResult result = CompileTemplate(document, file, rootName, registry_,
                                           [this](std::string_view p) { return Nested(p); });
    compiling_.pop_back();
    compilingEntries_.pop_back();
    entry.plan = std::make_shared<const Plan>(std::move(result.plan));
    entry.errors = std::move(result.errors);
    // The plan is stored even when there are errors, so users must look at ok before using it.
    entry.ok = entry.errors.empty();
    entry.compiling = false;
    return entry;
}

// The template's own errors, then those of the placed templates that made it fail.
void TemplateLibrary::LogErrors(const std::string& path, std::vector<std::string>& logged) const {
    // A template placed in several spots, or by several failed templates, is logged once.
    if (std::find(logged.begin(), logged.end(), path) != logged.end()) return;
    logged.push_back(path);
    auto it = cache_.find(path);
    if (it == cache_.end()) return;
    for (const Diagnostic& d : it->second.errors) log::Error("{}", d.Text());
    for (const std::string& nested : it->second.failedNested) LogErrors(nested, logged);
}

Object* TemplateLibrary::Build(World& world, std::string_view path, Object* parent) {
    const Entry& entry = Compile(path);
    if (!entry.ok) {
        std::vector<std::string> logged;
        LogErrors(std::string(path), logged);
        log::Error("template '{}' not built: {} error(s)", path, entry.errors.size());
        return nullptr;
    }
    // Shares ownership of the plan, so it survives if the cache is cleared while components are
    // being created.
    std::shared_ptr<const Plan> held = entry.plan;
    const Plan& plan = *held;
    World::SpawnBatch batch(world);
    std::vector<Object*> objects(plan.nodes.size(), nullptr);
    // Kept per node: OnAttached may add further components, so indices into Components() drift.
    std::vector<std::vector<Component*>> made(plan.nodes.size());
    // Declared outside the try block so that the handler can name the object being worked on.
    size_t current = 0;
    try {
        for (current = 0; current < plan.nodes.size(); ++current) {
            const PlanNode& n = plan.nodes[current];
            // Parents precede their children in the plan, so objects[n.parent] is already filled
            // in. The root, with parent -1, goes under the caller's parent.
            Object* o = world.CreateObject(n.name, n.parent < 0 ? parent : objects[n.parent]);
            objects[current] = o;
            o->SetTag(n.tag);
            o->SetLayer(n.layer);
            o->GetTransform().SetLocalPosition(n.position);
            o->GetTransform().SetLocalRotation(n.rotation);
            o->GetTransform().SetLocalScale(n.scale);
            if (!n.active) o->SetActive(false);
            for (const PlannedComponent& c : n.components) {
                Component* component = o->AddComponent(c.type->Create(), c.type->Name());
                // Pushed in plan order, so made[i][k] is the component for planned component k of
                // node i, which the second pass depends on.
                made[current].push_back(component);
                for (const PlannedField& f : c.fields)
                    if (!f.spec->reference)
                        f.spec->apply(*component, f.value,
                                      ApplyContext(registry_, plan, objects,
                                                   static_cast<int>(current), f.scope));
            }
        }
        // References last: every target exists now.
        for (current = 0; current < plan.nodes.size(); ++current) {
            const auto& components = made[current];
            const auto& planned = plan.nodes[current].components;
            for (size_t k = 0; k < planned.size(); ++k)
                for (const PlannedField& f : planned[k].fields)
                    if (f.spec->reference)
                        f.spec->apply(*components[k], f.value,
                                      ApplyContext(registry_, plan, objects,
                                                   static_cast<int>(current), f.scope));
        }
    } catch (const std::exception& e) {
        log::Error("building template '{}' failed at object '{}': {}", path,
                   current < plan.nodes.size() ? plan.nodes[current].name : std::string("?"),
                   e.what());
        // Still inside the batch: nothing has woken, so this runs no behaviour callbacks.
        if (objects[0]) world.DestroyImmediate(*objects[0]);
        return nullptr;
    }
    // Node 0 is the template's root.
    return objects[0];
}

}  // namespace engine
