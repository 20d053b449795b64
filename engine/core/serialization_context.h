#pragma once
// The contexts that reflected fields are read, written and copied through. Reading collects every
// problem with the file and JSON pointer it concerns, instead of stopping at the first, so that
// validation reports all of them and a load can refuse the whole file.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Object;
class TypeInfo;
using Json = nlohmann::json;

/// One problem found in a level-data file.
struct LoadError {
  std::string file;
  std::string pointer;  // JSON pointer; empty for the whole file
  std::string message;  // what was expected and what was found
  int line = 0;         // known only for malformed JSON
  /// "file: pointer: message" (or "file: line N: message"), its control characters escaped.
  std::string ToString() const;
};

/// Describes a JSON value for an error message: `string "fast"`, `number 3`, `an object`.
std::string DescribeJson(const Json& json);

/// Resolves the references a file may make: to its own entities and components, and to assets.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  /// The object named by `text` that is of type `expected`, or nullptr with `error` set.
  virtual Object* Resolve(std::string_view text, const TypeInfo& expected, std::string& error) = 0;
};

class ReadContext {
 public:
  ReadContext(std::string file, ReferenceResolver* resolver, std::vector<LoadError>& errors)
      : file_(std::move(file)), resolver_(resolver), errors_(errors) {}

  const std::string& File() const { return file_; }
  std::string Pointer() const;
  /// Text prepended to messages, e.g. "entity 'player', component SpeedController, field 'speed'".
  void SetSubject(std::string subject) { subject_ = std::move(subject); }

  const std::vector<std::string>& Tokens() const { return path_; }
  void Push(std::string_view token) { path_.emplace_back(token); }
  void Push(size_t index) { path_.push_back(std::to_string(index)); }
  void Pop() { path_.pop_back(); }

  /// Reports "expected <expected>, found <what json is>" at the current pointer.
  void Expected(std::string_view expected, const Json& found);
  void Error(std::string message);
  size_t ErrorCount() const { return errors_.size(); }

  /// Resolves a reference; reports and returns nullptr when it cannot.
  Object* Resolve(const Json& json, const TypeInfo& expected);

 private:
  std::string file_;
  std::string subject_;
  std::vector<std::string> path_;
  ReferenceResolver* resolver_;
  std::vector<LoadError>& errors_;
};

/// RAII step into a JSON member or element.
class PointerScope {
 public:
  template <class Token>
  PointerScope(ReadContext& context, Token token) : context_(context) {
    context_.Push(token);
  }
  ~PointerScope() { context_.Pop(); }
  PointerScope(const PointerScope&) = delete;
  PointerScope& operator=(const PointerScope&) = delete;

 private:
  ReadContext& context_;
};

class WriteContext {
 public:
  virtual ~WriteContext() = default;
  /// How `object` is named in the file being written (entity id, "id#Type", asset path);
  /// null when it cannot be named from there.
  virtual Json NameOf(const Object* object) = 0;
};

/// Maps objects of a copied entity tree to their copies; anything else maps to itself.
class RemapContext {
 public:
  explicit RemapContext(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}
  Object* Map(Object* object) const {
    auto it = map_.find(object);
    return it == map_.end() ? object : it->second;
  }

 private:
  const std::unordered_map<const Object*, Object*>& map_;
};

}  // namespace Engine
