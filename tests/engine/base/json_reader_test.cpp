// The JSON reader with hostile nesting: 100,000 levels of lists or objects parse on the heap,
// never the stack, and a document with them is handled by whoever reads it (a level file refuses
// it at the first entity that is not one; see level_file_test) instead of crashing.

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

}  // namespace
}  // namespace Engine
