#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Tarnwick::CommonTools::SaveSystem {

/// Reading went past the end of the data, or found a length that does not fit what is left.
class EndOfStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Reads what a GameDataWriter wrote, in the same order. A read that would go past the end, and a
/// string whose length is more than the bytes left, throw EndOfStreamError: a file cut short or
/// damaged never makes a huge allocation or reads out of bounds.
class GameDataReader {
 public:
  GameDataReader(std::string_view reader, int version) : reader_(reader), Version(version) {}

  std::string ReadString();
  float ReadFloat();
  int ReadInt();
  Engine::Quaternion ReadQuaternion();
  Engine::Vector3 ReadVector3();
  Engine::Color ReadColor();

 private:
  std::string_view reader_;

 public:
  /// The version of the data being read, for layouts that changed.
  const int Version;
};

}  // namespace Tarnwick::CommonTools::SaveSystem
