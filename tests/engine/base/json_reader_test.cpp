// The JSON reader on hostile text: 100,000 levels of lists or objects parse on the heap, never the
// stack, and a document with them is handled by whoever reads it (a level file refuses it at the
// first entity that is not one; see level_file_test) instead of crashing; a NUL byte anywhere but
// in a string is a syntax error at its byte, however much of a document comes before it.

#include "engine/base/json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

TEST(JsonReader, HundredThousandLevelsOfNestingParseWithoutTheStack) {
  constexpr int kDepth = 100'000;
  struct Case {
    const char* name;
    std::string text;
  };
  std::string objects;
  for (int i = 0; i < kDepth; ++i) objects += R"({"a":)";
  objects += "1" + std::string(kDepth, '}');
  const Case cases[] = {
      {"lists", std::string(kDepth, '[') + std::string(kDepth, ']')},
      {"objects", objects},
      {"lists cut short", std::string(kDepth, '[')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JsonRead read = ReadJsonText(c.text, true);
    if (std::string(c.name) == "lists cut short") {
      ASSERT_TRUE(read.problem);
      EXPECT_GT(read.problem->byte, 0u) << "a syntax error where the text ends";
    } else {
      EXPECT_FALSE(read.problem) << read.problem->message;
    }
  }
}

TEST(JsonReader, ANulOutsideAStringIsASyntaxErrorAtItsByte) {
  using namespace std::string_literals;
  constexpr const char* kNul = "found a NUL byte outside any string";
  struct Case {
    const char* name;
    std::string text;
    size_t byte;          // 1-based; 0: no problem
    const char* message;  // part of it
  };
  const Case cases[] = {
      {"after a whole document, with garbage", "{\"a\": 1}\n\0 not json ]]]"s, 10, kNul},
      {"after a whole document, alone", "[1, 2]\0"s, 7, kNul},
      {"inside a list", "[1,\0 2]"s, 4, kNul},
      {"inside a literal", "[tr\0ue]"s, 4, kNul},
      {"in a line comment", "// note \0\n[1]"s, 9, kNul},
      {"in a block comment", "/* \0 */ [1]"s, 4, kNul},
      {"inside a string, as the parser has it", "[\"a\0b\"]"s, 4, "control character U+0000 (NUL)"},
      {"a string with a quote escaped before it", "[\"a\\\"\0\"]"s, 6, "control character U+0000 (NUL)"},
      {"a syntax error before it", "[1 2]\0"s, 4, "syntax error"},
      {"written as an escape inside a string", R"(["a\u0000b"])", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JsonRead read = ReadJsonText(c.text, true);
    if (c.byte == 0) {
      EXPECT_FALSE(read.problem) << read.problem->message;
      EXPECT_EQ(read.document.at(0).get<std::string>(), "a\0b"s);
      continue;
    }
    ASSERT_TRUE(read.problem);
    EXPECT_EQ(read.problem->byte, c.byte);
    EXPECT_NE(read.problem->message.find(c.message), std::string::npos) << read.problem->message;
    EXPECT_TRUE(read.document.is_null()) << "nothing of the text is used";
  }
  const JsonRead twice = ReadJsonText("{\"a\": 1, \"a\": 2}\0"s, true);
  ASSERT_TRUE(twice.problem);
  EXPECT_EQ(twice.problem->pointer, "/a") << "a problem found before the NUL is the one reported";
}

}  // namespace
}  // namespace Engine
