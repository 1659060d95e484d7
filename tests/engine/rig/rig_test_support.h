#pragma once
// Shared by the rig tests: the checked-in test rig and a recorder of player callbacks.

#include <memory>
#include <string>
#include <vector>

#include "engine/rig/rig_library.h"
#include "engine/rig/rig_player.h"

namespace engine::test {

// assets/rigs/test/stick.json: bones root > body > arm; slots body, head, crest, hand;
// animations "idle" (loop, 1 s, events stepL 0.25, stepR 0.75) and "attack" (0.5 s, events
// windup 0.1, hit 0.3, end 0.5); skins default, skin1, skin2.
inline std::shared_ptr<const RigData> StickRig() {
    static RigLibrary library(std::string(LATCH_SOURCE_DIR) + "/assets");
    return library.Get("rigs/test/stick");
}

// Records every callback as "start:x", "event:x" or "complete:x".
struct CallbackLog {
    std::vector<std::string> lines;

    void Attach(RigPlayer& player) {
        player.onStart = [this](std::string_view n) { lines.push_back("start:" + std::string(n)); };
        player.onEvent = [this](std::string_view n) { lines.push_back("event:" + std::string(n)); };
        player.onComplete = [this](std::string_view n) {
            lines.push_back("complete:" + std::string(n));
        };
    }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

}  // namespace engine::test
