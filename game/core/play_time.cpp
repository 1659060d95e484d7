/*
 * Keeps a play-time total in the settings store as two values, a minute count and the text of the
 * current start. The start text is also the open/closed flag: an empty one yields no minutes, so
 * closing twice adds nothing the second time. Both modes share the code and differ only in the
 * keys passed in.
 */
#include "game/core/play_time.h"

#include "engine/store/settings_store.h"
#include "engine/time/stored_date.h"
#include "game/core/key_save.h"

namespace game {
namespace {

// Whole minutes from the stored start to now; 0 when there is no usable start.
int MinutesSinceStart(const engine::SettingsStore& store, const engine::DateTime& now,
                      const PlayTimeKeys& keys) {
    std::string text = store.GetString(keys.start);
    if (text.empty()) return 0;
    auto start = engine::ParseStoredDate(keys.start, text);
    if (!start) return 0;
    int64_t minutes = engine::MinutesBetween(*start, now);
    return minutes > 0 ? static_cast<int>(minutes) : 0;
}

}  // namespace

const PlayTimeKeys& PuzzlePlayTime() {
    static const PlayTimeKeys keys{KeySave::TimePlayPuzzle, KeySave::TimeStartPuzzle,
                                   "play_time_puzzle"};
    return keys;
}

const PlayTimeKeys& IdlePlayTime() {
    static const PlayTimeKeys keys{KeySave::TimePlayIdle, KeySave::TimeStartIdle, "play_time_idle"};
    return keys;
}

void OpenPlayInterval(engine::SettingsStore& store, const engine::DateTime& now,
                      const PlayTimeKeys& keys) {
    // Until a first close has created the total, an interval left open is restarted without being
    // counted. With a total of 5 and a start seven minutes ago, the total becomes 12.
    if (store.HasKey(keys.total)) {
        int minutes = MinutesSinceStart(store, now, keys);
        if (minutes > 0) store.SetInt(keys.total, store.GetInt(keys.total, 0) + minutes);
    }
    store.SetString(keys.start, engine::FormatDateTime(now));
}

void ClosePlayInterval(engine::SettingsStore& store, const engine::DateTime& now,
                       const PlayTimeKeys& keys) {
    int minutes = MinutesSinceStart(store, now, keys);
    store.SetInt(keys.total, store.GetInt(keys.total, 0) + minutes);
    store.SetString(keys.start, "");
    store.Save();
}

std::optional<int> TakePlayTimeReport(engine::SettingsStore& store, const PlayTimeKeys& keys) {
    if (!store.HasKey(keys.total)) return std::nullopt;
    int total = store.GetInt(keys.total, 0);
    // The key stays, so a second call returns 0, not an empty result.
    store.SetInt(keys.total, 0);
    store.SetString(keys.start, "");
    return total;
}

}  // namespace game
