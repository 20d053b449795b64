/*
 * Decodes values from the front of a byte view that shrinks with each read, so the order of the
 * calls alone gives the bytes their meaning. Ints and floats share one 4-byte step, and the
 * vector, quaternion and colour reads are built from float reads. The view does not own its bytes,
 * which must outlive the reader.
 */
#include "game/CommonTools/SaveSystem/GameDataReader.h"

#include <bit>
#include <cstdint>

namespace Tarnwick::CommonTools::SaveSystem {
namespace {

uint32_t TakeLittleEndian(std::string_view& in) {
  if (in.size() < 4) throw EndOfStreamError("the save data ends inside a 4-byte value");
  uint32_t bits = 0;
  // The step through uint8_t keeps a byte of 0x80 or more from being sign-extended over the higher
  // bits.
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<uint8_t>(in[i])) << (8 * i);
  in.remove_prefix(4);
  return bits;
}

}  // namespace

int GameDataReader::ReadInt() { return static_cast<int>(TakeLittleEndian(reader_)); }

float GameDataReader::ReadFloat() { return std::bit_cast<float>(TakeLittleEndian(reader_)); }

std::string GameDataReader::ReadString() {
  uint64_t length = 0;
  for (int shift = 0;; shift += 7) {
    // Ten groups hold any 64-bit length; a longer run is damage, not a length.
    if (reader_.empty() || shift > 63) throw EndOfStreamError("the save data ends inside a string's length");
    const auto byte = static_cast<uint8_t>(reader_.front());
    reader_.remove_prefix(1);
    // The low 7 bits are data and the high bit says another group follows: 0xAC 0x02 gives 44,
    // then 2 << 7 = 256, so 300.
    length |= static_cast<uint64_t>(byte & 0x7F) << shift;
    if (!(byte & 0x80)) break;
  }
  if (length > reader_.size())
    throw EndOfStreamError("a string of " + std::to_string(length) + " bytes where " + std::to_string(reader_.size()) +
                           " are left");
  std::string value(reader_.substr(0, static_cast<size_t>(length)));
  reader_.remove_prefix(static_cast<size_t>(length));
  return value;
}

Engine::Quaternion GameDataReader::ReadQuaternion() {
  // Declarators are evaluated left to right, which ties each float to its component; as function
  // arguments their order would be unspecified.
  const float x = ReadFloat(), y = ReadFloat(), z = ReadFloat(), w = ReadFloat();
  return {x, y, z, w};
}

Engine::Vector3 GameDataReader::ReadVector3() {
  const float x = ReadFloat(), y = ReadFloat(), z = ReadFloat();
  return {x, y, z};
}

Engine::Color GameDataReader::ReadColor() {
  const float r = ReadFloat(), g = ReadFloat(), b = ReadFloat(), a = ReadFloat();
  return {r, g, b, a};
}

}  // namespace Tarnwick::CommonTools::SaveSystem
