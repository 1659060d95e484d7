#pragma once
// Scenario scripts: a plain-text list of steps the game runs headless (or in the window) to
// check a whole flow. One step per line; '#' starts a comment; words are split on spaces and a
// word in double quotes may hold spaces ("\"" and "\\" escape inside quotes).
//
//   load MainMenu                 load a scene by name
//   frames 30                     step 30 frames
//   wait 1.5                      step until 1.5 s of scaled game time have passed
//   wait-real 2                   step frames for 2 s of real time
//   wait-live 30                  30 s pass as they do for a player: real time steps and the
//                                 calendar moves along with it, a second at a time
//   advance-calendar 1900         move the calendar clock 1,900 s ahead (time away)
//   tap BtnStart                  tap the object named BtnStart (or a path "Canvas/BtnStart")
//   tap text:"START"              tap the control showing the text START
//   hold BtnNext 1.2              press, hold 1.2 real seconds, release
//   drag Slider 0 -3 0.5          press on Slider, move by (0, -3) over 0.5 s, release
//   expect-key Heart 15           the settings store holds 15 (or the text) under "Heart"; an
//                                 absent key counts as the value the game reads for it (0 for
//                                 "Heart", 1 for "CurrentLevel": AbsentKeyValue)
//   expect-no-key AdvState        the settings store has no such key
//   expect-text "LEVEL 1"         a text on screen contains LEVEL 1
//   expect-no-text "PAUSE"        no text on screen contains PAUSE
//   expect-event puzzle_gameplay  the analytics service logged that event since the start
//   expect-event Sum_Coin Sum_Coins_Addition 250
//                                 ... with that parameter and value (numbers compare as numbers)
//   expect-log "cannot open"      a log line since the script started contains the text
//   expect-time-scale 0           the game clock's time scale is 0 (paused)
//   expect-active Canvas/PanelWin the object at that path is active in the hierarchy
//   expect-inactive PanelWin      it exists but is not active
//   expect-fill Bar/Fill 0.5 0.01 the image's fill amount is 0.5, within 0.01 (default 0.005)
//   expect-advert video           the advert showing: none, video, interstitial or banner
//   wait-until key Heart 8 1300   step frames until expect-key Heart 8 holds, failing after
//                                 1,300 s of real time (default 60)
//   wait-until text "LEVEL 2" 5   the same for expect-text
//   expect-drawn 330 1080 420 140 46C35A 40 0.6
//                                 the frame as drawn now: at least 60% of that canvas rectangle
//                                 (X Y W H) shows colour RRGGBB, each channel within 40
//                                 (defaults: tolerance 40, fraction 0.5; a bare '#' would start
//                                 a comment, so colours are written without it or quoted)
//   expect-drawn-text "Close" 60 330 1080 420 140 FFFFFF
//                                 the frame as drawn now shows the text at size 60 in that
//                                 colour inside the rectangle (tolerance 60 unless given)
//   screenshot out/home.png       render the current frame to a PNG
//   set-key Heart 0               set up the saved profile (a whole number is stored as an int)
//   video finish                  the advert on screen: finish (reward earned), abandon, close
//   relaunch 1900                 close the game (as the player leaving it), let 1,900 s pass
//                                 on the calendar, start it again on the same saved profile;
//                                 a negative time away is a clock set back while away
//   set-calendar 2026-12-24T08:00:00+01:00
//                                 set the (virtual) calendar to that instant
//   kill-at-next-save after       the game dies at its next save, as a kill -9: `after` the
//                                 save is on disk, `before` it is lost; nothing written after
//                                 reaches the disk, and the next step must be a relaunch
//   wait-event ShowClearStage 120 step frames until the game's event bus carries that event
//                                 (an EventID name), failing after 120 s of real time
//                                 (default 60)
//
// A line that does not parse is an error naming the file, the line and what was wrong. A
// calendar step (advance-calendar, relaunch) moves at most kMaxCalendarStepSeconds.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/drawn_check.h"
#include "engine/time/date_time.h"

namespace game {

// 100 years: more than any time away a player could have, and far from the int64 and date
// limits that larger steps overflowed.
inline constexpr double kMaxCalendarStepSeconds = 100 * 365.25 * 86400;
// How long wait-event steps frames, in real seconds, when the line gives no limit.
inline constexpr double kDefaultWaitEventSeconds = 60;

enum class ScriptVerb {
    Load,
    Frames,
    Wait,
    WaitReal,
    WaitLive,
    AdvanceCalendar,
    Tap,
    Hold,
    Drag,
    ExpectKey,
    ExpectNoKey,
    ExpectText,
    ExpectNoText,
    ExpectEvent,
    ExpectDrawn,
    ExpectDrawnText,
    Screenshot,
    Relaunch,
    SetKey,
    Video,
    WaitEvent,
    ExpectTimeScale,
    ExpectActive,
    ExpectInactive,
    ExpectFill,
    ExpectAdvert,
    ExpectLog,
    WaitUntil,
    SetCalendar,
    KillAtNextSave,
};

// How long wait-until steps frames, in real seconds, when the line gives no limit.
inline constexpr double kDefaultWaitUntilSeconds = 60;

// What a tap, hold or drag aims at: an object by name or path, or the control showing a text.
struct ScriptTarget {
    enum class Kind { Object, Text };
    Kind kind = Kind::Object;
    std::string value;
    std::string Describe() const;
};

struct ScriptStep {
    int line = 0;        // 1-based line in the script file
    std::string source;  // the line as written, for failure messages
    ScriptVerb verb = ScriptVerb::Frames;
    std::string text;      // scene, key, path, expected text, event name or file
    std::string expected;  // expect-key's and expect-event's value
    std::string param;     // expect-event's parameter; empty: any
    // wait-until: the check waited for (ExpectKey or ExpectText, its arguments in `text` and
    // `expected`); `seconds` is the real-time limit.
    ScriptVerb condition = ScriptVerb::ExpectKey;
    double number = 0;      // expect-time-scale's scale, expect-fill's amount
    double margin = 0;      // how far from `number` still passes
    engine::DateTime date;  // set-calendar
    ScriptTarget target;
    double seconds = 0;  // wait, hold and drag durations; calendar seconds
    int frames = 0;
    float dx = 0, dy = 0;  // drag offset
    // expect-drawn and expect-drawn-text: what is looked for, where (canvas units).
    engine::Rect canvasRect;
    engine::Rgb8 colour;
    int tolerance = 40;
    float minFraction = 0.5f;
    float textSize = 0;
};

struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::vector<std::string> errors;  // "file:line: message"
    bool ok() const { return errors.empty(); }
};

ParsedScript ParseScript(std::string_view text, std::string_view fileName);
// Reads and parses a script file; a file that cannot be read is one error naming it.
ParsedScript LoadScript(const std::string& path);

std::string_view ScriptVerbName(ScriptVerb verb);

}  // namespace game
