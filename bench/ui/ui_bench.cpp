// The UI per frame: a canvas of 200 graphics (images and texts, in nested panels as the game's
// screens have them) drawn into a cleared list by UiSystem::Draw, and taps hit-tested against
// it by UiSystem::Raycast. Variants: texts measured by the renderer (as the game draws them,
// when a font is found), the same canvas with two SkeletonGraphic rigs on it, and taps that each
// follow a change to the scene (so none reuses the elements collected for the one before).

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/rig/rig_library.h"
#include "engine/scene_rig/skeleton_graphic.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_receiver.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

constexpr int kPanels = 10;  // of 20 graphics each: 12 images and 8 texts

// Ten stacked panels of 1000 x 180 units, each a rounded background with an icon row, a bar
// with a fill, two buttons with captions, a title with a colour tag and a few labels.
class UiScene {
  public:
    explicit UiScene(int rigs = 0) {
        world_.GetServices().Set<RigLibrary>(&rigs_);
        Object* canvas = world_.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<ClickReceiver>();
        for (int p = 0; p < kPanels; ++p) AddPanel(canvas, p);
        for (int r = 0; r < rigs; ++r) {
            Object* o =
                Element(canvas, fmt::format("Rig{}", r), {300 + 480.0f * r, 1750}, {300, 300});
            auto* rig = o->AddComponent<SkeletonGraphic>();
            rig->rig = "hero";
            rig->SetAnimation("run", true);
        }
        world_.Step(1.0 / 60);  // wakes everything and loads the rigs
    }

    World& GetWorld() { return world_; }
    UiSystem& Ui() { return ui_; }
    int Graphics() const { return static_cast<int>(ui_.CollectElements().size()); }

  private:
    Object* Element(Object* parent, std::string name, Vec2 center, Vec2 size) {
        Object* o = world_.CreateObject(std::move(name), parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors({0, 1}, {0, 1});  // the parent's top-left corner
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition({center.x, -center.y});
        return o;
    }
    Image* AddImage(Object* o, ImageShape shape, Color color) {
        auto* image = o->AddComponent<Image>();
        image->SetShape(shape);
        image->SetColor(color);
        return image;
    }
    void AddText(Object* o, std::string text, float size, TextAlignment alignment) {
        auto* t = o->AddComponent<Text>();
        t->SetText(std::move(text));
        t->SetFontSize(size);
        t->SetAlignment(alignment);
        t->SetRaycastTarget(false);
    }
    void AddPanel(Object* canvas, int p) {
        Object* panel =
            Element(canvas, fmt::format("Panel{}", p), {540, 100 + 190.0f * p}, {1000, 180});
        Image* back = AddImage(panel, ImageShape::RoundedRectangle, Color::FromHex(0x2B3650));
        back->SetOutline(Color::FromHex(0xFFFFFF, 0.08f), 4);
        for (int i = 0; i < 5; ++i) {  // icons: 5 images
            Object* icon = Element(panel, fmt::format("Icon{}", i), {60 + 90.0f * i, 60}, {70, 70});
            AddImage(icon, i % 2 ? ImageShape::Ellipse : ImageShape::Rectangle,
                     Color::FromHex(0xFFC83D));
        }
        Object* bar = Element(panel, "Bar", {250, 130}, {420, 30});  // 2 images
        AddImage(bar, ImageShape::RoundedRectangle, Color::FromHex(0x1B1F2A));
        Object* fill = Element(bar, "Fill", {210, 15}, {420, 30});
        Image* f = AddImage(fill, ImageShape::Rectangle, Color::FromHex(0x46C35A));
        f->SetFillMethod(p % 2 ? FillMethod::Horizontal : FillMethod::Radial);
        f->SetFillAmount(0.1f * static_cast<float>(p));
        for (int b = 0; b < 2; ++b) {  // buttons: 2 images, 2 texts
            Object* button =
                Element(panel, fmt::format("Btn{}", b), {620 + 180.0f * b, 90}, {160, 100});
            AddImage(button, ImageShape::RoundedRectangle, Color::FromHex(0x4A78D0));
            button->AddComponent<Button>();
            Object* caption = Element(button, "Label", {80, 50}, {160, 100});
            AddText(caption, b ? "Home" : "Next", 44, TextAlignment::MiddleCenter);
        }
        Object* badge = Element(panel, "Badge", {960, 30}, {50, 50});  // 2 images
        AddImage(badge, ImageShape::Ellipse, Color::FromHex(0xD9463B));
        Object* dot = Element(badge, "Dot", {25, 25}, {20, 20});
        AddImage(dot, ImageShape::Polygon, Color::FromHex(0xFFFFFF))
            ->SetPoints({{0, 0}, {1, 0}, {0.5f, 1}});
        // 6 more texts: a tagged title, a count, and four labels.
        AddText(Element(panel, "Title", {250, 30}, {400, 50}),
                fmt::format("Level <#FFC83D>{}", p + 1), 40, TextAlignment::MiddleLeft);
        AddText(Element(panel, "Count", {850, 150}, {200, 50}), fmt::format("{} / 5", p % 5), 36,
                TextAlignment::LowerRight);
        for (int l = 0; l < 4; ++l)
            AddText(Element(panel, fmt::format("Label{}", l), {60 + 90.0f * l, 110}, {80, 30}),
                    fmt::format("x{}", l * 10 + p), 24, TextAlignment::UpperCenter);
    }

    RigLibrary rigs_{std::string(LATCH_SOURCE_DIR) + "/assets"};
    World world_;
    UiSystem ui_{world_};
};

void Report(benchmark::State& state, UiScene& scene, const DrawList& list) {
    state.counters["graphics"] = scene.Graphics();
    state.counters["shapes"] = static_cast<double>(list.Shapes().size());
    state.counters["texts"] = static_cast<double>(list.Texts().size());
}

// UiSystem::Draw of the whole canvas into a cleared list, texts height-estimated.
void BM_UiDraw200(benchmark::State& state) {
    UiScene scene;
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        scene.Ui().Draw(list);
        benchmark::DoNotOptimize(list.Shapes().data());
    }
    Report(state, scene, list);
}
BENCHMARK(BM_UiDraw200)->Unit(benchmark::kMicrosecond);

// The same with the renderer's text measure, as the game's draw pass sets it.
void BM_UiDraw200Measured(benchmark::State& state) {
    log::ScopedLogCapture quiet;  // no font: the renderer says so, and this variant is skipped
    auto renderer = Renderer::CreateOffscreen(RendererDef{});
    if (!renderer || !renderer->HasFont()) {
        state.SkipWithError("no renderer with a font here");
        return;
    }
    UiScene scene;
    scene.Ui().SetTextMeasure([r = renderer.get()](std::string_view text, float size) {
        return r->MeasureText(text, size);
    });
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        scene.Ui().Draw(list);
        benchmark::DoNotOptimize(list.Shapes().data());
    }
    Report(state, scene, list);
}
BENCHMARK(BM_UiDraw200Measured)->Unit(benchmark::kMicrosecond);

// Two hero rigs (a flag and a preview) on the canvas, advanced and drawn every frame.
void BM_UiFrame200WithTwoRigs(benchmark::State& state) {
    log::ScopedLogCapture quiet;
    UiScene scene(2);
    DrawList list;
    for (auto _ : state) {
        scene.GetWorld().Step(1.0 / 60);
        list.Clear();
        scene.Ui().Draw(list);
        benchmark::DoNotOptimize(list.Shapes().data());
    }
    if (!quiet.Lines().empty()) state.SkipWithError(quiet.Lines().front().text.c_str());
    Report(state, scene, list);
}
BENCHMARK(BM_UiFrame200WithTwoRigs)->Unit(benchmark::kMicrosecond);

// One tap hit-tested: points spread over the canvas, on buttons, icons and empty space.
void BM_UiRaycast200(benchmark::State& state) {
    UiScene scene;
    std::vector<Vec2> taps;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) taps.push_back({20 + 150.0f * x, 30 + 120.0f * y});
    size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        hits += scene.Ui().Raycast(taps[next]).has_value();
        next = (next + 1) % taps.size();
    }
    state.counters["graphics"] = scene.Graphics();
    state.counters["hitRate"] =
        static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_UiRaycast200)->Unit(benchmark::kMicrosecond);

// The same taps, each after an element moved: every one collects the canvas afresh, as the
// first tap of a frame in which anything moved does.
void BM_UiRaycast200AfterAMove(benchmark::State& state) {
    UiScene scene;
    std::vector<Vec2> taps;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) taps.push_back({20 + 150.0f * x, 30 + 120.0f * y});
    Transform& moved = scene.GetWorld().FindObject("Badge")->GetTransform();
    const Vec3 home = moved.LocalPosition();
    size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        moved.SetLocalPosition(home + Vec3{static_cast<float>(next % 2), 0, 0});
        hits += scene.Ui().Raycast(taps[next]).has_value();
        next = (next + 1) % taps.size();
    }
    state.counters["graphics"] = scene.Graphics();
    state.counters["hitRate"] =
        static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_UiRaycast200AfterAMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
