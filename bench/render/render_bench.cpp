// A busy puzzle screen drawn offscreen by the software renderer: sprites of every shape under
// one camera and a HUD of texts, collected by the scene draw pass and rasterised; and the
// draw pass alone, to tell collection from rasterisation.

#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/sprite/scene_camera.h"
#include "engine/sprite/scene_draw.h"
#include "engine/sprite/sprite_renderer.h"

namespace engine {
namespace {

// `sprites` shapes on a grid (boxes, rounded boxes, circles, triangles), all outlined.
void BuildScene(World& world, int sprites) {
    world.CreateObject("Camera")->AddComponent<Camera>()->SetOrthographicSize(7.5f);
    const Color colors[] = {Color::FromHex(0x5B6C8A), Color::FromHex(0xC9D3E0),
                            Color::FromHex(0xFFC83D), Color::FromHex(0xD9463B)};
    for (int i = 0; i < sprites; ++i) {
        Object* o = world.CreateObject("Piece");
        o->GetTransform().SetPosition(Vec2{-3.8f + (i % 16) * 0.5f, -7 + (i / 16) * 0.5f});
        o->GetTransform().SetLocalRotation(static_cast<float>(i * 7 % 90));
        auto* s = o->AddComponent<SpriteRenderer>();
        s->SetSize({0.45f, 0.3f});
        s->SetColor(colors[i % 4]);
        s->SetOrder(i % 5);
        switch (i % 4) {
            case 0:
                break;
            case 1:
                s->SetCornerRadius(0.08f);
                break;
            case 2:
                s->SetShape(SpriteShape::Circle);
                break;
            case 3:
                s->SetShape(SpriteShape::Polygon);
                s->SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});
                break;
        }
    }
}

void AddHud(RenderFrame& frame) {
    for (int i = 0; i < 8; ++i) {
        DrawText t;
        t.text = i % 2 ? "Level <#FFC83D>12" : "Coins 1250";
        t.position = {540, 100.0f + i * 220};
        t.size = 64;
        frame.ui.Add(t);
    }
}

void BM_DrawPassOnly(benchmark::State& state) {
    World world;
    BuildScene(world, static_cast<int>(state.range(0)));
    SceneDrawPass pass;
    RenderFrame frame;
    for (auto _ : state) {
        pass.Build(world, frame);
        benchmark::DoNotOptimize(frame.views.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawPassOnly)->Arg(100)->Arg(400);

void BM_SoftwareFrame(benchmark::State& state) {
    World world;
    BuildScene(world, static_cast<int>(state.range(0)));
    auto renderer = Renderer::CreateOffscreen(RendererDef{});
    SceneDrawPass pass;
    RenderFrame frame;
    for (auto _ : state) {
        pass.Build(world, frame);
        AddHud(frame);
        renderer->Render(frame);
    }
    state.counters["triangles"] = renderer->Stats().triangles;
    state.counters["geometryCalls"] = renderer->Stats().geometryCalls;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SoftwareFrame)->Arg(0)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
BENCHMARK_MAIN();
