/*
 * Builds the calendar, the settings store and the World in that order, then drives the World one
 * frame at a time. The order matters: the store opened from disk is given the calendar's raw
 * pointer, and the World's services receive raw pointers to both. Failing to create the data
 * folder or open the store throws out of the constructor, before a World exists.
 */
#include "engine/runtime/engine.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/log/log.h"

namespace engine {

std::filesystem::path DefaultAssetsDir() {
    // A variable that is set but empty counts as unset, so the fallback below applies.
    if (const char* env = std::getenv("LATCHLANDS_ASSETS"); env && *env) return env;
#ifdef LATCH_SOURCE_DIR
    return std::filesystem::path(LATCH_SOURCE_DIR) / "assets";
#else
    return "assets";
#endif
}

Engine::Engine(EngineDef def) : def_(std::move(def)) {
    if (def_.assetsDir.empty()) def_.assetsDir = DefaultAssetsDir();
    if (def_.virtualNow) {
        auto clock = std::make_unique<VirtualCalendarClock>(*def_.virtualNow);
        // A non-owning alias, kept because calendar_ holds only the base type. It stays null with
        // the system clock, which is how AdvanceCalendar tells the two apart.
        virtualCalendar_ = clock.get();
        calendar_ = std::move(clock);
    } else {
        calendar_ = std::make_unique<SystemCalendarClock>();
    }
    if (def_.storeInMemory) {
        store_ = SettingsStore::OpenInMemory();
    } else {
        // A first launch (or a new --data-dir) starts with no folder yet.
        std::error_code ec;
        std::filesystem::create_directories(def_.dataDir, ec);
        if (ec)
            throw std::runtime_error("cannot create the data folder " + def_.dataDir.string() +
                                     ": " + ec.message());
        SettingsStoreDef storeDef;
        storeDef.path = def_.dataDir / "settings.db";
        storeDef.clock = calendar_.get();
        auto opened = SettingsStore::Open(storeDef);
        if (!opened) throw std::runtime_error(opened.error);
        movedAside_ = opened.movedAside;
        store_ = std::move(opened.store);
    }
    world_ = std::make_unique<World>();
    world_->Rng().Seed(def_.randomSeed);
    world_->GetServices().Set<SettingsStore>(store_.get());
    world_->GetServices().Set<CalendarClock>(calendar_.get());
}

Engine::~Engine() {
    // Objects may write to the store while they are torn down; the store goes last.
    world_.reset();
}

void Engine::StepFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) world_->Step(frameSeconds);
}

void Engine::StepSeconds(double realSeconds, double frameSeconds) {
    // The 1e-9 absorbs rounding: sixty steps of 1/60 can sum to just under 1.0, and without it a
    // 61st frame would run.
    double target = world_->Clock().RealtimeSinceStartup() + realSeconds - 1e-9;
    while (world_->Clock().RealtimeSinceStartup() < target) world_->Step(frameSeconds);
}

void Engine::AdvanceCalendar(int64_t seconds) {
    if (!virtualCalendar_) {
        log::Error(
            "AdvanceCalendar({}) needs a virtual calendar; this engine uses the system clock",
            seconds);
        return;
    }
    virtualCalendar_->AdvanceSeconds(seconds);
}

}  // namespace engine
