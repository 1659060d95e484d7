// The rig loader: any text either loads or fails with a message, never a crash.

#include "engine/rig/rig_loader.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::RigLoadResult result = engine::LoadRigFromText(fuzz::AsText(data, size), "fuzz.json");
    if (!result.rig && result.error.empty()) __builtin_trap();  // a failure always says why
    return 0;
}
