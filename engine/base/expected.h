#pragma once
// Value-or-error results for operations that can fail for reasons outside the program (files,
// the system, bad data). A programming bug asserts instead of returning an Error.

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace Engine {

/// Why an operation failed, worded for a log line: it names the file or setting involved.
struct Error {
  std::string message;
};

/// Either a T or the Error that prevented it. Reading the value of a failed result is a bug.
template <class T>
class Expected {
 public:
  Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Expected(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  T& value() & {
    assert(has_value());
    return std::get<0>(state_);
  }
  const T& value() const& {
    assert(has_value());
    return std::get<0>(state_);
  }
  T&& value() && {
    assert(has_value());
    return std::get<0>(std::move(state_));
  }
  const Error& error() const {
    assert(!has_value());
    return std::get<1>(state_);
  }

 private:
  std::variant<T, Error> state_;
};

/// Success or the Error of an operation that produces nothing. Default-constructed means success.
template <>
class Expected<void> {
 public:
  Expected() = default;
  Expected(Error error) : error_(std::move(error)) {}

  bool has_value() const { return !error_.has_value(); }
  explicit operator bool() const { return has_value(); }

  const Error& error() const {
    assert(!has_value());
    return *error_;
  }

 private:
  std::optional<Error> error_;
};

using Status = Expected<void>;

}  // namespace Engine
