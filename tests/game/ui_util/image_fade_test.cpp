// The full-screen flash: its timing in game time, the hide at the end, and a restart.

#include "game/ui_util/image_fade.h"

#include "engine/ui/image.h"
#include "ui_util_fixture.h"

namespace game {
namespace {

class Flash : public testing::UiWorld {
  protected:
    engine::Object* fade = nullptr;
    engine::Image* image = nullptr;
    ImageFade* flash = nullptr;

    Flash() {
        engine::World::SpawnBatch batch(world);
        fade = Element("imageFade", {0, 0}, {1080, 1920});
        image = fade->AddComponent<engine::Image>();
        image->SetColor({1, 1, 1, 1});
        flash = fade->AddComponent<ImageFade>();
        flash->imgFade = engine::HandleOf(image);
    }
    float Alpha() const { return image->GetColor().a; }
};

TEST_F(Flash, FadesToBlackAndBackThenHides) {
    flash->FadeIn();
    EXPECT_EQ(image->GetColor().r, 0);
    EXPECT_EQ(Alpha(), 0);
    Seconds(0.08);
    EXPECT_EQ(Alpha(), 0);  // the first 0.1 s wait
    Seconds(0.15);          // 0.23 s: half-way up (linear)
    EXPECT_NEAR(Alpha(), 0.5f, 0.08f);
    Seconds(0.15);  // 0.38 s: opaque, waiting 0.3 s
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Seconds(0.25);  // 0.63 s: still waiting
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(fade->ActiveSelf());
    Seconds(0.35);  // 0.98 s: done
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(fade->ActiveSelf());
}

TEST_F(Flash, StartedAgainItRestartsFromTransparent) {
    flash->FadeIn();
    Seconds(0.5);
    ASSERT_FLOAT_EQ(Alpha(), 1);
    flash->FadeIn();
    EXPECT_EQ(Alpha(), 0);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 1);  // a full flash from the new start, not the end of the old one
    EXPECT_TRUE(fade->ActiveSelf());
    Seconds(0.5);
    EXPECT_FALSE(fade->ActiveSelf());
}

TEST_F(Flash, StandsStillWhileTheGameIsPaused) {
    flash->FadeIn();
    world.Clock().SetTimeScale(0);
    Seconds(2);
    EXPECT_EQ(Alpha(), 0);
    world.Clock().SetTimeScale(2);
    Seconds(0.5);  // a second of game time
    EXPECT_FALSE(fade->ActiveSelf());
}

}  // namespace
}  // namespace game
