#pragma once
// What the hero calls on the goal he reaches: the gold chest derives from HeroGoal and opens.
// The hero finds it among the goal object's components; a goal without one only stops still.

namespace game {

class HeroGoal {
  public:
    virtual ~HeroGoal() = default;
    // The hero reached the chest: its opening animation shows.
    virtual void OpenChest() = 0;

  protected:
    HeroGoal() = default;
};

}  // namespace game
