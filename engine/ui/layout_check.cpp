/*
 * Measures the drawn rectangle of each visible text and reports where it leaves its box or panel,
 * or runs into another text or a control. A Checker first gathers covers, panel images, controls
 * and texts from the element list, then tests each gathered text against its own boxes, the texts
 * after it and the controls. The list must be ordered bottom first, because positions in it decide
 * what lies above what. Covered is the shared test that drops whatever an opaque rectangle hides,
 * both while gathering and for each overlap found.
 */
#include "engine/ui/layout_check.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

struct Box {
    Rect rect;
    size_t index;  // drawing order (into the elements)
};

struct Control {
    const Object* object;
    Rect rect;
    size_t lowest;  // the first of its graphics drawn
};

float Alpha(const UiElement& e) {
    return e.graphic->GetColor().a * e.alpha;
}

// Only for an unrotated, unskewed frame is Bounds() the rectangle itself. For a turned one it is
// larger than what is drawn, so such an image must not count as a cover.
bool AxisAligned(const UiFrame& f) {
    return std::fabs(f.toCanvas.ex.y) < 1e-4f && std::fabs(f.toCanvas.ey.x) < 1e-4f;
}

// The overlap of two rectangles, or none when they are apart or only touch within `tolerance`.
bool Intersection(const Rect& a, const Rect& b, float tolerance, Rect& out) {
    // Rectangles that are apart give a negative width or height, so the one comparison below
    // handles both gaps and shallow contact. With a tolerance of 1, spans 0..100 and 99.5..200
    // share 0.5 and do not count. `out` is left untouched on false.
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 - x0 <= tolerance || y1 - y0 <= tolerance) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool Holds(const Rect& outer, const Rect& inner, float tolerance) {
    return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
           inner.x + inner.w <= outer.x + outer.w + tolerance &&
           inner.y + inner.h <= outer.y + outer.h + tolerance;
}

// An object counts as within itself, which lets a text or an image placed directly on a control's
// object pass as part of it.
bool IsWithin(const Object* object, const Object* ancestor) {
    for (const Object* o = object; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

std::string PathOf(const Object* object) {
    std::string path;
    for (const Object* o = object; o; o = o->Parent())
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    return path;
}

class Checker {
  public:
    Checker(const std::vector<UiElement>& elements, const TextMeasure& measure,
            const LayoutCheckOptions& options)
        : elements_(elements), measure_(measure), options_(options) {}

    // Good for one call per Checker: Gather appends to the member lists without clearing them, and
    // the result is moved out.
    std::vector<LayoutFault> Run() {
        Gather();
        for (size_t a = 0; a < texts_.size(); ++a) {
            CheckBoxes(texts_[a]);
            // Starting after `a` reports each pair once, with the text drawn earlier as the
            // fault's subject.
            for (size_t b = a + 1; b < texts_.size(); ++b) CheckPair(texts_[a], texts_[b]);
            for (const Control& c : controls_) CheckControl(texts_[a], c);
        }
        return std::move(faults_);
    }

  private:
    struct Placed {
        const Text* text;
        size_t index;
        Rect drawn;
    };

    void Gather() {
        const Rect screen = RootCanvasFrame().Bounds();
        std::unordered_map<const Object*, size_t> controlOf;
        for (size_t i = 0; i < elements_.size(); ++i) {
            const UiElement& e = elements_[i];
            const Object* object = &e.graphic->GetObject();
            if (const auto* image = dynamic_cast<const Image*>(e.graphic)) {
                // try_emplace keeps the first entry, so a later image on the same object does not
                // replace it.
                if (Alpha(e) >= options_.minAlpha) imageOf_.try_emplace(object, i);
                const bool solidShape = image->Shape() == ImageShape::Rectangle ||
                                        image->Shape() == ImageShape::RoundedRectangle;
                const bool whole =
                    image->GetFillMethod() == FillMethod::None || image->FillAmount() >= 1;
                // Ellipses, polygons and partly filled images leave some of their rectangle open,
                // so they cannot hide what lies below.
                if (solidShape && whole && Alpha(e) >= 0.99f && AxisAligned(e.frame))
                    covers_.push_back({e.frame.Bounds(), i});
            }
            // The controls this graphic is part of.
            for (const Object* o = object; o; o = o->Parent()) {
                const auto* selectable = o->GetComponent<Selectable>();
                if (!selectable) continue;
                // Elements come bottom first, so the first graphic to reach a control gives its
                // `lowest`; later ones must not overwrite it.
                if (controlOf.contains(o)) continue;
                const Rect rect = ComputeFrame(*o).Bounds();
                // Without this, a control as large as the screen would be reported against every
                // text outside it.
                if (Holds(rect, screen, options_.tolerance)) continue;  // a backdrop
                controlOf[o] = controls_.size();
                controls_.push_back({o, rect, i});
            }
        }
        // Texts need a second pass: a cover is drawn after what it hides, so covers_ must be
        // complete before Covered is asked.
        for (size_t i = 0; i < elements_.size(); ++i) {
            const UiElement& e = elements_[i];
            const auto* text = dynamic_cast<const Text*>(e.graphic);
            if (!text || text->PlainText().empty() || Alpha(e) < options_.minAlpha) continue;
            const Rect drawn = text->DrawnBounds(e.frame, &measure_);
            if (drawn.w <= 0 || drawn.h <= 0) continue;
            if (Covered(drawn, i, nullptr)) continue;
            texts_.push_back({text, i, drawn});
        }
        // The control itself is passed as the exception, otherwise its own opaque background,
        // drawn after its lowest graphic, could hide it from the check.
        std::erase_if(controls_,
                      [&](const Control& c) { return Covered(c.rect, c.lowest, c.object); });
    }

    // An opaque rectangle drawn after `index`, not part of `except`, covers all of `r`.
    bool Covered(const Rect& r, size_t index, const Object* except) const {
        for (const Box& cover : covers_) {
            if (cover.index <= index) continue;
            if (except && IsWithin(&elements_[cover.index].graphic->GetObject(), except)) continue;
            // One cover must hold the whole rectangle with no tolerance; two covers that hide it
            // only together do not count.
            if (Holds(cover.rect, r, 0)) return true;
        }
        return false;
    }

    void Add(LayoutFaultKind kind, const Placed& t, const Object* other, const Rect& otherRect) {
        faults_.push_back({kind, PathOf(&t.text->GetObject()), PathOf(other), t.drawn, otherRect});
    }

    void CheckBoxes(const Placed& t) {
        const UiElement& e = elements_[t.index];
        const Object* object = &t.text->GetObject();
        const Rect box = e.frame.Bounds();
        if (!Holds(box, t.drawn, options_.tolerance))
            Add(LayoutFaultKind::TextLeavesItsBox, t, object, box);
        // Climbs to the nearest ancestor with a visible image drawn before the text and tests only
        // that one. An image drawn after the text is passed over and the climb goes on. The image
        // is looked up before the canvas test, so a canvas that sorts on its own can still be the
        // panel through its own image.
        for (const Object* o = object->Parent(); o; o = o->Parent()) {
            auto it = imageOf_.find(o);
            if (it != imageOf_.end() && it->second < t.index) {
                const Rect panel = elements_[it->second].frame.Bounds();
                if (!Holds(panel, t.drawn, options_.tolerance))
                    Add(LayoutFaultKind::TextLeavesItsPanel, t, o, panel);
                break;
            }
            // A canvas that sorts on its own is a layer of its own, drawn over what holds it.
            if (const Canvas* canvas = o->GetComponent<Canvas>(); canvas && canvas->SortsOnItsOwn())
                break;
        }
    }

    void CheckPair(const Placed& a, const Placed& b) {
        Rect overlap;
        if (!Intersection(a.drawn, b.drawn, options_.tolerance, overlap)) return;
        // Hiding the lower text within the overlap is enough, since the two then no longer mix.
        // With texts at 3 and 7, a cover at 5 hides the first and leaves the second readable.
        if (Covered(overlap, std::min(a.index, b.index), nullptr)) return;
        Add(LayoutFaultKind::TextsOverlap, a, &b.text->GetObject(), b.drawn);
    }

    void CheckControl(const Placed& t, const Control& c) {
        const Object* object = &t.text->GetObject();
        // Neither a control's own label nor a control nested under the text's object is a clash.
        if (IsWithin(object, c.object) || IsWithin(c.object, object)) return;
        Rect overlap;
        if (!Intersection(t.drawn, c.rect, options_.tolerance, overlap)) return;
        // The control's own images are excepted: a button background drawn over a foreign text is
        // the clash itself, not a cover that excuses it.
        if (Covered(overlap, std::min(t.index, c.lowest), c.object)) return;
        Add(LayoutFaultKind::TextOverControl, t, c.object, c.rect);
    }

    const std::vector<UiElement>& elements_;
    const TextMeasure& measure_;
    LayoutCheckOptions options_;
    std::vector<Box> covers_;
    // Holds indices into elements_, as do the other lists, so the caller's vector must stay
    // unchanged during the run.
    std::unordered_map<const Object*, size_t> imageOf_;  // first visible image of each object
    std::vector<Control> controls_;
    std::vector<Placed> texts_;
    std::vector<LayoutFault> faults_;
};

const char* KindName(LayoutFaultKind kind) {
    switch (kind) {
        case LayoutFaultKind::TextsOverlap:
            return "overlaps the text";
        case LayoutFaultKind::TextLeavesItsBox:
            return "leaves its own box";
        case LayoutFaultKind::TextLeavesItsPanel:
            return "leaves its panel";
        case LayoutFaultKind::TextOverControl:
            return "lies over the control";
    }
    return "?";
}

// Prints two opposite corners rather than a size, rounded to whole units: x 10, y 20, w 100, h 50
// gives "[10, 20 .. 110, 70]".
std::string Describe(const Rect& r) {
    return fmt::format("[{:.0f}, {:.0f} .. {:.0f}, {:.0f}]", r.x, r.y, r.x + r.w, r.y + r.h);
}

}  // namespace

std::vector<LayoutFault> FindLayoutFaults(const std::vector<UiElement>& elements,
                                          const TextMeasure& measure,
                                          const LayoutCheckOptions& options) {
    return Checker(elements, measure, options).Run();
}

std::string DescribeLayoutFault(const LayoutFault& fault) {
    return fmt::format("{} {} {} {} {}", fault.text, Describe(fault.textRect), KindName(fault.kind),
                       fault.other, Describe(fault.otherRect));
}

}  // namespace engine
