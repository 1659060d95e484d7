#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_receiver.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_input.h"

namespace engine {
namespace {

// A canvas that sorts on its own, with what its traversal needs.
struct SortGroup {
    const Canvas* canvas;
    UiFrame frame;
    float alpha;
    Object* canvasRoot;
};

bool ReceivesTaps(const Object& object) {
    const Canvas* canvas = CanvasOf(object);
    if (!canvas) return false;
    const auto* receiver = canvas->GetObject().GetComponent<ClickReceiver>();
    return receiver && receiver->Enabled();
}

float OwnAlpha(const Object& object) {
    for (const Selectable* s : object.GetComponents<Selectable>())
        if (!s->Interactable()) return Selectable::kDisabledAlpha;
    return 1;
}

class Collector {
  public:
    std::vector<SortGroup> groups;
    // Element and the index of its group, in traversal order.
    std::vector<std::pair<UiElement, size_t>> elements;

    void Traverse(size_t groupIndex) {
        const SortGroup g = groups[groupIndex];
        Visit(g.canvas->GetObject(), g.frame, g.alpha, groupIndex, g.canvasRoot, true);
    }

  private:
    void Visit(const Object& object, const UiFrame& frame, float alpha, size_t group,
               Object* canvasRoot, bool groupRoot) {
        if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
        if (!groupRoot) {
            const Canvas* canvas = object.GetComponent<Canvas>();
            if (canvas && canvas->OverrideSorting()) {
                groups.push_back({canvas, frame, alpha, canvasRoot});
                return;
            }
        }
        alpha *= OwnAlpha(object);
        bool receives = false, receivesKnown = false;
        for (const Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->Enabled()) continue;
            if (!receivesKnown) {
                receives = ReceivesTaps(object);
                receivesKnown = true;
            }
            UiElement e;
            e.graphic = graphic;
            e.frame = frame;
            e.alpha = alpha;
            e.receivesTaps = receives;
            e.canvasRoot = canvasRoot;
            elements.emplace_back(e, group);
        }
        for (const Object* child : std::vector<Object*>(object.Children()))
            Visit(*child, ChildFrame(frame, *child), alpha, group, canvasRoot, false);
    }
};

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    if (world_.GetServices().Get<UiSystem>())
        log::Error("UiSystem: the world already has one; the new one replaces it");
    world_.GetServices().Set<UiSystem>(this);
}

UiSystem::~UiSystem() {
    if (world_.GetServices().Get<UiSystem>() == this) world_.GetServices().Set<UiSystem>(nullptr);
}

UiSystem* UiSystem::Of(World& world) {
    return world.GetServices().Get<UiSystem>();
}

std::vector<UiElement> UiSystem::CollectElements() const {
    Collector c;
    for (Object* o : world_.Objects()) {
        if (!o->ActiveInHierarchy()) continue;
        const Canvas* canvas = o->GetComponent<Canvas>();
        if (canvas && canvas->IsRootCanvas()) c.groups.push_back({canvas, RootCanvasFrame(), 1, o});
    }
    for (size_t i = 0; i < c.groups.size(); ++i) c.Traverse(i);

    // Rank the groups by their sorting, keeping discovery order for ties.
    std::vector<size_t> byRank(c.groups.size());
    for (size_t i = 0; i < byRank.size(); ++i) byRank[i] = i;
    std::stable_sort(byRank.begin(), byRank.end(), [&](size_t a, size_t b) {
        const Canvas* ca = c.groups[a].canvas;
        const Canvas* cb = c.groups[b].canvas;
        return std::make_tuple(ca->SortingLayerValue(), ca->SortingOrder()) <
               std::make_tuple(cb->SortingLayerValue(), cb->SortingOrder());
    });
    std::vector<size_t> rankOf(c.groups.size());
    for (size_t r = 0; r < byRank.size(); ++r) rankOf[byRank[r]] = r;
    std::stable_sort(c.elements.begin(), c.elements.end(), [&](const auto& a, const auto& b) {
        return rankOf[a.second] < rankOf[b.second];
    });

    std::vector<UiElement> out;
    out.reserve(c.elements.size());
    for (auto& [e, group] : c.elements) {
        const Canvas* canvas = c.groups[group].canvas;
        e.sortingLayer = canvas->SortingLayerValue();
        e.sortingOrder = canvas->SortingOrder();
        out.push_back(e);
    }
    return out;
}

void UiSystem::Draw(DrawList& out) const {
    const std::vector<UiElement> elements = CollectElements();
    GraphicDrawParams params;
    params.measure = &measure_;
    const TextInput* focused = Focused();
    const Graphic* caretAfter = nullptr;
    if (focused && focused->IsInteractable()) {
        const double shown = world_.Clock().RealtimeSinceStartup() - focusedAt_;
        if (std::fmod(shown, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds)
            caretAfter = focused->TextComponent().Get();
    }
    // Items of canvases with the same (layer, order) share one run of orders, in drawing order.
    int runLayer = 0, runOrder = 0, next = 0;
    bool first = true, overflowLogged = false;
    for (const UiElement& e : elements) {
        if (first || e.sortingLayer != runLayer || e.sortingOrder != runOrder) {
            runLayer = e.sortingLayer;
            runOrder = e.sortingOrder;
            next = 0;
            first = false;
        }
        if (next >= kOrderSlots && !overflowLogged) {
            log::Error(
                "UI: more than {} graphics on canvases of sorting order {}; the rest share "
                "the last order",
                kOrderSlots, runOrder);
            overflowLogged = true;
        }
        params.sortingLayer = e.sortingLayer;
        params.order = e.sortingOrder * kOrderSlots + std::min(next, kOrderSlots - 1);
        params.alpha = e.alpha;
        ++next;
        e.graphic->Emit(out, e.frame, params);
        if (e.graphic == caretAfter) {
            const auto* text = static_cast<const Text*>(caretAfter);
            const auto [bottom, top] = text->CaretLine(e.frame, &measure_);
            DrawShape caret;
            caret.kind = ShapeKind::Line;
            caret.points = {bottom, top};
            caret.width = kCaretWidth * e.frame.toCanvas.ex.Length();
            caret.fill = text->GetColor().WithAlpha(text->GetColor().a * e.alpha);
            caret.sortingLayer = e.sortingLayer;
            caret.order = e.sortingOrder * kOrderSlots + std::min(next++, kOrderSlots - 1);
            out.Add(std::move(caret));
        }
    }
}

std::optional<UiHit> UiSystem::Raycast(Vec2 canvasPoint) const {
    const std::vector<UiElement> elements = CollectElements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->receivesTaps || !it->graphic->RaycastTarget()) continue;
        if (!it->graphic->HitTest(it->frame, canvasPoint)) continue;
        Object& object = it->graphic->GetObject();
        return UiHit{object.GetHandle(), it->canvasRoot->GetHandle(), canvasPoint};
    }
    return std::nullopt;
}

void UiSystem::SetFocus(TextInput* input) {
    TextInput* old = focused_.Get();
    if (old == input) return;
    focused_ = HandleOf(input);
    focusedAt_ = world_.Clock().RealtimeSinceStartup();
    if (old) old->onEndEdit.Invoke(old->Describe("onEndEdit"), old->GetText());
}

void UiSystem::ClearFocus() {
    SetFocus(nullptr);
}

}  // namespace engine
