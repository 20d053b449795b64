#include "engine/analytics/event_id.h"

#include <sodium.h>

#include <array>
#include <cstdint>

namespace Engine {

std::string NewEventId() {
  // sodium_init only picks the system's generator; randombytes_buf ends the process rather than
  // give weak bytes, so there is no failure to handle here.
  static const int initialised = sodium_init();
  static_cast<void>(initialised);
  std::array<uint8_t, 16> bytes;
  randombytes_buf(bytes.data(), bytes.size());
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // the RFC 4122 variant
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0f];
  }
  return text;
}

}  // namespace Engine
