/*
 * Carries out a parsed script by turning each step into calls on the ScriptHost, which owns the
 * game. RunScript takes the steps in order and stops at the first that fails; RunStep picks the
 * action by verb, and WaitUntil calls back into RunStep to repeat a check between frames. Success
 * is an empty string throughout, and other text is the reason shown to the user. Nothing is kept
 * here between steps: what carries over, such as a kill, lives in the host.
 */
#include "game/scenario/script_runner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "game/scenario/absent_key_value.h"
#include "game/scenario/script_words.h"

namespace game {
namespace {

// A case-sensitive substring search. An empty `wanted` matches as soon as the list has one entry,
// but an empty list never matches.
bool Contains(const std::vector<std::string>& texts, const std::string& wanted) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(wanted) != std::string::npos; });
}

// Lists what was seen in a failure message, capped so that a busy screen stays readable: 32 items
// give the first 30, then " and 2 more".
std::string Quoted(const std::vector<std::string>& items, size_t limit = 30) {
    if (items.empty()) return "nothing";
    std::string out;
    for (size_t i = 0; i < items.size() && i < limit; ++i)
        out += fmt::format("{}\"{}\"", i ? ", " : "", items[i]);
    if (items.size() > limit) out += fmt::format(" and {} more", items.size() - limit);
    return out;
}

// An event's value as text: numbers as the shortest text that reads back the same.
std::string ValueText(const engine::EventRecord& event) {
    if (const auto* text = std::get_if<std::string>(&event.value)) return *text;
    if (const auto* number = std::get_if<double>(&event.value)) return fmt::format("{}", *number);
    // Reached when the value holds neither text nor a number; such an event matches only an empty
    // expected value.
    return "";
}

// Numbers compare as numbers ("250" matches 250.0), anything else as text.
bool ValueMatches(const engine::EventRecord& event, const std::string& expected) {
    if (const auto* number = std::get_if<double>(&event.value)) {
        // The tolerance is relative above 1 and a flat 1e-9 below it: for 250 it is 2.5e-7. An
        // expected word that is not a number fails here instead of falling back to a text
        // comparison.
        auto wanted = ParseScriptNumber(expected);
        return wanted && std::abs(*wanted - *number) <= 1e-9 * std::max(1.0, std::abs(*number));
    }
    return ValueText(event) == expected;
}

std::string Describe(const engine::EventRecord& event) {
    // Without a parameter the name stands alone; otherwise the result reads like "Sum_Coin
    // Sum_Coins_Addition=250".
    if (event.param.empty()) return event.name;
    return fmt::format("{} {}={}", event.name, event.param, ValueText(event));
}

std::string LastLines(const std::vector<std::string>& lines, size_t count = 8) {
    if (lines.empty()) return "nothing was logged";
    // The size is compared first because an unsigned subtraction would wrap on a short log. With
    // 20 lines and a count of 8, printing starts at index 12.
    const size_t from = lines.size() > count ? lines.size() - count : 0;
    std::string out =
        fmt::format("the last {} of {} lines logged:", lines.size() - from, lines.size());
    for (size_t i = from; i < lines.size(); ++i) out += "\n    " + lines[i];
    return out;
}

// Declared ahead because WaitUntil and RunStep call each other.
std::string RunStep(const ScriptStep& step, ScriptHost& host, const ScriptRunnerDef& def);

// Steps frames until the step's condition holds, for at most its limit in real seconds.
std::string WaitUntil(const ScriptStep& step, ScriptHost& host, const ScriptRunnerDef& def) {
    // The copy keeps `text` and `expected` and changes only the verb, so the condition is judged
    // by the same code as a plain expect step. The condition must not be WaitUntil itself, or the
    // calls would never end.
    ScriptStep check = step;
    check.verb = step.condition;
    // The limit is counted in frames of `frameSeconds`, not read from a clock, and rounded up so
    // that a tiny positive limit still allows one frame: 0.01 s at 60 frames a second is 0.6,
    // hence 1.
    const int maxFrames = static_cast<int>(std::ceil(step.seconds / def.frameSeconds));
    std::string why;
    // The check comes before the step, so a condition that already holds costs no frame. The exit
    // test sits between the two, so the last frame is checked as well: 300 frames mean 301 checks.
    for (int i = 0;; ++i) {
        why = RunStep(check, host, def);
        if (why.empty()) return "";
        // Tested after the condition, so a check that holds in the dead game still passes.
        // Stepping a killed game does nothing, so waiting longer could not help.
        if (host.Killed())
            return fmt::format("the game was killed at a save before it held; last seen: {}", why);
        if (i >= maxFrames) break;
        host.StepFrames(1);
    }
    return fmt::format("still not so after {} s of real time: {}", step.seconds, why);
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
            // The target is relative to the game time at the start of the step: 1.5 s begun at 10
            // s ends at 11.5 s. At half time scale that takes twice as many frames.
            const double until = host.GameSeconds() + step.seconds;
            const int maxFrames =
                static_cast<int>(std::ceil(def.waitRealLimitSeconds / def.frameSeconds));
            for (int i = 0; i < maxFrames; ++i) {
                // A small tolerance: frame times do not add up to the target exactly.
                if (host.GameSeconds() >= until - 1e-6) return "";
                // The step passes here, and RunScript then refuses whatever follows except a
                // relaunch.
                if (host.Killed()) return "";  // the game died at a save: its time has stopped
                host.StepFrames(1);
            }
            // The loop tests before each step, so the time reached by its last frame still has to
            // be looked at.
            if (host.GameSeconds() >= until - 1e-6) return "";
            return fmt::format("game time did not reach +{} s within {} s of real time (paused?)",
                               step.seconds, def.waitRealLimitSeconds);
        }
        case ScriptVerb::WaitReal:
            host.StepRealSeconds(step.seconds);
            return "";
        case ScriptVerb::WaitLive: {
            // The calendar (whole seconds) follows each whole second of real time; what the
            // game reads from it between two seconds is at most a second behind.
            double left = step.seconds;
            // The small allowance keeps rounding in `left` from losing a whole second. For 2.5 s
            // the loop runs twice and leaves 0.5.
            while (left >= 1 - 1e-9 && !host.Killed()) {
                host.StepRealSeconds(1);
                if (std::string why = host.AdvanceCalendar(1); !why.empty()) return why;
                left -= 1;
            }
            // The remaining fraction steps real time only: after 2.5 s the calendar has moved by
            // 2.
            if (left > 1e-9) host.StepRealSeconds(left);
            return "";
        }
        case ScriptVerb::WaitEvent: {
            // The count at the start is the baseline, so posts from earlier steps do not satisfy
            // the wait. An unknown name fails at once instead of using up the limit.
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
            // Values compare as text, so a stored "15" does not match "15.0". The default is
            // consulted only when the key is absent; a stored value always takes precedence.
            auto value = host.StoredValue(step.text);
            if (!value) {
                // A fresh profile holds few keys: the game reads the others as their defaults.
                auto absent = AbsentKeyValue(step.text);
                if (!absent) return fmt::format("saw no key \"{}\"", step.text);
                if (*absent == step.expected) return "";
                return fmt::format("saw no key \"{}\", which the game reads as \"{}\"", step.text,
                                   *absent);
            }
            if (*value != step.expected)
                return fmt::format("saw \"{}\" = \"{}\"", step.text, *value);
            return "";
        }
        case ScriptVerb::ExpectNoKey: {
            // Defaults play no part here: a key stored with its default value still counts as
            // present and fails.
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
            const auto events = host.AnalyticsEvents();
            // Without a parameter the name is enough. With one, name, parameter and value must all
            // match in the same record. Events logged before this step count too, unlike in
            // wait-event.
            const bool seen =
                std::any_of(events.begin(), events.end(), [&](const engine::EventRecord& e) {
                    return e.name == step.text &&
                           (step.param.empty() ||
                            (e.param == step.param && ValueMatches(e, step.expected)));
                });
            if (seen) return "";
            std::vector<std::string> logged;
            for (const engine::EventRecord& e : events) logged.push_back(Describe(e));
            return "analytics events logged: " + Quoted(logged);
        }
        case ScriptVerb::ExpectLog: {
            const auto lines = host.LogLines();
            // The search covers all the lines the host returns, though the message shows only the
            // last few.
            return Contains(lines, step.text) ? ""
                                              : fmt::format("no log line contains \"{}\"; {}",
                                                            step.text, LastLines(lines));
        }
        case ScriptVerb::ExpectTimeScale: {
            const double scale = host.TimeScale();
            if (std::abs(scale - step.number) <= step.margin) return "";
            return fmt::format("the time scale is {}", scale);
        }
        case ScriptVerb::ExpectActive:
        case ScriptVerb::ExpectInactive: {
            const auto active = host.ObjectActive(step.text);
            // A missing object fails both verbs, so a misspelt path cannot pass as inactive.
            if (!active) return fmt::format("found no object '{}', active or not", step.text);
            const bool wanted = step.verb == ScriptVerb::ExpectActive;
            if (*active == wanted) return "";
            return fmt::format("'{}' is {}", step.text, *active ? "active" : "inactive");
        }
        case ScriptVerb::ExpectFill: {
            double amount = 0;
            // `amount` is used only once the host has reported success.
            if (std::string why = host.FillAmount(step.text, amount); !why.empty()) return why;
            if (std::abs(amount - step.number) <= step.margin) return "";
            return fmt::format("the fill amount of '{}' is {:.4f}", step.text, amount);
        }
        case ScriptVerb::ExpectAdvert: {
            const auto showing = host.AdvertsShowing();
            // "none" needs an empty list. A named kind needs just one match, so "video" passes
            // while a banner is showing as well.
            const bool holds = step.text == "none" ? showing.empty()
                                                   : std::find(showing.begin(), showing.end(),
                                                               step.text) != showing.end();
            if (holds) return "";
            return showing.empty() ? "no advert is showing" : "adverts showing: " + Quoted(showing);
        }
        case ScriptVerb::WaitUntil:
            return WaitUntil(step, host, def);
        case ScriptVerb::SetCalendar:
            return host.SetCalendar(step.date);
        case ScriptVerb::KillAtNextSave:
            // Only the word "after" selects a kill following the write; other text means before
            // it.
            return host.KillAtNextSave(step.text == "after");
        case ScriptVerb::ExpectDrawn: {
            engine::RgbaImage picture;
            if (std::string why = host.DrawnFrame(picture); !why.empty()) return why;
            const engine::ColourCoverage cover =
                engine::MeasureColour(picture, step.canvasRect, step.colour, step.tolerance);
            // A measurement that covered no pixels fails even when the wanted fraction is 0.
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
            // An error from the search is reported ahead of the score, so it is not mistaken for a
            // poor match.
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
    // Every case returns, so only a value outside the listed verbs gets here. Leaving out a
    // default lets compilers warn about a verb without a case.
    return "unknown step";
}

}  // namespace

ScriptOutcome RunScript(const std::vector<ScriptStep>& steps, ScriptHost& host,
                        const ScriptRunnerDef& def) {
    ScriptOutcome outcome;
    // The kill is tested before each step, so the step during which the game dies still reports
    // its own result. An empty list passes with no steps run.
    for (const ScriptStep& step : steps) {
        // A killed game does nothing more: what it left on disk is what a relaunch finds.
        std::string why = host.Killed() && step.verb != ScriptVerb::Relaunch
                              ? "the game was killed at a save (kill-at-next-save): only a "
                                "relaunch brings it back"
                              : RunStep(step, host, def);
        // Counted before the result is judged, so the failing step is included: a failure at the
        // third step gives 3.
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
