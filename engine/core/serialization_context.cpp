/*
 * Turns problems met while reading level data into messages that say where they are. ReadContext
 * keeps the path of the value being read; Expected and Resolve report through Error, which adds
 * the file, pointer and subject to a shared list and lets reading continue.
 */
#include "engine/core/serialization_context.h"

#include "engine/base/utf8.h"
#include "engine/core/type_info.h"

namespace Engine {

std::string LoadError::ToString() const {
  std::string text = file;
  if (line > 0) text += ": line " + std::to_string(line);
  // An empty pointer is shown as a slash, so an error on the whole file still names a place.
  text += ": " + (pointer.empty() ? std::string("/") : pointer);
  // Keys, values and names quoted from a file may hold any character.
  return EscapeControlCharacters(text + ": " + message);
}

std::string DescribeJson(const Json& json) {
  switch (json.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return json.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "the number " + json.dump();
    case Json::value_t::string: {
      std::string text = json.dump();
      // The dump includes its quotes; shortening cuts off the closing one, so it is put back.
      if (text.size() > 60) text = ShortenUtf8(text, 57) + "\"";
      return "the string " + text;
    }
    case Json::value_t::array:
      return "a list of " + std::to_string(json.size());
    case Json::value_t::object:
      return "an object";
    default:
      return "a value of another kind";
  }
}

std::string ReadContext::Pointer() const {
  std::string pointer;
  for (const std::string& token : path_) {
    pointer += '/';
    for (char ch : token) {
      // Escaped one character at a time, so the tilde of an escape isn't escaped again: the key
      // a/b~c becomes a~1b~0c.
      if (ch == '~')
        pointer += "~0";
      else if (ch == '/')
        pointer += "~1";
      else
        pointer += ch;
    }
  }
  return pointer;
}

void ReadContext::Expected(std::string_view expected, const Json& found) {
  Error("expected " + std::string(expected) + ", found " + DescribeJson(found));
}

void ReadContext::Error(std::string message) {
  // The line stays 0 here, which makes ToString leave it out.
  errors_.push_back({file_, Pointer(), subject_.empty() ? std::move(message) : "(" + subject_ + ") " + message, 0});
}

Object* ReadContext::Resolve(const Json& json, const TypeInfo& expected) {
  if (!json.is_string()) {
    Expected("a reference to " + expected.Name() + " (an entity id, \"id#Type\" or an asset path)", json);
    return nullptr;
  }
  std::string error;
  Object* found = resolver_ ? resolver_->Resolve(json.get<std::string>(), expected, error) : nullptr;
  // Without a resolver the error text is still empty, and the fallback message is reported.
  if (!found) Error(error.empty() ? "this file cannot hold references" : error);
  return found;
}

}  // namespace Engine
