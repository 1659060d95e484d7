// Cost of the settings store on its two hot paths: a group of writes followed by a durable
// save (one fsync), and reads from the in-memory copy.

#include "engine/store/settings_store.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A store file in a fresh temporary folder, removed afterwards. The folder decides what an
// fsync costs: set TMPDIR to measure on the device the game really writes to.
class TempStore {
  public:
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "latch-bench-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) return;
        dir_ = pattern;
        auto opened = engine::SettingsStore::Open(dir_ / "settings.db");
        store_ = std::move(opened.store);
    }
    ~TempStore() {
        store_.reset();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    engine::SettingsStore* Get() const { return store_.get(); }

  private:
    fs::path dir_;
    std::unique_ptr<engine::SettingsStore> store_;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("Key" + std::to_string(i));
    return keys;
}

void BM_SetTenIntsAndSave(benchmark::State& state) {
    TempStore temp;
    engine::SettingsStore* store = temp.Get();
    if (store == nullptr) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    const std::vector<std::string> keys = Keys(10);
    int32_t value = 0;
    for (auto _ : state) {
        for (const std::string& key : keys) store->SetInt(key, ++value);
        if (!store->Save()) {
            state.SkipWithError("save failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_SetTenIntsAndSave)->Unit(benchmark::kMicrosecond);

void BM_ReadThousandInts(benchmark::State& state) {
    TempStore temp;
    engine::SettingsStore* store = temp.Get();
    if (store == nullptr) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    const std::vector<std::string> keys = Keys(1000);
    for (int i = 0; i < 1000; ++i) store->SetInt(keys[i], i);
    store->Save();
    for (auto _ : state) {
        int64_t sum = 0;
        for (const std::string& key : keys) sum += store->GetInt(key);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ReadThousandInts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
