/*
 * Turns the text of a scenario script into a list of checked steps. ParseScript cuts the text into
 * lines and words, finds the first word in kVerbs, and has ReadArgs fill a step from the rest,
 * following the argument shape in the verb's row. Errors are collected with file and line rather
 * than ending the parse, so one run reports all faulty lines, and a faulty line adds no step. A
 * new verb needs a row in kVerbs, and a new shape also needs a case in ReadArgs.
 */
#include "game/scenario/script.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/scenario/script_words.h"

namespace game {
namespace {

// What each verb takes after its name.
enum class Args {
    Name,
    Count,
    Seconds,
    // May be left out, and may be negative: it is read as a calendar step, not as a wait.
    OptionalSeconds,
    Target,
    TargetSeconds,
    TargetDrag,
    KeyValue,
    // Read just like Name: exactly one word, which must not be empty.
    Text,
    Drawn,
    DrawnText,
    NameOptionalSeconds,
    // One word or three: a parameter without its value is refused.
    Event,
    Number,
    Fill,
    // One word out of the list ChoicesOf gives for the verb.
    OneOf,
    WaitUntil,
    Date,
    // Unlike Seconds, this may be negative, and its size is limited.
    CalendarSeconds,
};

// `usage` is what the script's writer sees after "expected:" when the words do not fit, so it has
// to agree with what ReadArgs accepts for `args`.
struct VerbInfo {
    std::string_view name;
    ScriptVerb verb;
    Args args;
    std::string_view usage;
};

// Names and verbs must each be unique here: ParseScript would take the last row with a given name,
// while ScriptVerbName takes the first row with a given verb.
constexpr std::array kVerbs{
    VerbInfo{"load", ScriptVerb::Load, Args::Name, "load SCENE"},
    VerbInfo{"frames", ScriptVerb::Frames, Args::Count, "frames COUNT"},
    VerbInfo{"wait", ScriptVerb::Wait, Args::Seconds, "wait SECONDS"},
    VerbInfo{"wait-real", ScriptVerb::WaitReal, Args::Seconds, "wait-real SECONDS"},
    VerbInfo{"wait-live", ScriptVerb::WaitLive, Args::Seconds, "wait-live SECONDS"},
    VerbInfo{"advance-calendar", ScriptVerb::AdvanceCalendar, Args::CalendarSeconds,
             "advance-calendar SECONDS"},
    VerbInfo{"tap", ScriptVerb::Tap, Args::Target, "tap NAME | tap text:\"TEXT\""},
    VerbInfo{"hold", ScriptVerb::Hold, Args::TargetSeconds, "hold TARGET SECONDS"},
    VerbInfo{"drag", ScriptVerb::Drag, Args::TargetDrag, "drag TARGET DX DY [SECONDS]"},
    VerbInfo{"expect-key", ScriptVerb::ExpectKey, Args::KeyValue, "expect-key KEY VALUE"},
    VerbInfo{"expect-no-key", ScriptVerb::ExpectNoKey, Args::Name, "expect-no-key KEY"},
    VerbInfo{"expect-text", ScriptVerb::ExpectText, Args::Text, "expect-text \"TEXT\""},
    VerbInfo{"expect-no-text", ScriptVerb::ExpectNoText, Args::Text, "expect-no-text \"TEXT\""},
    VerbInfo{"expect-event", ScriptVerb::ExpectEvent, Args::Event,
             "expect-event NAME [PARAM VALUE]"},
    VerbInfo{"expect-drawn", ScriptVerb::ExpectDrawn, Args::Drawn,
             "expect-drawn X Y W H COLOUR [TOLERANCE [MIN_FRACTION]]"},
    VerbInfo{"expect-drawn-text", ScriptVerb::ExpectDrawnText, Args::DrawnText,
             "expect-drawn-text \"TEXT\" SIZE X Y W H COLOUR [TOLERANCE]"},
    VerbInfo{"screenshot", ScriptVerb::Screenshot, Args::Text, "screenshot FILE"},
    VerbInfo{"relaunch", ScriptVerb::Relaunch, Args::OptionalSeconds, "relaunch [SECONDS AWAY]"},
    VerbInfo{"set-key", ScriptVerb::SetKey, Args::KeyValue, "set-key KEY VALUE"},
    VerbInfo{"video", ScriptVerb::Video, Args::OneOf, "video finish | abandon | close"},
    VerbInfo{"expect-time-scale", ScriptVerb::ExpectTimeScale, Args::Number,
             "expect-time-scale SCALE"},
    VerbInfo{"expect-active", ScriptVerb::ExpectActive, Args::Name, "expect-active PATH"},
    VerbInfo{"expect-inactive", ScriptVerb::ExpectInactive, Args::Name, "expect-inactive PATH"},
    VerbInfo{"expect-fill", ScriptVerb::ExpectFill, Args::Fill, "expect-fill PATH AMOUNT [MARGIN]"},
    VerbInfo{"expect-advert", ScriptVerb::ExpectAdvert, Args::OneOf,
             "expect-advert none | video | interstitial | banner"},
    VerbInfo{"expect-log", ScriptVerb::ExpectLog, Args::Text, "expect-log \"TEXT\""},
    VerbInfo{"wait-until", ScriptVerb::WaitUntil, Args::WaitUntil,
             "wait-until key KEY VALUE [SECONDS] | wait-until text \"TEXT\" [SECONDS]"},
    VerbInfo{"set-calendar", ScriptVerb::SetCalendar, Args::Date,
             "set-calendar YYYY-MM-DDTHH:MM:SS+HH:MM"},
    VerbInfo{"kill-at-next-save", ScriptVerb::KillAtNextSave, Args::OneOf,
             "kill-at-next-save before | after"},
    VerbInfo{"wait-event", ScriptVerb::WaitEvent, Args::NameOptionalSeconds,
             "wait-event EVENT [SECONDS]"},
};

// The words a verb of Args::OneOf accepts.
std::vector<std::string_view> ChoicesOf(ScriptVerb verb) {
    // A verb with Args::OneOf needs a case here; the empty default list would make ReadArgs refuse
    // every word for it. The same words appear in the verb's usage text and have to be changed
    // together with it.
    switch (verb) {
        case ScriptVerb::Video:
            return {"finish", "abandon", "close"};
        case ScriptVerb::ExpectAdvert:
            return {"none", "video", "interstitial", "banner"};
        case ScriptVerb::KillAtNextSave:
            return {"before", "after"};
        default:
            return {};
    }
}

// A calendar step in seconds, either way: going back is how a clock set back is tested.
std::string ReadCalendarSeconds(const std::string& word, std::string_view what, double& out) {
    // `what` ends the error sentence, so that one reader serves both advance-calendar and
    // relaunch. The limit applies to both directions, and `out` is set only on success. The host
    // checks the step again at run time, when the current date is known.
    auto v = ParseScriptNumber(word);
    if (!v) return fmt::format("'{}' is not a number of seconds", word);
    if (std::abs(*v) > kMaxCalendarStepSeconds)
        return fmt::format("'{}' is beyond the {:.0f} seconds (100 years) {}", word,
                           kMaxCalendarStepSeconds, what);
    out = *v;
    return "";
}

ScriptTarget ParseTarget(const std::string& word) {
    constexpr std::string_view kTextPrefix = "text:";
    // Searching backwards from position 0 tests only the beginning of the word. "text:Play"
    // becomes the text "Play", while "btnHome" stays an object path.
    if (word.rfind(kTextPrefix, 0) == 0)
        return {ScriptTarget::Kind::Text, word.substr(kTextPrefix.size())};
    return {ScriptTarget::Kind::Object, word};
}

// Reads X Y W H (canvas units, a positive size) from w[at..at+3].
std::string ReadRect(const std::vector<std::string>& w, size_t at, engine::Rect& out) {
    // The caller must have checked that four words exist from `at` on, since nothing here tests
    // the length. A width or height of 0 is refused, as it would leave no area to look at.
    auto x = ParseScriptNumber(w[at]), y = ParseScriptNumber(w[at + 1]);
    auto width = ParseScriptNumber(w[at + 2]), height = ParseScriptNumber(w[at + 3]);
    if (!x || !y || !width || !height || *width <= 0 || *height <= 0)
        return fmt::format("'{} {} {} {}' is not a rectangle X Y W H", w[at], w[at + 1], w[at + 2],
                           w[at + 3]);
    out = {static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*width),
           static_cast<float>(*height)};
    return "";
}

std::string ReadColour(const std::string& word, engine::Rgb8& out) {
    auto colour = engine::ParseRgbHex(word);
    if (!colour) return fmt::format("'{}' is not a colour #RRGGBB", word);
    out = *colour;
    return "";
}

// `out` keeps its value on failure, and callers skip this reader when the word is left out, so a
// default must be in the step beforehand.
std::string ReadTolerance(const std::string& word, int& out) {
    auto v = ParseScriptInt(word);
    if (!v || *v < 0 || *v > 255)
        return fmt::format("'{}' is not a colour tolerance from 0 to 255", word);
    out = *v;
    return "";
}

// Fills `step` from the words after the verb; returns an error text or "".
std::string ReadArgs(const VerbInfo& info, const std::vector<std::string>& w, ScriptStep& step) {
    // Counts the words after the verb, so w[1] to w[n] are the arguments. `w` must hold at least
    // the verb, or the subtraction would wrap round; ParseScript skips lines without words. Each
    // case checks n before it touches the words.
    const size_t n = w.size() - 1;
    auto wrongCount = [&] { return fmt::format("expected: {}", info.usage); };
    // For waits and durations: 0 is allowed, a negative number is not. `out` keeps its earlier
    // value on failure.
    auto seconds = [&](size_t i, double& out) -> std::string {
        auto v = ParseScriptNumber(w[i]);
        if (!v || *v < 0) return fmt::format("'{}' is not a number of seconds", w[i]);
        out = *v;
        return "";
    };
    switch (info.args) {
        case Args::Name:
        case Args::Text:
            if (n != 1 || w[1].empty()) return wrongCount();
            step.text = w[1];
            return "";
        case Args::OneOf: {
            if (n != 1) return wrongCount();
            step.text = w[1];
            // A wrong word gets the usage text as its error, because that text lists the accepted
            // words.
            const auto choices = ChoicesOf(info.verb);
            if (std::find(choices.begin(), choices.end(), step.text) == choices.end())
                return wrongCount();
            return "";
        }
        case Args::Event:
            if ((n != 1 && n != 3) || w[1].empty()) return wrongCount();
            step.text = w[1];
            // The value w[3] may be empty, so a parameter can be expected to hold an empty text;
            // its name may not be.
            if (n == 3) {
                if (w[2].empty()) return wrongCount();
                step.param = w[2];
                step.expected = w[3];
            }
            return "";
        case Args::Number: {
            if (n != 1) return wrongCount();
            auto v = ParseScriptNumber(w[1]);
            if (!v || *v < 0) return fmt::format("'{}' is not a time scale of 0 or more", w[1]);
            step.number = *v;
            // A small allowance, since a scale such as 0.3 has no exact binary form.
            step.margin = 1e-4;
            return "";
        }
        case Args::Fill: {
            if ((n != 2 && n != 3) || w[1].empty()) return wrongCount();
            step.text = w[1];
            auto amount = ParseScriptNumber(w[2]);
            if (!amount || *amount < 0 || *amount > 1)
                return fmt::format("'{}' is not a fill amount from 0 to 1", w[2]);
            step.number = *amount;
            // The default allowance, which a third word replaces: an amount of 0.5 then covers
            // 0.495 to 0.505.
            step.margin = 0.005;
            if (n == 3) {
                auto margin = ParseScriptNumber(w[3]);
                if (!margin || *margin < 0 || *margin > 1)
                    return fmt::format("'{}' is not a margin from 0 to 1", w[3]);
                step.margin = *margin;
            }
            return "";
        }
        case Args::WaitUntil: {
            // wait-until key KEY VALUE [SECONDS] | wait-until text "TEXT" [SECONDS]
            if (n < 1) return wrongCount();
            // The index of the word with the time limit. 0 can stand for "none given" because w[0]
            // is the verb.
            size_t limitAt = 0;
            if (w[1] == "key") {
                if ((n != 3 && n != 4) || w[2].empty()) return wrongCount();
                step.condition = ScriptVerb::ExpectKey;
                step.text = w[2];
                step.expected = w[3];
                // In "wait-until key Coins 5 10" n is 4 and the limit is w[4], 10 seconds. Without
                // the last word n is 3 and the default limit stays.
                limitAt = n == 4 ? 4 : 0;
            } else if (w[1] == "text") {
                if ((n != 2 && n != 3) || w[2].empty()) return wrongCount();
                step.condition = ScriptVerb::ExpectText;
                step.text = w[2];
                // The text form has one word fewer than the key form, so its limit is the third
                // word.
                limitAt = n == 3 ? 3 : 0;
            } else {
                return wrongCount();
            }
            step.seconds = kDefaultWaitUntilSeconds;
            if (limitAt == 0) return "";
            auto v = ParseScriptNumber(w[limitAt]);
            // A limit of 0 is refused here, although plain waits accept it.
            if (!v || *v <= 0)
                return fmt::format("'{}' is not a time limit in seconds above 0", w[limitAt]);
            step.seconds = *v;
            return "";
        }
        case Args::Date: {
            if (n != 1) return wrongCount();
            auto date = engine::ParseDateTime(w[1]);
            if (!date)
                return fmt::format("'{}' is not a local date-time YYYY-MM-DDTHH:MM:SS+HH:MM", w[1]);
            step.date = *date;
            // The step keeps the date both parsed and as written.
            step.text = w[1];
            return "";
        }
        case Args::CalendarSeconds:
            if (n != 1) return wrongCount();
            return ReadCalendarSeconds(w[1], "the calendar may move at once", step.seconds);
        case Args::Count: {
            if (n != 1) return wrongCount();
            auto v = ParseScriptInt(w[1]);
            // A step of 0 frames is refused, so "frames" always asks for at least one.
            if (!v || *v < 1) return fmt::format("'{}' is not a whole number of at least 1", w[1]);
            step.frames = *v;
            return "";
        }
        case Args::Seconds:
            if (n != 1) return wrongCount();
            return seconds(1, step.seconds);
        case Args::NameOptionalSeconds:
            if (n < 1 || n > 2 || w[1].empty()) return wrongCount();
            step.text = w[1];
            // Set first, so that it stands when the second word is missing and is replaced when
            // there is one.
            step.seconds = kDefaultWaitEventSeconds;
            return n == 2 ? seconds(2, step.seconds) : "";
        case Args::OptionalSeconds:
            // relaunch: the time away, negative for a clock set back while the game was closed.
            if (n > 1) return wrongCount();
            // Without a word, step.seconds keeps the value a new ScriptStep starts with.
            return n == 1 ? ReadCalendarSeconds(w[1], "a relaunch may skip", step.seconds) : "";
        case Args::Target:
            if (n != 1 || w[1].empty()) return wrongCount();
            step.target = ParseTarget(w[1]);
            return "";
        case Args::TargetSeconds:
            if (n != 2) return wrongCount();
            step.target = ParseTarget(w[1]);
            return seconds(2, step.seconds);
        case Args::TargetDrag: {
            if (n != 3 && n != 4) return wrongCount();
            step.target = ParseTarget(w[1]);
            auto dx = ParseScriptNumber(w[2]);
            auto dy = ParseScriptNumber(w[3]);
            // Either offset may be negative, which drags the other way along that axis.
            if (!dx || !dy) return fmt::format("'{} {}' is not an offset", w[2], w[3]);
            step.dx = static_cast<float>(*dx);
            step.dy = static_cast<float>(*dy);
            // The length of the drag when no fourth word is given.
            step.seconds = 0.3;
            return n == 4 ? seconds(4, step.seconds) : "";
        }
        case Args::KeyValue:
            if (n != 2 || w[1].empty()) return wrongCount();
            // The key must not be empty but the value may be: AbsentKeyValue gives an empty text
            // for the game's text keys, and a script has to be able to expect that.
            step.text = w[1];
            step.expected = w[2];
            return "";
        case Args::Drawn: {
            // The words are X Y W H in w[1] to w[4], the colour in w[5], then the tolerance in
            // w[6] and the smallest fraction in w[7]. As they go by position, a fraction can only
            // follow a tolerance.
            if (n < 5 || n > 7) return wrongCount();
            if (std::string why = ReadRect(w, 1, step.canvasRect); !why.empty()) return why;
            if (std::string why = ReadColour(w[5], step.colour); !why.empty()) return why;
            if (n >= 6)
                if (std::string why = ReadTolerance(w[6], step.tolerance); !why.empty()) return why;
            if (n == 7) {
                auto v = ParseScriptNumber(w[7]);
                // 0 is refused because a demand for none of the area would check nothing; 1 asks
                // for all of it.
                if (!v || *v <= 0 || *v > 1)
                    return fmt::format("'{}' is not a fraction above 0 and at most 1", w[7]);
                step.minFraction = static_cast<float>(*v);
            }
            return "";
        }
        case Args::DrawnText: {
            // The text and its size come first, so the rectangle starts at w[3], the colour is
            // w[7] and the optional tolerance w[8].
            if (n < 7 || n > 8 || w[1].empty()) return wrongCount();
            step.text = w[1];
            auto size = ParseScriptNumber(w[2]);
            if (!size || *size <= 0) return fmt::format("'{}' is not a text size", w[2]);
            step.textSize = static_cast<float>(*size);
            if (std::string why = ReadRect(w, 3, step.canvasRect); !why.empty()) return why;
            if (std::string why = ReadColour(w[7], step.colour); !why.empty()) return why;
            // Replaces the step's own default for this verb and must come before the optional word
            // is read, or it would overwrite that word's value.
            step.tolerance = 60;
            if (n == 8)
                if (std::string why = ReadTolerance(w[8], step.tolerance); !why.empty()) return why;
            return "";
        }
    }
    // Reached only if info.args has no case above.
    return wrongCount();
}

}  // namespace

// Worded to fit inside a sentence, as in the host's "could not place a pointer on ...". The text
// "Play" reads: the control showing "Play".
std::string ScriptTarget::Describe() const {
    return kind == Kind::Text ? fmt::format("the control showing \"{}\"", value)
                              : fmt::format("'{}'", value);
}

// The returned view points at a literal in the table, so it stays valid. A verb without a row
// gives "?".
std::string_view ScriptVerbName(ScriptVerb verb) {
    for (const VerbInfo& info : kVerbs)
        if (info.verb == verb) return info.name;
    return "?";
}

ParsedScript ParseScript(std::string_view text, std::string_view fileName) {
    ParsedScript out;
    int lineNumber = 0;
    size_t start = 0;
    // The `<=` lets a last line without a newline be read and still ends the loop, since start
    // then becomes text.size() + 1. For "a" and a newline, size 2, the second pass starts at 2 and
    // sees one empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Start and line number move on before any `continue`, so skipped and faulty lines still
        // count and the loop cannot stall on one.
        start = end + 1;
        ++lineNumber;
        auto fail = [&](const std::string& why) {
            out.errors.push_back(fmt::format("{}:{}: {}", fileName, lineNumber, why));
        };
        ScriptWords words = SplitScriptLine(line);
        if (!words.error.empty()) {
            fail(words.error);
            continue;
        }
        if (words.words.empty()) continue;
        const VerbInfo* info = nullptr;
        // Names are compared whole and case matters, so "Tap" is an unknown step.
        for (const VerbInfo& candidate : kVerbs)
            if (candidate.name == words.words[0]) info = &candidate;
        if (!info) {
            fail(fmt::format("unknown step '{}'", words.words[0]));
            continue;
        }
        ScriptStep step;
        step.line = lineNumber;
        // The line as written, for later messages. Carriage returns at its end are removed below,
        // as files with Windows line ends arrive with them.
        step.source = std::string(line);
        while (!step.source.empty() && step.source.back() == '\r') step.source.pop_back();
        step.verb = info->verb;
        // On an error the step may be half filled, which does no harm because it is dropped here.
        if (std::string why = ReadArgs(*info, words.words, step); !why.empty()) {
            fail(why);
            continue;
        }
        out.steps.push_back(std::move(step));
    }
    return out;
}

// Failures to read come back as a ParsedScript with one error and no steps, so a caller has a
// single check for unreadable and faulty scripts alike.
ParsedScript LoadScript(const std::string& path) {
    auto fail = [&](std::string_view why) {
        ParsedScript out;
        out.errors.push_back(fmt::format("{}: {}", path, why));
        return out;
    };
    // A folder opens as a stream of nothing on Linux, which would pass for a script of no steps.
    std::error_code ec;
    // The form with an error code does not throw. For a missing path it answers false, and the
    // failed opening below reports it.
    if (std::filesystem::is_directory(path, ec)) return fail("is a folder, not a script file");
    // Binary mode keeps the bytes as they are on each platform; ParseScript deals with the
    // carriage returns.
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open the script file");
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return fail("reading the script file failed");
    // The path is also the name shown in front of the line number in each parse error.
    return ParseScript(text.str(), path);
}

}  // namespace game
