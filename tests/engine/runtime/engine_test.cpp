// The headless engine: scenes driven frame by frame, virtual calendar, the store across runs.

#include "engine/runtime/engine.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/log.h"

namespace engine {
namespace {

// A fixed start for the virtual calendar, so no expectation depends on the machine's date. The
// dereference needs a literal that parses.
DateTime Noon() {
    return *ParseDateTime("2026-12-23T12:00:00+00:00");
}

// The folder name joins the process id and this object's address, so parallel test processes and
// two live instances get different folders. Declare it before any Engine that uses it: locals die
// in reverse order, so the engine is gone before the folder is removed.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("latch-engine-" + std::to_string(::getpid()) + "-" +
                std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

class Counter : public Behaviour {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(HeadlessEngine, DrivesAScenePerFrameAndSkipsCalendarTime) {
    Engine engine(EngineDef{.storeInMemory = true, .virtualNow = Noon()});
    engine.GetWorld().RegisterScene(
        "Test", [](World& w) { w.CreateObject("counter")->AddComponent<Counter>(); });
    engine.LoadScene("Test");
    engine.StepSeconds(1.0);
    // One second gives 60 updates, so StepSeconds runs frames of 1/60 s.
    EXPECT_EQ(engine.Find("counter")->GetComponent<Counter>()->updates, 60);
    engine.AdvanceCalendar(1900);
    // Exactly 1900 and not 1901: the second stepped above did not move the virtual calendar.
    EXPECT_EQ(SecondsBetween(Noon(), engine.Calendar().Now()), 1900);
    EXPECT_EQ(engine.GetWorld().GetServices().Get<CalendarClock>(), &engine.Calendar());
}

TEST(HeadlessEngine, StoreKeepsSavedValuesAcrossRuns) {
    TempDir dir;
    {
        // The inner scope destroys this engine before the next one opens the same folder; two live
        // engines on one store make the second constructor throw.
        Engine first(EngineDef{.dataDir = dir.path, .virtualNow = Noon()});
        first.Store().SetInt("Coins", 250);
        first.Store().Save();
    }
    Engine second(EngineDef{.dataDir = dir.path, .virtualNow = Noon()});
    EXPECT_EQ(second.Store().GetInt("Coins"), 250);
}

TEST(HeadlessEngine, CorruptStoreIsMovedAsideAndTheGameStartsOnDefaults) {
    TempDir dir;
    {
        // The stream closes at the end of its scope, so the bytes are on disk before the engine
        // opens the store.
        std::ofstream bad(dir.path / "settings.db", std::ios::binary);
        bad << "this is not a database, just some bytes that happen to be here";
    }
    log::ScopedLogCapture capture;
    Engine engine(EngineDef{.dataDir = dir.path, .virtualNow = Noon()});
    ASSERT_TRUE(engine.MovedAsideStore().has_value());
    EXPECT_TRUE(std::filesystem::exists(*engine.MovedAsideStore()));
    EXPECT_EQ(engine.Store().GetInt("Coins"), 0);
}

TEST(HeadlessEngine, SecondInstanceOnTheSameStoreIsRefused) {
    TempDir dir;
    Engine first(EngineDef{.dataDir = dir.path});
    log::ScopedLogCapture quiet;
    EXPECT_THROW(Engine(EngineDef{.dataDir = dir.path}), std::runtime_error);
}

}  // namespace
}  // namespace engine
