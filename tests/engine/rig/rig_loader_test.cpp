// Rig files: what a good one turns into, and how each kind of broken one is reported.

#include "engine/rig/rig_loader.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "rig_test_support.h"

namespace engine {
namespace {

TEST(RigLoader, TestRigLoadsOnceAndIsSharedByItsPlayers) {
    // The values expected below restate the checked-in stick.json, so a change to that file has to
    // be matched here.
    RigLibrary library(std::string(LATCH_SOURCE_DIR) + "/assets");
    auto rig = library.Get("rigs/test/stick");
    ASSERT_NE(rig, nullptr);
    // Compares pointers, not contents: the second Get must hand out the rig already loaded.
    EXPECT_EQ(library.Get("rigs/test/stick"), rig);
    RigPlayer a(rig), b(rig);
    // Both players read one RigData, so whatever differs between them, such as the current
    // animation or skin, has to live in the player.
    EXPECT_EQ(&a.Data(), &b.Data());

    EXPECT_EQ(rig->name, "rigs/test/stick.json");
    ASSERT_EQ(rig->bones.size(), 3u);
    // Parents are stored as indices into `bones`: arm is bone 2 and its parent, body, is bone 1.
    EXPECT_EQ(rig->bones[2].parent, 1);
    EXPECT_EQ(rig->skins.front().name, "default");
    ASSERT_NE(rig->FindSkin("skin2"), nullptr);
    const AnimationData* attack = rig->FindAnimation("attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->duration, 0.5f);
    ASSERT_EQ(attack->events.size(), 3u);
    EXPECT_EQ(attack->events[0].name, "windup") << "events are sorted by time";
    // Each key carries its own ease. Key 1 names one in the file, key 0 does not and gets the
    // default.
    EXPECT_EQ(attack->bones[0].translate[1].ease, Ease::OutQuad);
    EXPECT_EQ(attack->bones[0].translate[0].ease, kRigDefaultEase);
    // A skin's `slots` is indexed by the rig's slot index, so the result of FindSlot can be used
    // on it directly.
    const RigShape* fist = rig->skins.front().slots[rig->FindSlot("hand")].FindShape("fist");
    ASSERT_NE(fist, nullptr);
    // A shape told to have no outline holds a colour with alpha 0, which differs from an empty
    // optional: the empty one means the file said nothing and the player's default outline
    // applies.
    ASSERT_TRUE(fist->outline.has_value());
    EXPECT_EQ(fist->outline->a, 0) << "\"outline\": \"none\"";
}

TEST(RigLoader, DurationDefaultsToTheLastKeyOrEvent) {
    // The animation gives no duration. Its last bone key is at 0.4 and its event at 0.7, and the
    // later of the two becomes the length.
    auto result = LoadRigFromText(R"({"bones": [{"name": "root"}], "animations": {"a": {
        "bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.4, "angle": 9}]}},
        "events": [{"time": 0.7, "name": "e"}]}}})",
                                  "inline.json");
    ASSERT_TRUE(result) << result.error;
    EXPECT_FLOAT_EQ(result.rig->animations[0].duration, 0.7f);
}

// One row of the table below: `what` names the case in a failure message, `json` is the whole file
// text.
struct BrokenCase {
    const char* what;
    const char* json;
    // Matched anywhere in the error, so it may leave out the wording around it, but the field path
    // or position it names must be right.
    const char* fragment;  // expected in the error, after "bad.json: "
};

// Small rigs around one fault each. `R` wraps a rig body in the minimum valid file.
#define R(...) "{\"bones\": [{\"name\": \"root\"}]" #__VA_ARGS__ "}"

const BrokenCase kBroken[] = {
    {"malformed JSON", "{\n  \"bones\": [\n    {\"name\": \"root\",}\n  ]\n}",
     "malformed JSON at line 3, column 21"},
    {"empty file", "", "malformed JSON at line 1, column 1"},
    {"number beyond range", "{\"bones\": [{\"name\": \"root\", \"length\": 1e400}]}",
     "malformed JSON at line 1, column 39: bones[0].length: number overflow parsing '1e400'"},
    {"repeated key", "{\"bones\": [{\"name\": \"root\"}],\n \"bones\": []}",
     "bad JSON at line 2, column 8: bones: key written twice"},
    {"not an object", "[1, 2]", "(top level): expected an object"},
    {"missing bones", "{}", "bones: missing required field"},
    {"unknown top-level field",
     R(, "bonez"
       : []),
     "bonez: unknown field"},
    {"unknown bone parent",
     "{\"bones\": [{\"name\": \"root\"}, {\"name\": \"arm\", "
     "\"parent\": \"hip\"}]}",
     "bones[1].parent: unknown bone parent 'hip'"},
    {"parent listed after its child",
     "{\"bones\": [{\"name\": \"arm\", \"parent\": "
     "\"root\"}, {\"name\": \"root\"}]}",
     "bones[0].parent: unknown bone parent 'root'"},
    {"duplicate bone", "{\"bones\": [{\"name\": \"root\"}, {\"name\": \"root\"}]}",
     "bones[1].name: duplicate bone 'root'"},
    {"misspelt field", "{\"bones\": [{\"name\": \"root\", \"rotaton\": 5}]}",
     "bones[0].rotaton: unknown field"},
    {"number as text", "{\"bones\": [{\"name\": \"root\", \"x\": \"1\"}]}",
     "bones[0].x: expected a number, found string"},
    {"unknown slot bone",
     R(, "slots"
       : [ {"name" : "s", "bone" : "leg"} ]),
     "slots[0].bone: unknown slot bone 'leg'"},
    {"bad colour",
     R(, "slots"
       : [ {"name" : "s", "bone" : "root", "color" : "#12345"} ]),
     "slots[0].color: bad colour '#12345'"},
    {"shape in no skin",
     R(, "slots"
       : [ {"name" : "s", "bone" : "root", "shape" : "hat"} ]),
     "slots[0].shape: shape 'hat' of slot 's' is in no skin"},
    {"skin for an unknown slot",
     R(, "skins"
       : {"skin1" : {"cape" : {}}}),
     "skins.skin1.cape: unknown slot 'cape'"},
    {"unknown shape type",
     R(, "slots"
       : [ {"name" : "s", "bone" : "root"} ], "skins"
       : {"default" : {"s" : {"shapes" : {"a" : {"type" : "star"}}}}}),
     "skins.default.s.shapes.a.type: unknown shape type 'star'"},
    {"polygon with two points",
     R(, "slots"
       : [ {"name" : "s", "bone" : "root"} ], "skins"
       : {
           "default" :
               {"s" : {"shapes" : {"a" : {"type" : "polygon", "points" : [ [ 0, 0 ], [ 1, 0 ] ]}}}}
       }),
     "skins.default.s.shapes.a.points: needs at least 3 points, has 2"},
    {"bad point",
     R(, "slots"
       : [ {"name" : "s", "bone" : "root"} ], "skins"
       : {
           "default" : {
               "s" :
                   {"shapes" : {"a" : {"type" : "line", "width" : 1, "points" : [ [ 0, 0 ], [1] ]}}}
           }
       }),
     "skins.default.s.shapes.a.points[1]: expected a pair of numbers"},
    {"unknown ease",
     R(, "animations"
       : {
           "a" : {
               "bones" : {
                   "root" : {
                       "rotate" : [
                           {"time" : 0, "angle" : 0, "ease" : "OutQuadd"}, {"time" : 1, "angle" : 5}
                       ]
                   }
               }
           }
       }),
     "animations.a.bones.root.rotate[0].ease: unknown ease 'OutQuadd'"},
    {"keys out of order",
     R(, "animations"
       : {
           "a" : {
               "bones" :
                   {"root" : {"translate" : [ {"time" : 0.5, "x" : 1}, {"time" : 0.2, "x" : 0} ]}}
           }
       }),
     "animations.a.bones.root.translate[1].time: keys out of order"},
    {"animation of an unknown bone",
     R(, "animations"
       : {"a" : {"bones" : {"tail" : {"rotate" : [ {"time" : 0, "angle" : 0} ]}}}}),
     "animations.a.bones.tail: unknown bone 'tail'"},
    {"key past the duration",
     R(, "animations"
       : {"a" : {"duration" : 0.5, "events" : [ {"time" : 0.8, "name" : "e"} ]}}),
     "animations.a.duration: 0.5 is shorter than the last key or event at 0.8"},
    {"zero duration",
     R(, "animations"
       : {"a" : {}}),
     "animations.a.duration: must be greater than 0"},
    {"shape key to an unknown shape",
     R(, "slots"
       : [ {"name" : "s", "bone" : "root"} ], "animations"
       : {
           "a" : {"duration" : 1, "slots" : {"s" : {"shape" : [ {"time" : 0, "shape" : "fist"} ]}}}
       }),
     "animations.a.slots.s.shape[0].shape: shape 'fist' of slot 's' is in no skin"},
    {"event without a name",
     R(, "animations"
       : {"a" : {"events" : [ {"time" : 0.1} ]}}),
     "animations.a.events[0].name: missing required field"},
};

#undef R

// Runs each row through the loader and checks both ways a failure is reported: the returned result
// and the log.
TEST(RigLoader, BrokenFilesFailWholeWithTheFileThePathAndTheField) {
    for (const auto& c : kBroken) {
        SCOPED_TRACE(c.what);
        // Created anew for each row, so the line count below covers that row alone.
        log::ScopedLogCapture capture;
        auto result = LoadRigFromText(c.json, "bad.json");
        EXPECT_FALSE(result);
        // There is no partly filled rig after an error, even when the bones before the fault were
        // read without trouble.
        EXPECT_EQ(result.rig, nullptr);
        // rfind with position 0 can match only at the very start, which makes this a prefix check.
        EXPECT_EQ(result.error.rfind("bad.json: ", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.fragment), std::string::npos) << result.error;
        // Exactly one line per broken file, so a fault must not be logged again further up. This
        // is an ASSERT because the next lines index the first entry; when it fails, the remaining
        // rows are not run.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, log::Level::Error);
        // The log and the caller get the same text, so either one is enough to find the faulty
        // field.
        EXPECT_EQ(capture.Lines()[0].text, result.error);
    }
}

TEST(RigLoader, MissingFileIsReportedOnceThroughTheLibrary) {
    log::ScopedLogCapture capture;
    // A library of its own, so the first Get below is the first request for this name and the one
    // that logs.
    RigLibrary library(std::string(LATCH_SOURCE_DIR) + "/assets");
    EXPECT_EQ(library.Get("rigs/test/no_such_rig"), nullptr);
    // The library remembers the failure: asking again still gives null but adds no second log
    // line, so code that asks each frame does not flood the log.
    EXPECT_EQ(library.Get("rigs/test/no_such_rig"), nullptr);
    // The message names the file with its .json ending, although the caller asked without it.
    EXPECT_EQ(capture.Count("rigs/test/no_such_rig.json: cannot open"), 1);
}

}  // namespace
}  // namespace engine
