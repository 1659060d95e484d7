#include "engine/ui/ui_collect.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_receiver.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

size_t SlotOf(const std::type_info* type, size_t mask) {
    const auto bits = reinterpret_cast<uintptr_t>(type);
    return static_cast<size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask;
}

uint8_t Classify(const Component& c) {
    uint8_t kinds = 0;
    if (dynamic_cast<const Canvas*>(&c)) kinds |= kUiCanvas;
    if (dynamic_cast<const RectTransform*>(&c)) kinds |= kUiRectTransform;
    if (dynamic_cast<const Graphic*>(&c)) kinds |= kUiGraphic;
    if (dynamic_cast<const Selectable*>(&c)) kinds |= kUiSelectable;
    if (dynamic_cast<const ClickReceiver*>(&c)) kinds |= kUiClickReceiver;
    return kinds;
}

// The UI components of one object: the first live one of each kind, as GetComponent finds.
struct ObjectParts {
    static constexpr size_t kKnownKinds = 8;
    uint8_t kinds[kKnownKinds] = {};  // of the first components, so graphics need no new probe
    const Canvas* canvas = nullptr;
    const ClickReceiver* receiver = nullptr;
    const RectTransform* rect = nullptr;
    bool disabledControl = false;  // a Selectable that is not interactable
    bool hasGraphic = false;
};

// A canvas that sorts on its own, with what its traversal needs and the range of `elements`
// its graphics took.
struct SortGroup {
    const Canvas* canvas;
    Object* object;
    UiFrame frame;
    float alpha;
    Object* canvasRoot;
    size_t begin = 0, end = 0;
};

class Collector {
  public:
    Collector(UiKindTable& kinds, std::vector<UiElement>& elements)
        : kinds_(kinds), elements_(elements) {}

    std::vector<SortGroup> groups;

    const Canvas* LiveCanvas(const Object& object) {
        for (const auto& c : object.Components())
            if (!c->IsDestroyed() && (kinds_.Of(*c) & kUiCanvas))
                return static_cast<const Canvas*>(c.get());
        return nullptr;
    }

    // Groups found while traversing one are appended, and traversed after it: each group's
    // graphics take one run of `elements`.
    void TraverseAll() {
        for (size_t i = 0; i < groups.size(); ++i) {
            const SortGroup g = groups[i];
            groups[i].begin = elements_.size();
            Visit(*g.object, g.frame, g.alpha, g.canvasRoot, false, true);
            groups[i].end = elements_.size();
        }
    }

  private:
    ObjectParts Parts(const Object& object) {
        ObjectParts p;
        const auto& components = object.Components();
        for (size_t i = 0; i < components.size(); ++i) {
            const auto& c = components[i];
            if (c->IsDestroyed()) continue;
            const uint8_t kinds = kinds_.Of(*c);
            if (i < ObjectParts::kKnownKinds) p.kinds[i] = kinds;
            if (!kinds) continue;
            const Component* raw = c.get();
            if ((kinds & kUiCanvas) && !p.canvas) p.canvas = static_cast<const Canvas*>(raw);
            if ((kinds & kUiClickReceiver) && !p.receiver)
                p.receiver = static_cast<const ClickReceiver*>(raw);
            if ((kinds & kUiRectTransform) && !p.rect)
                p.rect = static_cast<const RectTransform*>(raw);
            if ((kinds & kUiSelectable) && !static_cast<const Selectable*>(raw)->Interactable())
                p.disabledControl = true;
            if (kinds & kUiGraphic) p.hasGraphic = true;
        }
        return p;
    }

    // `frame` is the object's own frame for a group's root, its parent's otherwise.
    void Visit(const Object& object, const UiFrame& frame, float alpha, Object* canvasRoot,
               bool receives, bool groupRoot) {
        if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
        const ObjectParts parts = Parts(object);
        const UiFrame own = groupRoot ? frame : ChildFrame(frame, object, parts.rect);
        if (parts.canvas) {
            if (!groupRoot && parts.canvas->OverrideSorting()) {
                groups.push_back(
                    {parts.canvas, const_cast<Object*>(&object), own, alpha, canvasRoot});
                return;
            }
            // Each canvas takes taps through its own receiver only.
            receives = parts.receiver && parts.receiver->Enabled();
        }
        if (parts.disabledControl) alpha *= Selectable::kDisabledAlpha;
        if (parts.hasGraphic) {
            const auto& components = object.Components();
            for (size_t i = 0; i < components.size(); ++i) {
                const auto& c = components[i];
                if (c->IsDestroyed()) continue;
                const uint8_t kinds = i < ObjectParts::kKnownKinds ? parts.kinds[i] : kinds_.Of(*c);
                if (!(kinds & kUiGraphic)) continue;
                const auto* graphic = static_cast<const Graphic*>(c.get());
                if (!graphic->Enabled()) continue;
                UiElement& e = elements_.emplace_back();
                e.graphic = graphic;
                e.frame = own;
                e.alpha = alpha;
                e.receivesTaps = receives;
                e.canvasRoot = canvasRoot;
            }
        }
        // Nothing here runs game code, so the children cannot change under the loop.
        for (const Object* child : object.Children())
            Visit(*child, own, alpha, canvasRoot, receives, false);
    }

    UiKindTable& kinds_;
    std::vector<UiElement>& elements_;
};

}  // namespace

uint8_t UiKindTable::Of(const Component& component) {
    const std::type_info* type = &typeid(component);
    const size_t mask = slots_.size() - 1;
    for (size_t i = SlotOf(type, mask);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.type == type) return slot.kinds;
        if (!slot.type) break;
    }
    // A class not met before. Two type_info objects of one class (from two shared libraries)
    // only cost a second slot: the kinds come from the component itself.
    const uint8_t kinds = Classify(component);
    if (2 * (used_ + 1) > slots_.size()) Grow();
    const size_t newMask = slots_.size() - 1;
    size_t i = SlotOf(type, newMask);
    while (slots_[i].type) i = (i + 1) & newMask;
    slots_[i] = {type, kinds};
    ++used_;
    return kinds;
}

void UiKindTable::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (!s.type) continue;
        size_t i = SlotOf(s.type, mask);
        while (slots_[i].type) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

void CollectUiElements(const World& world, UiKindTable& kinds, std::vector<UiElement>& out) {
    out.clear();
    Collector c(kinds, out);
    for (Object* o : world.Objects()) {
        if (!o->ActiveInHierarchy()) continue;
        const Canvas* canvas = c.LiveCanvas(*o);
        if (canvas && canvas->IsRootCanvas())
            c.groups.push_back({canvas, o, RootCanvasFrame(), 1, o});
    }
    c.TraverseAll();

    // Rank the groups by their sorting, keeping discovery order for ties; each group's
    // graphics keep their hierarchy order.
    std::vector<size_t> byRank(c.groups.size());
    for (size_t i = 0; i < byRank.size(); ++i) byRank[i] = i;
    std::stable_sort(byRank.begin(), byRank.end(), [&](size_t a, size_t b) {
        const Canvas* ca = c.groups[a].canvas;
        const Canvas* cb = c.groups[b].canvas;
        return std::make_tuple(ca->SortingLayerValue(), ca->SortingOrder()) <
               std::make_tuple(cb->SortingLayerValue(), cb->SortingOrder());
    });
    for (const SortGroup& group : c.groups) {
        for (size_t i = group.begin; i < group.end; ++i) {
            out[i].sortingLayer = group.canvas->SortingLayerValue();
            out[i].sortingOrder = group.canvas->SortingOrder();
        }
    }
    if (std::is_sorted(byRank.begin(), byRank.end())) return;  // already bottom first
    std::vector<UiElement> ranked;
    ranked.reserve(out.size());
    for (size_t g : byRank)
        ranked.insert(ranked.end(), out.begin() + static_cast<std::ptrdiff_t>(c.groups[g].begin),
                      out.begin() + static_cast<std::ptrdiff_t>(c.groups[g].end));
    out.swap(ranked);
}

}  // namespace engine
