#include "engine/base/json_reader.h"

#include <algorithm>
#include <vector>

#include "engine/base/utf8.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

constexpr size_t kExcerptBytes = 60;

/// Builds the document as nlohmann's own DOM parser does, keeping the key of each open object
/// so that a problem can be placed by its pointer.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(JsonRead& read) : read_(read) {}

  bool null() { return Add(nullptr) != nullptr; }
  bool boolean(bool value) { return Add(value) != nullptr; }
  bool number_integer(Json::number_integer_t value) { return Add(value) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t value) { return Add(value) != nullptr; }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(value) != nullptr; }
  bool string(Json::string_t& value) { return Add(std::move(value)) != nullptr; }
  bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))) != nullptr; }
  bool start_object(size_t) { return Open(Json::object()); }
  bool start_array(size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(Json::string_t& key) {
    if (open_.back()->contains(key)) {
      keys_.back() = key;
      read_.problem = JsonProblem{PointerHere(), "the key '" + ShortenUtf8(key, kExcerptBytes) +
                                                     "' is given twice in this object (only one can hold)"};
      return false;
    }
    keys_.back() = std::move(key);
    return true;
  }

  bool parse_error(size_t position, const std::string& lastToken, const nlohmann::detail::exception& error) {
    constexpr int kNumberOverflow = 406;
    if (error.id == kNumberOverflow) {
      read_.problem = JsonProblem{PointerHere(), "a number too large to represent"};
      return false;
    }
    std::string what = error.what();
    if (const size_t at = what.find("syntax error"); at != std::string::npos) what = what.substr(at);
    if (const size_t at = what.find("; last read:"); at != std::string::npos) what.resize(at);
    read_.problem = JsonProblem{"", what, std::max<size_t>(position, 1), ShortenUtf8(lastToken, kExcerptBytes)};
    return false;
  }

 private:
  template <class Value>
  Json* Add(Value&& value) {
    if (open_.empty()) {
      read_.document = std::forward<Value>(value);
      return &read_.document;
    }
    Json& container = *open_.back();
    if (container.is_array()) {
      container.push_back(std::forward<Value>(value));
      return &container.back();
    }
    Json& slot = container[keys_.back()];
    slot = std::forward<Value>(value);
    return &slot;
  }

  bool Open(Json container) {
    Json* added = Add(std::move(container));
    open_.push_back(added);
    keys_.emplace_back();
    return true;
  }

  bool Close() {
    open_.pop_back();
    keys_.pop_back();
    return true;
  }

  /// The pointer of the value being read: the open containers' keys, and for a list the index of
  /// its last element (the one still open below) or of the next (at the innermost level).
  std::string PointerHere() const {
    Json::json_pointer pointer;
    for (size_t i = 0; i < open_.size(); ++i) {
      if (open_[i]->is_object()) {
        pointer /= keys_[i];
      } else {
        const size_t size = open_[i]->size();
        pointer /= i + 1 < open_.size() ? size - 1 : size;
      }
    }
    return pointer.to_string();
  }

  JsonRead& read_;
  std::vector<Json*> open_;
  std::vector<std::string> keys_;  // per open container: the key being read (objects only)
};

/// The offset of the first NUL byte that is not inside a string, or npos. A NUL inside a string
/// the parser refuses itself, but elsewhere it takes one for the end of the text and would stop
/// there without a word, so a file's tail past a NUL would go unread.
size_t FirstNulOutsideStrings(std::string_view text, bool allowComments) {
  enum class In { Value, String, Escape, LineComment, BlockComment } in = In::Value;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (in) {
      case In::Value:
        if (c == '\0') return i;
        if (c == '"') in = In::String;
        if (allowComments && c == '/' && (next == '/' || next == '*')) {
          in = next == '/' ? In::LineComment : In::BlockComment;
          ++i;
        }
        break;
      case In::String:
        if (c == '\\') in = In::Escape;
        if (c == '"') in = In::Value;
        break;
      case In::Escape:
        in = In::String;
        break;
      case In::LineComment:
        if (c == '\0') return i;
        if (c == '\n' || c == '\r') in = In::Value;
        break;
      case In::BlockComment:
        if (c == '\0') return i;
        if (c == '*' && next == '/') {
          in = In::Value;
          ++i;
        }
        break;
    }
  }
  return std::string_view::npos;
}

}  // namespace

JsonRead ReadJsonText(std::string_view text, bool allowComments) {
  JsonRead read;
  DocumentBuilder builder(read);
  // The parse ends at such a NUL whatever it is in the middle of, so a problem it finds before
  // reaching the NUL is reported as it stands, and reaching it (1-based byte past it) is the NUL's.
  const size_t nul = FirstNulOutsideStrings(text, allowComments);
  Json::sax_parse(text.substr(0, nul), &builder, Json::input_format_t::json, true, allowComments);
  if (nul != std::string_view::npos && (!read.problem || read.problem->byte > nul))
    read.problem = JsonProblem{"", "expected JSON text or the end of the file, found a NUL byte outside any string",
                               nul + 1, std::string(1, '\0')};
  if (read.problem) read.document = nullptr;
  return read;
}

}  // namespace Engine
