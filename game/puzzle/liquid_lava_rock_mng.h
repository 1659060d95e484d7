#pragma once
// Where lava meets water a stone appears. LavaRockMng (one per level that mixes the two) counts
// the lava-water meetings; at the fifth it stops the lava sound, plays the hiss, plays the puff
// of the chosen stone position, and 0.3 game seconds later removes both liquid bodies and shows
// that position's stone, fading it in over 0.5 seconds. The stone shows once per level.
//
// Which position: each position is marked by a CheckLavaColl area. The first area that stone
// particles reach picks its own position; but when liquid had already reached both areas before
// any stone formed there, position 1 is used.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class LavaRockMng : public engine::Behaviour {
  public:
    // Tunables: one entry per stone position, same index in both lists.
    std::vector<engine::Handle<engine::ParticleSystem>> listparticle;
    std::vector<engine::Handle<engine::Object>> LavaRock;
    engine::Handle<engine::Object> Lava, Water;  // the two liquid bodies
    int indexPosition = 0;                       // the stone position to use

    int numberCollision = 0;  // meetings since the last stone
    int collboth = 0;         // position areas the liquid has reached

    static constexpr int kMeetingsForStone = 5;

    void Start() override;

    // The position the stone will take now.
    int StonePosition();
    bool StoneShown() const { return shown_; }

  private:
    void OnLavaWater();
    engine::Coroutine _playPartical(int index);

    bool shown_ = false;
};

// The trigger area of one stone position.
class CheckLavaColl : public engine::Behaviour {
  public:
    engine::Handle<LavaRockMng> lavaRockMng;
    engine::Handle<engine::Object> PointOther;  // the other position's area
    int index = 0;                              // this position; -1 once used
    int count = 0;                              // 1 once liquid reached it

    void OnTriggerStay2D(const engine::TriggerInfo& info) override;
};

}  // namespace game
