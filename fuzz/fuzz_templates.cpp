// The template compiler and builder, with every engine component registered: a template either
// builds or is refused with its problems listed, and a refused one leaves nothing in the world.

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/register_all.h"
#include "engine/templates/template_library.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::ComponentRegistry* registry = [] {
        auto* r = new engine::ComponentRegistry();
        engine::RegisterAllComponents(*r);
        return r;
    }();
    engine::log::ScopedLogCapture quiet;
    const auto file = fuzz::WriteScratch("template.json", fuzz::AsText(data, size));
    engine::TemplateLibrary library(*registry, fuzz::ScratchDir() / "templates");
    library.SetFileOverride("Fuzz/Level", file);
    const bool clean = library.Check("Fuzz/Level").empty();
    engine::World world;
    world.SetTemplates(&library);
    engine::Object* built = world.Instantiate("Fuzz/Level");
    if (!clean && built) __builtin_trap();  // a template with errors is never built
    if (!built && !world.Objects().empty()) __builtin_trap();
    return 0;
}
