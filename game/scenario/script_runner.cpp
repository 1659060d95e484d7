#include "game/scenario/script_runner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

bool Contains(const std::vector<std::string>& texts, const std::string& wanted) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(wanted) != std::string::npos; });
}

std::string Quoted(const std::vector<std::string>& items, size_t limit = 30) {
    if (items.empty()) return "nothing";
    std::string out;
    for (size_t i = 0; i < items.size() && i < limit; ++i)
        out += fmt::format("{}\"{}\"", i ? ", " : "", items[i]);
    if (items.size() > limit) out += fmt::format(" and {} more", items.size() - limit);
    return out;
}

// Runs one step; returns "" or what went wrong.
std::string RunStep(const ScriptStep& step, ScriptHost& host, const ScriptRunnerDef& def) {
    switch (step.verb) {
        case ScriptVerb::Load:
            return host.LoadScene(step.text);
        case ScriptVerb::Frames:
            host.StepFrames(step.frames);
            return "";
        case ScriptVerb::Wait: {
            const double until = host.GameSeconds() + step.seconds;
            const int maxFrames =
                static_cast<int>(std::ceil(def.waitRealLimitSeconds / def.frameSeconds));
            for (int i = 0; i < maxFrames; ++i) {
                // A small tolerance: frame times do not add up to the target exactly.
                if (host.GameSeconds() >= until - 1e-6) return "";
                host.StepFrames(1);
            }
            if (host.GameSeconds() >= until - 1e-6) return "";
            return fmt::format("game time did not reach +{} s within {} s of real time (paused?)",
                               step.seconds, def.waitRealLimitSeconds);
        }
        case ScriptVerb::WaitReal:
            host.StepRealSeconds(step.seconds);
            return "";
        case ScriptVerb::WaitEvent: {
            const std::optional<long> before = host.BusPosts(step.text);
            if (!before) return fmt::format("'{}' is not an event of the game's bus", step.text);
            const int maxFrames = static_cast<int>(std::ceil(step.seconds / def.frameSeconds));
            for (int i = 0; i < maxFrames; ++i) {
                host.StepFrames(1);
                if (host.BusPosts(step.text).value_or(0) > *before) return "";
            }
            return fmt::format("{} was not posted within {} s of real time", step.text,
                               step.seconds);
        }
        case ScriptVerb::AdvanceCalendar:
            return host.AdvanceCalendar(step.seconds);
        case ScriptVerb::Tap:
            return host.Tap(step.target);
        case ScriptVerb::Hold:
            return host.Hold(step.target, step.seconds);
        case ScriptVerb::Drag:
            return host.Drag(step.target, step.dx, step.dy, step.seconds);
        case ScriptVerb::ExpectKey: {
            auto value = host.StoredValue(step.text);
            if (!value) return fmt::format("saw no key \"{}\"", step.text);
            if (*value != step.expected)
                return fmt::format("saw \"{}\" = \"{}\"", step.text, *value);
            return "";
        }
        case ScriptVerb::ExpectNoKey: {
            auto value = host.StoredValue(step.text);
            return value ? fmt::format("saw \"{}\" = \"{}\"", step.text, *value) : "";
        }
        case ScriptVerb::ExpectText: {
            auto texts = host.TextsOnScreen();
            return Contains(texts, step.text) ? "" : "texts on screen: " + Quoted(texts);
        }
        case ScriptVerb::ExpectNoText: {
            auto texts = host.TextsOnScreen();
            return Contains(texts, step.text) ? "texts on screen: " + Quoted(texts) : "";
        }
        case ScriptVerb::ExpectEvent: {
            auto events = host.AnalyticsEvents();
            bool seen = std::find(events.begin(), events.end(), step.text) != events.end();
            return seen ? "" : "analytics events logged: " + Quoted(events);
        }
        case ScriptVerb::ExpectDrawn: {
            engine::RgbaImage picture;
            if (std::string why = host.DrawnFrame(picture); !why.empty()) return why;
            const engine::ColourCoverage cover =
                engine::MeasureColour(picture, step.canvasRect, step.colour, step.tolerance);
            if (cover.pixels > 0 && cover.Fraction() >= step.minFraction) return "";
            return fmt::format("drawn: {}, wanted {:.0f}%",
                               cover.Describe(step.colour, step.tolerance), step.minFraction * 100);
        }
        case ScriptVerb::ExpectDrawnText: {
            engine::RgbaImage picture;
            if (std::string why = host.DrawnFrame(picture); !why.empty()) return why;
            const engine::TextFound found =
                engine::FindDrawnText(picture, {.text = step.text,
                                                .size = step.textSize,
                                                .canvasRect = step.canvasRect,
                                                .colour = step.colour,
                                                .tolerance = step.tolerance});
            if (!found.error.empty()) return found.error;
            if (found.score >= engine::kTextFoundScore) return "";
            return fmt::format(
                "drawn: \"{}\" in {} matches at best {:.2f} (at {:.0f}, {:.0f}); "
                "{:.2f} counts as drawn",
                step.text, engine::RgbHex(step.colour), found.score, found.canvasCenter.x,
                found.canvasCenter.y, engine::kTextFoundScore);
        }
        case ScriptVerb::Screenshot:
            return host.Screenshot(step.text);
        case ScriptVerb::Relaunch:
            return host.Relaunch(step.seconds);
        case ScriptVerb::SetKey:
            return host.SetStoredValue(step.text, step.expected);
        case ScriptVerb::Video:
            return host.Advert(step.text);
    }
    return "unknown step";
}

}  // namespace

ScriptOutcome RunScript(const std::vector<ScriptStep>& steps, ScriptHost& host,
                        const ScriptRunnerDef& def) {
    ScriptOutcome outcome;
    for (const ScriptStep& step : steps) {
        std::string why = RunStep(step, host, def);
        ++outcome.stepsRun;
        if (!why.empty()) {
            outcome.passed = false;
            outcome.failure =
                fmt::format("{}:{}: {}\n  {}", def.fileName, step.line, step.source, why);
            return outcome;
        }
    }
    return outcome;
}

}  // namespace game
