// Bad template files: each problem is named by file, object path and field, every problem is
// listed, and nothing is left in the scene.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "test_components.h"

namespace engine::test {
namespace {

// Connects a library over the fixture folder to a world, so a test can ask Check for the
// diagnostics and Instantiate for the refusal that follows from them. world_ is declared last and
// so destroyed first, while the library it points to still exists.
class BrokenTemplates : public ::testing::Test {
  protected:
    BrokenTemplates() {
        // These counters are static and outlive a single test, so they are zeroed here before a
        // test compares them.
        Latch::awakes = Latch::destroys = 0;
        RegisterTestComponents(registry_);
        world_.SetTemplates(&library_);
    }
    ComponentRegistry registry_;
    TemplateLibrary library_{registry_, FixtureDir()};
    World world_;
};

// One fixture and the diagnostic it must yield. The path, object path and field are checked
// through the start of Diagnostic::Text(), while message only has to occur somewhere in the actual
// message.
struct BrokenCase {
    const char* path;
    const char* objectPath;
    const char* field;
    const char* message;  // a part of the message
};

// An object path starts with the last part of the template path, so Box inside Broken/unknown_type
// is unknown_type/Box. A bad component value is named as type and field, such as Latch.speed, and
// an unknown component type by its index, components[0]. The row with neither path nor field is a
// file whose top level is a list.
const BrokenCase kBrokenCases[] = {
    {"Broken/unknown_type", "unknown_type/Box", "components[0]", "unknown component type 'Boxx'"},
    {"Broken/unknown_field", "unknown_field", "Latch.sped",
     "unknown field (fields of Latch: speed"},
    {"Broken/wrong_type", "wrong_type", "Latch.speed", "expected float, got text \"fast\""},
    {"Broken/bad_enum", "bad_enum", "Latch.moveDirection",
     "unknown LatchType 'Diagonal' (expected one of Up, Down, Left, Right)"},
    {"Broken/bad_ease", "bad_ease", "Latch.ease", "unknown easing 'Wobble'"},
    {"Broken/bad_color", "bad_color", "Latch.tint", "expected colour"},
    {"Broken/dangling", "dangling/Pin", "Latch.hero",
     "dangling reference 'Heroo': no object 'Heroo' under 'dangling'"},
    {"Broken/dangling_component", "dangling_component/Pin", "Latch.sensor",
     "object 'Hero' has no Sensor component"},
    {"Broken/dangling_override", "dangling_override/Pin", "Latch.hero",
     "dangling reference 'Nobody'"},
    {"Broken/missing_nested", "missing_nested/Nope", "template",
     "missing nested template 'Pieces/Nope'"},
    {"Broken/escape_path", "escape_path/Out", "template", "bad template path '../outside'"},
    {"Broken/nested_with_errors", "nested_with_errors/Inner", "template",
     "nested template 'Broken/wrong_type' has errors"},
    {"Broken/bad_override", "bad_override/Pin", "Latch.speeed", "unknown field"},
    {"Broken/missing_descendant", "missing_descendant/Pin", "descendants",
     "no descendant 'Sensr' in template 'Pieces/Pin'"},
    {"Broken/unknown_key", "unknown_key/Rock", "positon", "unknown key"},
    {"Broken/root_not_object", "", "", "expected an object, got a list of 2"},
    {"Broken/huge_position", "huge_position/Rock", "position", "each within +-100000"},
    {"Broken/huge_float", "huge_float", "Latch.speed", "number 1e+15 beyond +-100000"},
    {"Broken/zero_size", "zero_size/Pad", "Sensor.size", "expected a number above 0, got number 0"},
    {"Broken/huge_size", "huge_size/Pad", "Sensor.size", "beyond +-100000"},
};

// Puts each row through both entry points: Check must return a single diagnostic, and Instantiate
// must return null, log that same text and leave the world and the parent unchanged.
TEST_F(BrokenTemplates, NameFileObjectPathAndFieldAndBuildNothing) {
    Object* parent = world_.CreateObject("Parent");
    for (const BrokenCase& c : kBrokenCases) {
        SCOPED_TRACE(c.path);
        std::string file = library_.FileOf(c.path).string();
        // With an empty message Text() yields just the location, so the expected prefix comes from
        // the same formatting code as the actual text.
        Diagnostic expected{file, c.objectPath, c.field, ""};
        std::string prefix = expected.Text();  // "file: path: field: "
        const auto& errors = library_.Check(c.path);
        // A fatal assertion, because errors[0] is read below; a wrong count ends the test and
        // skips the remaining rows.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0].Text());
        // rfind with start position 0 can match only at index 0, which makes this a starts-with
        // check.
        EXPECT_EQ(errors[0].Text().rfind(prefix, 0), 0u) << errors[0].Text();
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;

        // Declared inside the loop so that a row is checked against a capture of its own.
        log::ScopedLogCapture log;
        size_t before = world_.Objects().size();
        EXPECT_EQ(world_.Instantiate(c.path, parent), nullptr);
        EXPECT_EQ(world_.Objects().size(), before);
        EXPECT_TRUE(parent->Children().empty());
        EXPECT_TRUE(log.Contains(errors[0].Text()));
    }
    // Holds over the whole table: none of the refused templates got as far as waking a Latch.
    EXPECT_EQ(Latch::awakes, 0);
}

TEST_F(BrokenTemplates, EveryProblemOfAFileIsListed) {
    const auto& errors = library_.Check("Broken/many_errors");
    std::vector<std::string> fields;
    for (const auto& e : errors) fields.push_back(e.field);
    // Comparing whole vectors fixes the order as well as the names, and prints the full list on a
    // mismatch. The size is asserted next because errors[2] and errors[3] are indexed.
    EXPECT_EQ(fields,
              (std::vector<std::string>{"layer", "Latch.colour", "Latch.hits", "Latch.path"}));
    ASSERT_EQ(errors.size(), 4u);
    // Index 2 is Latch.hits, where 1.5 is refused rather than rounded to an int. Index 3 is
    // Latch.path, whose message also says which item of the list is wrong.
    EXPECT_NE(errors[2].message.find("expected int, got number 1.5"), std::string::npos);
    EXPECT_NE(errors[3].message.find("item 1: expected Vec2"), std::string::npos);
}

TEST_F(BrokenTemplates, MalformedJsonGivesLineAndColumn) {
    const auto& errors = library_.Check("Broken/malformed");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 3);
    EXPECT_EQ(errors[0].column, 16);  // the end of the value that should have followed a ':'
    std::string file = library_.FileOf("Broken/malformed").string();
    // Text() writes the position straight after the file, as file:3:16:, ahead of the rest of the
    // location and the message.
    EXPECT_EQ(errors[0].Text().rfind(file + ":3:16: tag: malformed JSON: ", 0), 0u)
        << errors[0].Text();
    EXPECT_NE(errors[0].message.find("expected ':'"), std::string::npos);
}

// Faults nlohmann reports as other errors than parse errors, or not at all.
TEST_F(BrokenTemplates, JsonFaultsGiveLineAndFieldPath) {
    struct Case {
        const char* path;
        int line;
        const char* field;
        const char* message;
    };
    // 1e400 is valid JSON syntax but exceeds the range of a double, roughly 1.8e308, and its field
    // path leads down to the array element. The repeated key is named by the key itself.
    for (const Case& c : {Case{"Broken/huge_number", 3, "children[0].position[1]",
                               "malformed JSON: number overflow parsing '1e400'"},
                          Case{"Broken/repeated_key", 4, "children", "key written twice"}}) {
        SCOPED_TRACE(c.path);
        const auto& errors = library_.Check(c.path);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, library_.FileOf(c.path).string());
        EXPECT_EQ(errors[0].line, c.line);
        EXPECT_EQ(errors[0].field, c.field);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].Text();
        log::ScopedLogCapture log;
        EXPECT_EQ(world_.Instantiate(c.path), nullptr);
        EXPECT_TRUE(log.Contains(errors[0].Text()));
    }
}

// Generated files too large to keep as fixtures: each is refused with its reason, never built.
TEST_F(BrokenTemplates, RunawayFilesAreRefusedNotWalked) {
    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() /
               ("latch_runaway_templates_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Writes one generated file and maps its template path to it. The name contains a slash, so
    // Run/Deep needs a Run folder under dir before the stream can open.
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::path file = dir / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is complete on
        // disk before the library reads it.
        std::ofstream(file) << text;
        library_.SetFileOverride(name, file);
    };
    // None of the 20000 objects is closed, yet the error expected below is the depth limit, so
    // that limit has to stop the parse before the end of the text is reached.
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += "{\"children\":[";
    write("Run/Deep", deep);
    std::string wide = "{\"children\": [";
    // The <= writes one child more than the limit, and the root comes on top of that.
    for (size_t i = 0; i <= kMaxTemplateObjects; ++i) wide += i ? ", {}" : "{}";
    write("Run/Wide", wide + "]}");
    // Placements of a 60-object piece past the limit: each file is small, the tree is not.
    std::string piece = "{\"children\": [";
    // 59 children and their root make the 60 objects.
    for (int i = 0; i < 59; ++i) piece += i ? ", {}" : "{}";
    write("Run/Piece", piece + "]}");
    std::string many = "{\"children\": [";
    // Dividing and adding one goes past the limit whatever its value: a limit of 100 would give
    // 100 / 60 + 1 = 2 placements, which is 120 objects.
    for (size_t i = 0; i < kMaxTemplateObjects / 60 + 1; ++i)
        many += std::string(i ? ", " : "") + "{\"template\": \"Run/Piece\"}";
    write("Run/ManyPieces", many + "]}");
    // Objects inside one another across placed templates: Chain<i> is 5 + 3 i deep.
    std::string chain =
        "{\"children\": [{\"children\": [{\"children\": [{\"children\": [{}]}]}]}]}";
    write("Run/Chain0", chain);
    // Each file adds three levels, because the placed root takes the place of the object that
    // names it. Chain9 reaches 5 + 27 = 32 and is accepted; Chain10 reaches 35 and is refused.
    for (int i = 1; i <= 10; ++i)
        write("Run/Chain" + std::to_string(i),
              "{\"children\": [{\"children\": [{\"children\": [{\"template\": \"Run/Chain" +
                  std::to_string(i - 1) + "\"}]}]}]}");

    struct Case {
        const char* path;
        std::string message;
    };
    // Built from the constant, so the expected text follows a change of the limit.
    const std::string tooMany = "more than the " + std::to_string(kMaxTemplateObjects) + " objects";
    for (const Case& c :
         {Case{"Run/Deep", "nested deeper than 64"}, Case{"Run/Wide", tooMany},
          Case{"Run/ManyPieces", tooMany}, Case{"Run/Chain10", "objects nested deeper than 32"}}) {
        SCOPED_TRACE(c.path);
        const auto& errors = library_.Check(c.path);
        // One diagnostic is enough for a runaway file: Run/Deep goes thousands of levels past its
        // limit and still gives a single entry.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].Text().find(c.message), std::string::npos) << errors[0].Text();
        log::ScopedLogCapture log;
        EXPECT_EQ(world_.Instantiate(c.path), nullptr);
    }
    // The object path runs on across files: two unnamed objects appear as Object, then the placed
    // template appears under its own name, Chain9.
    EXPECT_EQ(library_.Check("Run/Chain10")[0].objectPath.rfind("Chain10/Object/Object/Chain9/", 0),
              0u)
        << library_.Check("Run/Chain10")[0].objectPath;
    // 32 objects deep is still fine.
    EXPECT_TRUE(library_.Check("Run/Chain9").empty());
    EXPECT_TRUE(world_.Objects().empty());
    std::filesystem::remove_all(dir);
}

// Instantiate comes first here, so the cycle has to be caught during a build request and not just
// by an earlier Check. The self-include is reported at the object that places the template,
// Self/Again.
TEST_F(BrokenTemplates, IncludeCyclesAreReportedNotFollowed) {
    EXPECT_EQ(world_.Instantiate("Cycles/Self"), nullptr);
    const auto& self = library_.Check("Cycles/Self");
    ASSERT_EQ(self.size(), 1u);
    EXPECT_EQ(self[0].objectPath, "Self/Again");
    EXPECT_NE(self[0].message.find("cycle: Cycles/Self -> Cycles/Self"), std::string::npos);

    log::ScopedLogCapture log;
    EXPECT_EQ(world_.Instantiate("Cycles/A"), nullptr);
    // The chain is written from the template that was asked for and ends where it closes, so
    // starting at A gives A, B, A.
    EXPECT_TRUE(log.Contains("template include cycle: Cycles/A -> Cycles/B -> Cycles/A"));
    // Having been visited on the way from A does not hide the problem in B: asked for directly, it
    // still has one diagnostic.
    ASSERT_EQ(library_.Check("Cycles/B").size(), 1u);
    EXPECT_TRUE(world_.Objects().empty());
}

// Five of these paths are refused for their form, and Pieces/Nope is well formed but has no file;
// all give the same log text. Pieces/../Pieces/Pin would lead to a real file if it were simply
// joined to the folder, so the form has to be checked as well.
TEST_F(BrokenTemplates, UnusableTemplatePathsDoNotExist) {
    for (const char* path :
         {"", "/Pieces/Pin", "Pieces/../Pieces/Pin", "Pieces\\Pin", "Pieces//Pin", "Pieces/Nope"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(library_.Exists(path));
        log::ScopedLogCapture log;
        EXPECT_EQ(world_.Instantiate(path), nullptr);
        EXPECT_TRUE(log.Contains("no object template"));
    }
    // The plain spelling of the same piece exists, so the refusals above come from how the path is
    // written.
    EXPECT_TRUE(library_.Exists("Pieces/Pin"));
}

}  // namespace
}  // namespace engine::test
