#pragma once

#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Tarnwick::CommonTools::SaveSystem {

/// Appends the game's values to a little-endian byte stream: ints and floats in 4 bytes, strings
/// as their UTF-8 byte length (a variable-length unsigned integer, 7 bits a byte, least
/// significant first) then the bytes, vectors, quaternions and colours as their floats in order.
/// Records carry no tags: a reader reads exactly what the writer wrote.
class GameDataWriter {
 public:
  explicit GameDataWriter(std::string& writer) : writer_(writer) {}

  void Write(int value);
  void Write(float value);
  void Write(std::string_view value);
  void Write(const char* value) { Write(std::string_view(value)); }
  void Write(Engine::Quaternion value);
  void Write(Engine::Vector3 value);
  void Write(Engine::Color value);

 private:
  std::string& writer_;
};

}  // namespace Tarnwick::CommonTools::SaveSystem
