/*
 * Checks ParseJsonText from both sides: broken texts must come back as an error with path, line
 * and column, and good ones must dump back unchanged. The broken texts sit in one table that feeds
 * a single parameterised test, while the size limit, file order and extreme nesting have tests of
 * their own.
 */
#include "engine/json_text/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using Ordered = nlohmann::ordered_json;

// One broken text and where its error must be reported; line and column count from 1.
struct BadText {
    const char* what;
    std::string text;
    std::string path;
    int line;
    int column;
    const char* message;  // part of the message
};

class JsonTextErrors : public ::testing::TestWithParam<BadText> {};

TEST_P(JsonTextErrors, EachKindComesBackLocated) {
    const BadText& c = GetParam();
    Ordered out;
    auto error = ParseJsonText(c.text, out, JsonTextLimits{1 << 20, 8});
    ASSERT_TRUE(error.has_value()) << c.what;
    EXPECT_EQ(error->path, c.path) << c.what;
    EXPECT_EQ(error->line, c.line) << c.what;
    EXPECT_EQ(error->column, c.column) << c.what;
    EXPECT_NE(error->message.find(c.message), std::string::npos) << c.what << ": " << error->Text();
    // A failed parse must leave nothing half read in the output.
    EXPECT_TRUE(out.is_null()) << c.what;
}

// The column depends on the kind of error: the first digit of an overflowing number (18), the
// closing quote of a repeated key (5 and 29), the bracket that goes too deep (the 9th), the
// character that breaks a literal (the "]" after "fals", 21), and one past the end of a truncated
// text (9 characters, so 10).
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonTextErrors,
    ::testing::Values(BadText{"beyond the double range", "{\n  \"a\": {\"b\": [1, 1e400]}\n}",
                              "a.b[1]", 2, 18, "number overflow"},
                      BadText{"repeated key", "{\n  \"x\": 1,\n  \"y\": {},\n  \"x\": 2\n}", "x", 4,
                              5, "key written twice"},
                      BadText{"repeated key deeper", "{\"c\": [{\"n\": 1}, {\"n\": 1, \"n\": 2}]}",
                              "c[1].n", 1, 29, "key written twice"},
                      BadText{"too deep", std::string(9, '[') + std::string(9, ']'),
                              "[0][0][0][0][0][0][0][0]", 1, 9, "nested deeper than 8"},
                      BadText{"malformed", "{\"list\": [true, fals]}", "list[1]", 1, 21,
                              "invalid literal"},
                      BadText{"truncated", "{\"a\": [1,", "a[1]", 1, 10, "unexpected end of input"},
                      BadText{"empty", "", "", 1, 1, "unexpected end of input"}),
    [](const auto& info) {
        // gtest allows only letters, digits and underscores here, and the names must stay distinct
        // after the replacement.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(JsonText, ReadsAGoodDocumentInFileOrder) {
    Ordered out;
    // The last number is 2^64 - 1, which a double would round, so it must be kept as an unsigned
    // integer.
    auto error = ParseJsonText(
        R"({"z": 1, "a": [1.5, "t", null, {"k": false}], "m": 18446744073709551615})", out);
    ASSERT_FALSE(error) << error->Text();
    EXPECT_EQ(out.dump(), R"({"z":1,"a":[1.5,"t",null,{"k":false}],"m":18446744073709551615})");
    nlohmann::json plain;
    EXPECT_FALSE(ParseJsonText(R"([{"a": [[]]}])", plain));
    EXPECT_EQ(plain.dump(), R"([{"a":[[]]}])");
}

TEST(JsonText, RefusesTextOverTheSizeLimitBeforeReadingIt) {
    Ordered out;
    auto error = ParseJsonText(std::string(100, ' ') + "{}", out, JsonTextLimits{64, 8});
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 0);
    EXPECT_NE(error->message.find("102 bytes"), std::string::npos) << error->message;
}

TEST(JsonText, DeepNestingWellPastTheStackIsAnErrorNotACrash) {
    Ordered out;
    std::string text;
    // Each round opens two levels, so the default limit of 64 is passed at the 33rd object. The
    // text is 2.6 million bytes, which the default size limit has to admit for the depth error to
    // appear.
    for (int i = 0; i < 200000; ++i) text += "{\"children\":[";
    auto error = ParseJsonText(text, out);
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find("nested deeper than 64"), std::string::npos);
}

}  // namespace
}  // namespace engine
