/*
 * Turns a world's UI into draw commands and tap answers. Draw and Raycast share elements_, the
 * bottom-first list that Collect fills: Draw walks it forwards and hands out rising orders,
 * Raycast walks it backwards and stops at the first match. Focus is kept apart from that list, as
 * a handle and a start time that Draw reads for the caret.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_receiver.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_collect.h"

namespace engine {

UiSystem::UiSystem(World& world) : world_(world), kinds_(std::make_unique<UiKindTable>()) {
    if (world_.GetServices().Get<UiSystem>())
        log::Error("UiSystem: the world already has one; the new one replaces it");
    world_.GetServices().Set<UiSystem>(this);
}

// The check matters when a second system has taken over the service: with A made first and B
// second, destroying A must leave B registered.
UiSystem::~UiSystem() {
    if (world_.GetServices().Get<UiSystem>() == this) world_.GetServices().Set<UiSystem>(nullptr);
}

UiSystem* UiSystem::Of(World& world) {
    return world.GetServices().Get<UiSystem>();
}

// Fills a list of its own and leaves elements_ and its stamps alone, so a call here does not
// affect what Raycast reuses.
std::vector<UiElement> UiSystem::CollectElements() const {
    std::vector<UiElement> out;
    CollectUiElements(world_, *kinds_, out);
    return out;
}

void UiSystem::Collect() const {
    // Frame and stamp are read before the walk, so if the stamp moves during it, the next Raycast
    // sees a difference and collects again.
    collectedFrame_ = world_.Clock().FrameCount();
    collectedStamp_ = world_.SceneStamp();
    CollectUiElements(world_, *kinds_, elements_);
    collected_ = true;
}

void UiSystem::Draw(DrawList& out) const {
    // Once a frame, always afresh; hit tests later in the frame reuse what it collected.
    Collect();
    const std::vector<UiElement>& elements = elements_;
    GraphicDrawParams params;
    params.measure = &measure_;
    const TextInput* focused = Focused();
    const Graphic* caretAfter = nullptr;
    if (focused && focused->IsInteractable()) {
        const double shown = world_.Clock().RealtimeSinceStartup() - focusedAt_;
        // The caret shows in the first half of each one-second cycle: 1.3 s after the start gives
        // 0.3, shown; 0.7 s is hidden.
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
        // The third graphic of sorting order 2 gets 2 * 32768 + 2 = 65538. Sorting orders from
        // -65536 to 65535 keep the result within a 32-bit int.
        params.order = e.sortingOrder * kOrderSlots + std::min(next, kOrderSlots - 1);
        params.alpha = e.alpha;
        ++next;
        e.graphic->Emit(out, e.frame, params);
        // The caret takes the slot right after its text, so later elements still cover it, and a
        // text that was not collected gets no caret.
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
    // collected_ is needed because the stored frame and stamp start at 0 and could match a new
    // world by chance.
    if (!collected_ || collectedFrame_ != world_.Clock().FrameCount() ||
        collectedStamp_ != world_.SceneStamp())
        Collect();
    const std::vector<UiElement>& elements = elements_;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->receivesTaps || !it->graphic->RaycastTarget()) continue;
        if (!it->graphic->HitTest(it->frame, canvasPoint)) continue;
        Object& object = it->graphic->GetObject();
        return UiHit{object.GetHandle(), it->canvasRoot->GetHandle(), canvasPoint};
    }
    return std::nullopt;
}

// The new focus and its time are set before the old input's handlers run, so a handler that calls
// Focused() sees the new state. Focusing the same input again does nothing.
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
