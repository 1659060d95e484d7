// The UI's per-frame traversal against the plain lookups it replaces: on a large tree mixing
// every case (nested canvases that sort or not, receivers on, off and missing, disabled
// controls, inactive and destroyed objects, several graphics per object, classes derived from
// the UI's), it finds the same elements, in the same order, with the same settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// Classes the traversal has to recognise through their bases.
class Badge : public Image {};
// Grow makes each of these non-interactable, so missing the base class would show as a wrong alpha
// on the whole subtree.
class LockedButton : public Button {};
// Belongs to no UI class, so it must add no element and change no setting.
class Marker : public Behaviour {};

// The traversal written with GetComponent and CanvasOf at every element.
std::vector<UiElement> ReferenceElements(World& world) {
    // A root canvas, or a nested one that sorts on its own, with what it inherits at the place
    // where it leaves its parent's traversal. The root stays that of the outermost canvas, so
    // elements of a nested group still report it.
    struct Group {
        const Canvas* canvas;
        UiFrame frame;
        float alpha;
        Object* root;
    };
    std::vector<Group> groups;
    // Each element carries the index of its group and not a pointer, because groups grows during
    // the walk and may move its contents.
    std::vector<std::pair<UiElement, size_t>> found;
    // Asks for a receiver on the very canvas that CanvasOf returns. A nested canvas without one
    // gets no taps, even if its parent canvas has a receiver.
    auto receives = [](const Object& o) {
        const Canvas* canvas = CanvasOf(o);
        if (!canvas) return false;
        const auto* r = canvas->GetObject().GetComponent<ClickReceiver>();
        return r && r->Enabled();
    };
    // The lambda receives itself as self in order to recurse, and its return type is spelled out
    // because it cannot be deduced while the body calls itself. Alpha is passed by value, so
    // dimming reaches an object's descendants but not its siblings.
    auto visit = [&](auto& self, const Object& o, const UiFrame& frame, float alpha, size_t g,
                     Object* root, bool groupRoot) -> void {
        if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
        // The canvas that heads a group must not be split off again. Without this test it would
        // queue itself on each visit and the outer loop would not end.
        if (!groupRoot) {
            const Canvas* canvas = o.GetComponent<Canvas>();
            if (canvas && canvas->OverrideSorting()) {
                // The alpha stored here does not yet include the object's own controls. They are
                // applied when the group is visited, so they count once.
                groups.push_back({canvas, frame, alpha, root});
                return;
            }
        }
        for (const Selectable* s : o.GetComponents<Selectable>())
            if (!s->Interactable()) {
                alpha *= Selectable::kDisabledAlpha;
                // Several disabled controls on one object dim it once. Disabled controls on nested
                // objects multiply: at half alpha each, 0.5 * 0.5 = 0.25.
                break;
            }
        for (const Graphic* graphic : o.GetComponents<Graphic>()) {
            // Skips this graphic only; the object's other graphics and its children are still
            // visited.
            if (!graphic->Enabled()) continue;
            UiElement e;
            e.graphic = graphic;
            e.frame = frame;
            e.alpha = alpha;
            e.receivesTaps = receives(o);
            e.canvasRoot = root;
            // An object's graphics are added before those of its children, which is the
            // bottom-to-top order that the stable sort below relies on.
            found.emplace_back(e, g);
        }
        for (const Object* child : o.Children())
            self(self, *child, ChildFrame(frame, *child), alpha, g, root, false);
    };
    for (Object* o : world.Objects()) {
        const Canvas* canvas = o->ActiveInHierarchy() ? o->GetComponent<Canvas>() : nullptr;
        if (canvas && canvas->IsRootCanvas()) groups.push_back({canvas, RootCanvasFrame(), 1, o});
    }
    // Visiting may append groups, so the size is read again on each pass and the new groups are
    // handled by this same loop. The group is copied because a reference into the vector could
    // dangle after such an append.
    for (size_t i = 0; i < groups.size(); ++i) {
        const Group g = groups[i];
        visit(visit, g.canvas->GetObject(), g.frame, g.alpha, i, g.root, true);
    }
    // Stable, so elements with equal layer and order keep the order of the walk. Root canvases
    // were queued first, so on a tie a nested group comes after them.
    std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
        const Canvas* ca = groups[a.second].canvas;
        const Canvas* cb = groups[b.second].canvas;
        return std::make_tuple(ca->SortingLayerValue(), ca->SortingOrder()) <
               std::make_tuple(cb->SortingLayerValue(), cb->SortingOrder());
    });
    std::vector<UiElement> out;
    for (auto& [e, g] : found) {
        e.sortingLayer = groups[g].canvas->SortingLayerValue();
        e.sortingOrder = groups[g].canvas->SortingOrder();
        out.push_back(e);
    }
    return out;
}

std::string Numbered(std::string name, int n) {
    name += std::to_string(n);
    return name;
}

// Grow adds to the world and does not clear it, so several calls in one test build up a single
// larger world.
class Traversal : public UiTest {
  protected:
    // A random tree of `count` objects under three root canvases and a plain root object.
    void Grow(int count, unsigned seed) {
        // Numbers are taken with % and not through the standard distributions: the generator's
        // sequence is fixed by the standard, theirs is not. Each draw advances the generator, so
        // adding or moving one changes the rest of the tree for a given seed.
        std::mt19937 rng(seed);
        auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
        std::vector<Object*> all;
        for (int r = 0; r < 3; ++r) {
            Object* c = MakeCanvas(Numbered("Root", r), r != 1);
            // The root created last gets the lowest order, so creation order and sorted order
            // differ.
            c->GetComponent<Canvas>()->SetSortingOrder(r == 2 ? -1 : 0);
            all.push_back(c);
        }
        // Graphics below it with no canvas on the way up belong to no group and must be left out.
        all.push_back(world.CreateObject("Plain"));
        for (int i = 0; i < count; ++i) {
            // Any earlier object may be the parent, including inactive ones, which gives both deep
            // chains and wide families.
            Object* parent = all[rng() % all.size()];
            ElementDef def;
            def.anchorMin = {0.1f * static_cast<float>(rng() % 5), 0.2f};
            // The right anchor is taken from the left one, so it stays above it: from 0 and 0.3 up
            // to 0.4 and 0.7.
            def.anchorMax = {def.anchorMin.x + 0.3f, 0.9f};
            def.position = {static_cast<float>(rng() % 200), -static_cast<float>(rng() % 300)};
            Object* o = chance(85) ? Element(Numbered("E", i), parent, def)
                                   : world.CreateObject(Numbered("G", i), parent);
            if (chance(10)) o->GetTransform().SetLocalRotation(static_cast<float>(rng() % 90));
            if (chance(8)) {
                auto* canvas = o->AddComponent<Canvas>();
                canvas->SetOverrideSorting(chance(60));
                // Orders run from -2 to 2 and so fall below, between, above and level with the
                // roots' -1 and 0. The ties test that walk order is kept.
                canvas->SetSortingOrder(static_cast<int>(rng() % 5) - 2);
                if (chance(30)) canvas->SetSortingLayer(UiSortingLayer::Foreground);
                if (chance(60)) o->AddComponent<ClickReceiver>()->SetEnabled(chance(70));
            }
            if (chance(5)) o->AddComponent<Marker>();
            if (chance(50)) o->AddComponent<Image>()->SetEnabled(chance(90));
            if (chance(30)) o->AddComponent<Text>()->SetText("t");
            if (chance(10)) o->AddComponent<Badge>();
            // These draws are independent, so one object can hold several controls, just as it can
            // hold several graphics above.
            if (chance(8)) o->AddComponent<Button>()->SetInteractable(chance(50));
            if (chance(4)) o->AddComponent<LockedButton>()->SetInteractable(false);
            if (chance(3)) o->AddComponent<Toggle>();
            if (chance(5)) o->SetActive(false);
            all.push_back(o);
        }
    }
};

// The size check returns early so that the loop cannot read past the end of want, but it leaves
// only this function, not the calling test. Floats are compared exactly: both traversals must
// combine frames and alphas in the same order of operations.
void ExpectSameElements(const std::vector<UiElement>& got, const std::vector<UiElement>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].graphic, want[i].graphic);
        EXPECT_EQ(got[i].canvasRoot, want[i].canvasRoot);
        EXPECT_EQ(got[i].receivesTaps, want[i].receivesTaps);
        EXPECT_EQ(got[i].alpha, want[i].alpha);
        EXPECT_EQ(got[i].sortingLayer, want[i].sortingLayer);
        EXPECT_EQ(got[i].sortingOrder, want[i].sortingOrder);
        EXPECT_EQ(got[i].frame.toCanvas.origin, want[i].frame.toCanvas.origin);
        EXPECT_EQ(got[i].frame.toCanvas.ex, want[i].frame.toCanvas.ex);
        EXPECT_EQ(got[i].frame.size, want[i].frame.size);
        EXPECT_EQ(got[i].frame.rectMin, want[i].frame.rectMin);
    }
}

TEST_F(Traversal, FindsWhatThePlainLookupsFind) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Grow(300, seed);
        const std::vector<UiElement> want = ReferenceElements(world);
        // Keeps the test from passing on two nearly empty lists.
        ASSERT_GT(want.size(), 100u);
        ExpectSameElements(ui.CollectElements(), want);
    }
}

TEST_F(Traversal, FollowsDestructionsAndLaterChanges) {
    Grow(300, 7);
    ui.CollectElements();  // the classes are known from here on
    // Destroyed inside a frame: gone at once, though released only at the end of it.
    struct Destroyer : Behaviour {
        std::vector<Object*> victims;
        // Runs during Step, before the LateUpdate that compares the lists, so that comparison
        // falls between the destruction and the release.
        void Update() override {
            for (Object* o : victims) GetWorld().Destroy(*o);
        }
    };
    auto* destroyer = world.CreateObject("Destroyer")->AddComponent<Destroyer>();
    std::vector<UiElement> before = ui.CollectElements();
    // Takes the object of every ninth element. One victim can lie below another, so Destroy may
    // also meet an object already going with its ancestor.
    for (size_t i = 0; i < before.size(); i += 9)
        destroyer->victims.push_back(&before[i].graphic->GetObject());
    struct Check : Behaviour {
        std::function<void()> check;
        void LateUpdate() override { check(); }
    };
    // Proves that the comparison really ran; without it, a LateUpdate that was not called would
    // let the test pass.
    bool checked = false;
    world.CreateObject("Check")->AddComponent<Check>()->check = [&] {
        ExpectSameElements(ui.CollectElements(), ReferenceElements(world));
        checked = true;
    };
    world.Step(1.0 / 60);
    EXPECT_TRUE(checked);
    // The step has released these objects, so the pointers must not be used by a later Update.
    destroyer->victims.clear();
    // Canvases that start or stop sorting on their own, and a receiver switched off.
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        c->SetOverrideSorting(!c->OverrideSorting());
    if (auto* r = world.FindObjectOfType<ClickReceiver>()) r->SetEnabled(false);
    // No step lies between the changes and this call, so they have to take effect at once.
    ExpectSameElements(ui.CollectElements(), ReferenceElements(world));
}

}  // namespace
}  // namespace engine::test
