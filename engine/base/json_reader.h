#pragma once
// Reads JSON text into a document and reports, with their JSON pointer, two things nlohmann's
// parser lets through or throws past its parse errors: a key given twice in one object (the
// parser would keep the last silently) and a number too large for a double (an out-of-range
// exception). A NUL byte outside a string, where the parser would stop as at the end of the text,
// is a syntax error at that byte. The parse is iterative, so deep nesting costs heap, not stack.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct JsonProblem {
  std::string pointer;  // the value concerned ("" is the document itself)
  std::string message;  // quotes no part of the text, which may hold secrets
  size_t byte = 0;      // for a syntax error, the byte the parser stopped at (1-based); else 0
  std::string excerpt;  // for a syntax error, what the parser last read (shortened, whole characters)
};

struct JsonRead {
  nlohmann::json document;
  std::optional<JsonProblem> problem;  // set when the document must not be used
};

/// Parses `text`; `allowComments` skips `//` and `/* */` comments (level files carry them).
JsonRead ReadJsonText(std::string_view text, bool allowComments);

}  // namespace Engine
