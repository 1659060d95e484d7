// The settings store. The first byte picks what the rest is:
//   even: a list of changes (set an int, set a text, delete a key, delete all, save), applied to
//         a fresh store, saved, and compared with what a reopened store reads;
//   odd:  the bytes of a store file, opened as a player's damaged file would be; what opens
//         must then save and read back like any store.

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "fuzz/fuzz_input.h"

namespace {

using Value = engine::SettingsStore::Value;
using Expected = std::map<std::string, Value>;

void Check(const engine::SettingsStore& store, const Expected& expected) {
    for (const auto& [key, value] : expected) {
        if (!store.HasKey(key)) __builtin_trap();
        if (const int32_t* n = std::get_if<int32_t>(&value)) {
            if (store.GetInt(key, *n ^ 1) != *n) __builtin_trap();
        } else if (store.GetString(key) != std::get<std::string>(value)) {
            __builtin_trap();
        }
    }
}

// Reads a small key: keys repeat often, so changes meet earlier ones.
std::string Key(std::string_view& in) {
    if (in.empty()) return "k";
    const size_t n = static_cast<unsigned char>(in[0]) % 4;
    in.remove_prefix(1);
    std::string key = "k";
    key.append(in.substr(0, std::min(n, in.size())));
    in.remove_prefix(std::min(n, in.size()));
    return key;
}

void RunChanges(std::string_view in, const std::filesystem::path& path) {
    Expected expected;
    {
        auto opened = engine::SettingsStore::Open(path);
        if (!opened) __builtin_trap();  // a fresh file always opens
        engine::SettingsStore& store = *opened.store;
        while (!in.empty()) {
            const unsigned op = static_cast<unsigned char>(in[0]) % 6;
            in.remove_prefix(1);
            std::string key = Key(in);
            if (op == 0 || op == 1) {
                int32_t v = 0;
                for (size_t i = 0; i < 4 && !in.empty(); ++i, in.remove_prefix(1))
                    v = static_cast<int32_t>(static_cast<uint32_t>(v) << 8 |
                                             static_cast<unsigned char>(in[0]));
                store.SetInt(key, v);
                expected[key] = v;
            } else if (op == 2) {
                const size_t n = in.empty() ? 0 : static_cast<unsigned char>(in[0]) % 16;
                if (!in.empty()) in.remove_prefix(1);
                std::string text(in.substr(0, n));
                in.remove_prefix(std::min(n, in.size()));
                store.SetString(key, text);
                expected[key] = text;
            } else if (op == 3) {
                store.DeleteKey(key);
                expected.erase(key);
            } else if (op == 4) {
                if (!store.Save()) __builtin_trap();
            } else {
                store.DeleteAll();
                expected.clear();
            }
        }
        Check(store, expected);
        if (!store.Save()) __builtin_trap();
    }
    auto reopened = engine::SettingsStore::Open(path);
    if (!reopened || reopened.movedAside) __builtin_trap();  // our own file reads back
    Check(*reopened.store, expected);
}

void RunFile(std::string_view bytes, const std::filesystem::path& path) {
    fuzz::WriteScratch("settings.db", bytes);
    {
        auto opened = engine::SettingsStore::Open(path);
        if (!opened) return;  // refused with a message: fine
        opened.store->SetInt("CurrentLevel", 7);
        opened.store->SetString("LastTimePlay", "later");
        if (!opened.store->Save()) return;
    }
    auto reopened = engine::SettingsStore::Open(path);
    if (!reopened || reopened.movedAside) __builtin_trap();  // a save we reported must load
    if (reopened.store->GetInt("CurrentLevel") != 7) __builtin_trap();
    if (reopened.store->GetString("LastTimePlay") != "later") __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::log::ScopedLogCapture quiet;
    const auto dir = fuzz::ScratchDir();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(entry.path(), ec);
    const auto path = dir / "settings.db";
    std::string_view in = fuzz::AsText(data, size);
    if (in.empty()) return 0;
    const bool file = static_cast<unsigned char>(in[0]) % 2 == 1;
    in.remove_prefix(1);
    if (file)
        RunFile(in, path);
    else
        RunChanges(in, path);
    return 0;
}
