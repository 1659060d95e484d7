#pragma once
// The engine as a program uses it: a World with the engine's systems, the settings store, the
// calendar clock and the template source, all wired together and registered as services.
//
// The same Engine runs the window build and the headless one. Headless is the default: no
// window, no audio device, and every clock virtual, so a test (or a tool) can drive a scene
// frame by frame and skip calendar time at will:
//
//   Engine engine(EngineDef{.storeInMemory = true});
//   engine.GetWorld().RegisterScene("Test", BuildTestScene);
//   engine.LoadScene("Test");
//   engine.StepFrames(60);                 // one second at 60 fps
//   engine.AdvanceCalendar(1900);          // the player was away for 1,900 s
//   engine.Store().GetInt("Heart");

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/store/settings_store.h"
#include "engine/time/calendar_clock.h"

namespace engine {

struct EngineDef {
    // Where the settings store lives; ignored with storeInMemory.
    std::filesystem::path dataDir;
    bool storeInMemory = false;
    // A virtual calendar starting at this date; none: the machine's clock and time zone.
    std::optional<DateTime> virtualNow;
    uint64_t randomSeed = 0x1a7c41a2d5ull;
    // Where templates, rigs and data files are read from.
    std::filesystem::path assetsDir;
};

// Default assets folder: $LATCHLANDS_ASSETS, else "assets" beside the executable's project.
std::filesystem::path DefaultAssetsDir();

class Engine {
  public:
    // Throws std::runtime_error naming the path when the settings store cannot be opened
    // (another instance holds it). A corrupt store is moved aside and the game starts fresh.
    explicit Engine(EngineDef def);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& GetWorld() { return *world_; }
    SettingsStore& Store() { return *store_; }
    CalendarClock& Calendar() { return *calendar_; }
    // Null unless the engine runs on a virtual calendar.
    VirtualCalendarClock* VirtualCalendar() { return virtualCalendar_; }
    const std::filesystem::path& AssetsDir() const { return def_.assetsDir; }
    // Set when the store file was unreadable and moved aside at start-up.
    const std::optional<std::filesystem::path>& MovedAsideStore() const { return movedAside_; }

    // Uses `templates` to build templates by path (not owned).
    void SetTemplates(TemplateSource* templates) { world_->SetTemplates(templates); }

    bool LoadScene(std::string_view name) { return world_->LoadScene(name); }

    // --- driving the frame loop ---
    void Step(double realSeconds) { world_->Step(realSeconds); }
    void StepFrames(int frames, double frameSeconds = 1.0 / 60.0);
    // Steps frames of `frameSeconds` until `realSeconds` of real time have passed.
    void StepSeconds(double realSeconds, double frameSeconds = 1.0 / 60.0);
    // Moves the virtual calendar; logs an error on a real calendar.
    void AdvanceCalendar(int64_t seconds);

    Object* Find(std::string_view name) const { return world_->FindObject(name); }

  private:
    EngineDef def_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<CalendarClock> calendar_;
    VirtualCalendarClock* virtualCalendar_ = nullptr;
    std::optional<std::filesystem::path> movedAside_;
    std::unique_ptr<World> world_;
};

}  // namespace engine
