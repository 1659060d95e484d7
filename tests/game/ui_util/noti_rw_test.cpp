// The reward notice: its two independent lines, the rise and fade, the cut-short restart and
// the picture that fades with its line.

#include "game/ui_util/noti_rw.h"

#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_util_fixture.h"

namespace game {
namespace {

// Drives a reward notice with two lines, an amount with a picture and a plain message, and checks
// where they stand, how opaque they are and when they hide. The fixture builds the object tree and
// fills the component's handles while one spawn batch is open. Tests then call ShowRW or ShowText,
// step time, and read text, position, colour and activity straight from the objects. Positions are
// local, so a line's rest place and rise do not depend on where the root sits.
const engine::Color kGold = engine::Color::FromHex(0xFFC83D);

class Notice : public testing::UiWorld {
  protected:
    // These pointers do not own anything: the components belong to objects of the world and must
    // not be used once those are destroyed.
    NotiRW* noti = nullptr;
    engine::Text* num = nullptr;
    engine::Image* img = nullptr;
    engine::Text* content = nullptr;
    std::vector<engine::Image*> pictures;

    Notice() {
        engine::World::SpawnBatch batch(world);
        engine::Object* root = Element("NotiRW", {0, 200}, {800, 200});
        num = Element("txtNum", {0, 0}, {200, 100}, root)->AddComponent<engine::Text>();
        img = Element("imgRw", {0, 0}, {100, 100}, root)->AddComponent<engine::Image>();
        content = Element("txtContent", {0, 0}, {600, 100}, root)->AddComponent<engine::Text>();
        noti = root->AddComponent<NotiRW>();
        noti->txtNum = engine::HandleOf(num);
        noti->imgRw = engine::HandleOf(img);
        noti->txtContent = engine::HandleOf(content);
        for (int i = 0; i < 5; ++i) {
            engine::Object* p =
                Element("Picture" + std::to_string(i), {0, 0}, {90, 90}, &img->GetObject());
            auto* shape = p->AddComponent<engine::Image>();
            shape->SetColor(kGold);
            pictures.push_back(shape);
            // The order of this list is the reward type: Coin shows entry 0 and Heart entry 1. The
            // pictures are children of imgRw, so they vanish along with it.
            noti->spritesRW.push_back(p->GetHandle());
        }
    }
    static engine::Vec2 At(engine::Component* c) {
        return testing::XY(c->GetObject().GetTransform().LocalPosition());
    }
    // Asks for activity in the hierarchy, so a picture counts as hidden when its parent is, even
    // if its own flag is still on.
    static bool Shown(engine::Component* c) { return c->GetObject().ActiveInHierarchy(); }
};

TEST_F(Notice, BothLinesAreHiddenBetweenShowsAndTheLastToStartIsTheInstance) {
    engine.StepFrames(1);
    EXPECT_FALSE(Shown(num));
    EXPECT_FALSE(Shown(img));
    EXPECT_FALSE(Shown(content));
    EXPECT_EQ(NotiRW::instance.Get(), noti);
    // The service is registered under its base type, so the expected pointer is converted to that
    // type before the two are compared.
    EXPECT_EQ(world.GetServices().Get<RewardNotice>(), static_cast<RewardNotice*>(noti));
    // A destroyed notice is no longer the World's.
    world.Destroy(noti->GetObject());
    engine.StepFrames(1);
    EXPECT_EQ(world.GetServices().Get<RewardNotice>(), nullptr);
}

TEST_F(Notice, RewardLineRisesFadesThenHidesAtRestLeavingTheMessageLineAlone) {
    noti->ShowRW(NotiRW::Coin, 500);
    EXPECT_EQ(num->GetText(), "+500");
    EXPECT_TRUE(Shown(num));
    EXPECT_TRUE(Shown(img));
    EXPECT_FALSE(Shown(content));
    EXPECT_EQ(noti->PictureShown(), 0);
    EXPECT_TRUE(Shown(pictures[0]));
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(Shown(pictures[i]));
    EXPECT_TRUE(testing::Near(At(num), {-60, 0}));
    EXPECT_TRUE(testing::Near(At(img), {110, 0}));

    Seconds(0.75);  // out-quart: most of the rise is done half-way through
    // Out-quart at half time gives 1 - 0.5^4 = 0.9375, and 0.9375 * 650 is about 609, which lies
    // between the two bounds.
    EXPECT_GT(At(num).y, 550);
    EXPECT_LT(At(num).y, 650);
    EXPECT_NEAR(At(img).x, 110, 1e-3);
    // The picture fades with its line, keeping its own colour.
    const float alpha = img->GetColor().a;
    EXPECT_LT(alpha, 1);
    EXPECT_GT(alpha, NotiRW::kFadeAlpha);
    EXPECT_NEAR(pictures[0]->GetColor().a, alpha, 1e-5);
    EXPECT_NEAR(pictures[0]->GetColor().r, kGold.r, 1e-5);

    Seconds(0.8);  // 1.55 s: risen all the way, still fading
    EXPECT_NEAR(At(num).y, 650, 1e-3);
    EXPECT_TRUE(Shown(num));
    Seconds(0.5);  // 2.05 s: gone and put back
    EXPECT_FALSE(Shown(num));
    EXPECT_FALSE(Shown(img));
    // Position and opacity are restored on hiding, so the next show does not begin high up or half
    // faded.
    EXPECT_TRUE(testing::Near(At(num), {-60, 0}));
    EXPECT_TRUE(testing::Near(At(img), {110, 0}));
    EXPECT_EQ(num->GetColor().a, 1);
    EXPECT_EQ(pictures[0]->GetColor().a, 1);
}

TEST_F(Notice, ASecondMessageCutsTheFirstShortAndStartsFromRest) {
    noti->ShowText("Not Enough coins");
    Seconds(1.0);
    ASSERT_GT(At(content).y, 500);
    noti->ShowText("+40 exp");
    EXPECT_EQ(content->GetText(), "+40 exp");
    EXPECT_TRUE(testing::Near(At(content), {-60, 0}));
    EXPECT_EQ(content->GetColor().a, 1);
    // This is 2.5 s after the first message, longer than a whole show, so the first one's hide
    // must have been cancelled. It is also 1.5 s into the second, when its rise is complete.
    Seconds(1.5);  // the first one's fade would have ended by now
    EXPECT_TRUE(Shown(content));
    EXPECT_NEAR(At(content).y, 650, 1e-3);
    Seconds(0.6);
    EXPECT_FALSE(Shown(content));
    EXPECT_FALSE(Shown(num));  // the reward line was never touched
}

TEST_F(Notice, EachRewardShowsItsOwnPictureAndAnUnknownTypeShowsTheAmountAlone) {
    noti->ShowRW(NotiRW::Heart, 3);
    EXPECT_TRUE(Shown(pictures[1]));
    EXPECT_FALSE(Shown(pictures[0]));
    // The capture has to be open before the call whose message it should hold.
    engine::log::ScopedLogCapture logs;
    // Only types 0 to 4 have a picture. The Heart picture from the call above must be taken down
    // too, or it would appear beside the wrong amount.
    noti->ShowRW(7, 2);
    EXPECT_TRUE(logs.Contains("reward type 7"));
    EXPECT_EQ(num->GetText(), "+2");
    EXPECT_EQ(noti->PictureShown(), -1);
    for (engine::Image* p : pictures) EXPECT_FALSE(Shown(p));
}

TEST_F(Notice, RunsInGameTime) {
    noti->ShowRW(NotiRW::Coin, 10);
    world.Clock().SetTimeScale(0);
    // Longer than a whole show, so a notice running on unscaled time would be gone by now.
    Seconds(3);
    EXPECT_TRUE(Shown(num));
    EXPECT_TRUE(testing::Near(At(num), {-60, 0}));
    world.Clock().SetTimeScale(1);
    Seconds(2.1);
    EXPECT_FALSE(Shown(num));
}

}  // namespace
}  // namespace game
