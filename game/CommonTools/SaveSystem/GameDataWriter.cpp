/*
 * Appends values to a string that the caller owns and must keep alive. The vector, quaternion and
 * colour overloads go through the float one, and their component order has to match the reads in
 * GameDataReader.
 */
#include "game/CommonTools/SaveSystem/GameDataWriter.h"

#include <bit>
#include <cstdint>

namespace Tarnwick::CommonTools::SaveSystem {
namespace {

void PutLittleEndian(std::string& out, uint32_t bits) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

}  // namespace

void GameDataWriter::Write(int value) { PutLittleEndian(writer_, static_cast<uint32_t>(value)); }

void GameDataWriter::Write(float value) { PutLittleEndian(writer_, std::bit_cast<uint32_t>(value)); }

void GameDataWriter::Write(std::string_view value) {
  uint64_t length = value.size();
  // The body runs once even for length 0, so an empty string still writes its one zero byte; 300
  // becomes 0xAC 0x02.
  do {
    const auto group = static_cast<uint8_t>(length & 0x7F);
    length >>= 7;
    writer_.push_back(static_cast<char>(length ? group | 0x80 : group));
  } while (length);
  writer_.append(value);
}

void GameDataWriter::Write(Engine::Quaternion value) {
  for (float f : {value.x, value.y, value.z, value.w}) Write(f);
}

void GameDataWriter::Write(Engine::Vector3 value) {
  for (float f : {value.x, value.y, value.z}) Write(f);
}

void GameDataWriter::Write(Engine::Color value) {
  for (float f : {value.r, value.g, value.b, value.a}) Write(f);
}

}  // namespace Tarnwick::CommonTools::SaveSystem
