#include "game/puzzle_ui/coin_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/easing/ease.h"
#include "engine/render/sorting_layers.h"
#include "engine/sprite/scene_camera.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"
#include "game/content/palette.h"
#include "game/core/key_tag.h"
#include "game/core/shared_state.h"
#include "game/core/sound_player.h"
#include "game/economy/coin_manager.h"
#include "game/puzzle/hero_control.h"
#include "game/puzzle_ui/puzzle_ui_context.h"
#include "game/puzzle_ui/ui_game_play_puzzle.h"

namespace game {
namespace {

constexpr float kCoinSize = 46;       // canvas units
constexpr float kBurstDrag = 5.5f;    // per second: the fling dies away within the burst
constexpr float kHangSink = 60;       // canvas units a coin sinks, at most, while it hangs
constexpr float kCurveReach = 0.16f;  // of the fling speed, in seconds: how far the curve
                                      // swings on in the fling's direction before turning

}  // namespace

bool CoinBurst::Won() {
    // The run's flag first (cheap), then a hero who really reached his goal in this scene: the
    // flag of the level before may still be up for a frame while this one starts.
    if (!BoolLogicGame::isWin) return false;
    for (HeroControl* h : GetWorld().FindObjectsOfType<HeroControl>())
        if (h->heroState == HeroState::Win) return true;
    return false;
}

engine::Vec2 CoinBurst::GoalOnCanvas() {
    engine::World& world = GetWorld();
    const std::vector<engine::Camera*> cameras = engine::LiveCameras(world);
    engine::Vec2 at{540, 960};
    if (cameras.empty()) return at;
    // The goal the hero stands at: the nearest coin pile, chest or princess to him.
    engine::Vec2 hero{0, 0};
    bool haveHero = false;
    for (HeroControl* h : world.FindObjectsOfType<HeroControl>())
        if (h->heroState == HeroState::Win) {
            hero = h->GetTransform().Position().xy();
            haveHero = true;
        }
    engine::Vec2 goal = hero;
    float best = 1e30f;
    for (engine::Object* o : world.Objects()) {
        if (!o->ActiveInHierarchy() || o->IsDestroyed()) continue;
        if (!o->CompareTag(KeyTag::Coin) && !o->CompareTag(KeyTag::GoldChest) &&
            !o->CompareTag(KeyTag::Princess))
            continue;
        const engine::Vec2 p = o->GetTransform().Position().xy();
        const float d = haveHero ? (p - hero).LengthSquared() : 0;
        if (d < best) {
            best = d;
            goal = p;
        }
    }
    return cameras.front()->WorldToCanvas(goal + engine::Vec2{0, 0.3f});
}

void CoinBurst::Burst(engine::Vec2 from) {
    coins_.clear();
    age_ = 0;
    landed_ = 0;
    burst_ = true;
    engine::World& world = GetWorld();
    balanceAtBurst_ = CoinManager::GetCoin(world);
    reward_ = puzzle_ui::GoldOfLevel(world, puzzle_ui::CurrentPuzzleLevel(world));
    engine::Random& rng = world.Rng();
    const int n = std::max(coins, 1);
    for (int i = 0; i < n; ++i) {
        // A fan upward, wide to either side; the last to fly are the ones flung nearest the
        // icon's side, so the stream into it does not cross itself.
        const float angle =
            engine::kPi * (0.12f + 0.76f * (static_cast<float>(i) + rng.Value()) / n);
        const float speed = 1500 + 800 * rng.Value();
        coins_.push_back({from,
                          {std::cos(angle) * speed, -std::sin(angle) * speed},
                          kBurstSeconds + kStagger * i,
                          rng.Value() * 6.28f,
                          false});
    }
}

int CoinBurst::CounterAfter(int landed) const {
    const int n = static_cast<int>(coins_.size());
    if (n == 0 || landed >= n) return balanceAtBurst_ + reward_;
    return balanceAtBurst_ + static_cast<int>(static_cast<long long>(reward_) * landed / n);
}

engine::Vec2 CoinBurst::TargetPoint() const {
    if (const engine::Object* icon = target.Get())
        if (const auto* rect = icon->GetComponent<engine::RectTransform>())
            return rect->CanvasCenter();
    return {760, 95};
}

engine::Vec2 CoinBurst::BurstPoint(const Coin& c, float t) const {
    // Flung against a strong drag, so it stops short and hangs, sinking a little (never far:
    // the last coins hang there until their turn to fly).
    const float spent = (1 - std::exp(-kBurstDrag * t)) / kBurstDrag;
    return c.from + c.velocity * spent + engine::Vec2{0, kHangSink * (1 - std::exp(-3 * t))};
}

engine::Vec2 CoinBurst::Position(const Coin& c, double t) const {
    const float tb = static_cast<float>(std::min(t, c.delay));
    const engine::Vec2 start = BurstPoint(c, tb);
    if (t <= c.delay) return start;
    // A curve from where the burst left it: first on along the way it was flung (and up),
    // then round into the icon, speeding up as it goes.
    const float k = static_cast<float>(std::min((t - c.delay) / kFlightSeconds, 1.0));
    const float e = engine::Evaluate(engine::Ease::InOutSine, k);
    const engine::Vec2 swing =
        start + c.velocity * kCurveReach + engine::Vec2{0, -0.25f * std::fabs(c.velocity.y)};
    const engine::Vec2 end = TargetPoint();
    const float u = 1 - e;
    return start * (u * u) + swing * (2 * u * e) + end * (e * e);
}

engine::Vec2 CoinBurst::CoinPosition(int i) const {
    if (i < 0 || i >= static_cast<int>(coins_.size())) return {};
    return Position(coins_[static_cast<size_t>(i)], age_);
}

void CoinBurst::ShowCounter() {
    for (UIGamePlayPuzzle* hud : GetWorld().FindObjectsOfType<UIGamePlayPuzzle>())
        hud->ShowLandedCoins(CounterAfter(landed_));
}

void CoinBurst::Update() {
    if (!burst_ && Won()) Burst(GoalOnCanvas());
    if (coins_.empty()) return;
    age_ += GetWorld().Clock().UnscaledDeltaTime();
    bool counted = false;
    for (Coin& c : coins_) {
        if (c.landed || age_ < c.delay + kFlightSeconds) continue;
        c.landed = true;
        ++landed_;
        counted = true;
        if (landed_ % 3 == 1) PlaySound(GetWorld(), SoundId::CoinWin);
        if (engine::Object* icon = target.Get())
            if (engine::TweenSystem* tweens = puzzle_ui::Tweens(GetWorld())) {
                tweens->KillAllOf(*icon);
                icon->GetTransform().SetLocalScale(engine::Vec2{1.25f, 1.25f});
                tweens->Scale(*icon, 1.0f, 0.18f).SetEase(engine::Ease::OutQuad);
            }
    }
    if (counted) ShowCounter();
    if (landed_ == static_cast<int>(coins_.size())) coins_.clear();
}

void CoinBurst::EmitDraw(engine::DrawList& out) {
    for (const Coin& c : coins_) {
        if (c.landed) continue;
        const engine::Vec2 p = Position(c, age_);
        // A coin turning: its width follows the spin, never quite edge-on.
        const float turn =
            0.35f + 0.65f * std::fabs(std::cos(c.spin + static_cast<float>(age_) * 9));
        const float shrink =
            age_ > c.delay
                ? 1 - 0.3f * static_cast<float>(std::min((age_ - c.delay) / kFlightSeconds, 1.0))
                : 1;
        const engine::Vec2 size{kCoinSize * turn * shrink, kCoinSize * shrink};
        engine::DrawShape rim;
        rim.kind = engine::ShapeKind::RoundedRect;
        rim.center = p;
        rim.size = size;
        rim.radius = std::min(size.x, size.y) * 0.5f;
        rim.fill = palette::kGoldShade;
        rim.outline = palette::kOutline;
        rim.outlineWidth = 4;
        rim.sortingLayer = engine::SortingLayers::Foreground;
        out.Add(rim);
        engine::DrawShape face = rim;
        face.size = size * 0.72f;
        face.radius = std::min(face.size.x, face.size.y) * 0.5f;
        face.fill = palette::kGold;
        face.outline = {0, 0, 0, 0};
        face.order = 1;
        out.Add(face);
        engine::DrawShape glint = face;
        glint.center = p + engine::Vec2{-size.x * 0.15f, -size.y * 0.18f};
        glint.size = size * 0.2f;
        glint.radius = std::min(glint.size.x, glint.size.y) * 0.5f;
        glint.fill = {1, 1, 1, 0.7f};
        glint.order = 2;
        out.Add(glint);
    }
}

}  // namespace game
