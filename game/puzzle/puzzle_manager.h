#pragma once
// Controller of one puzzle level run: creates "Levels/level<N>" for the stored current level,
// starts the level's music and banner, accounts puzzle play time, and from level 16 on
// announces how the background battle went while the player was here.
//
// The outcome of the level is not decided here: the hero and the princess post Win and Lose.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/core/world_slot.h"

namespace game {

class PuzzleManager : public engine::Behaviour {
  public:
    int level = 0;
    engine::Handle<engine::Object> g;  // the level made from its template
    int maxLevel = 0;  // the number of level files, counted when the controller wakes
    int count = 0;     // index into the background battle's stage-clear times

    static constexpr WorldInstance<PuzzleManager> instance{};

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    // Logs the play event and creates "Levels/level<N>" into `g` (null when it is missing).
    void LoadLevel(int levelNumber);
    void CheckAndShowNoti();
    engine::Coroutine CheckAndPushNextStage(int stage);
    void SetTimePuzzle();

    static std::string ClearedNotice(int stage);
    static std::string FailedNotice(int stage);
    static std::string PushEndNotice(int stage);
    // "play_level" and the level with at least three digits.
    static std::string PlayLevelText(int levelNumber);

  private:
    void PostNotice(const std::string& text);
    long long SecondsSinceFightStart() const;
};

}  // namespace game
