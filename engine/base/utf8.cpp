#include "engine/base/utf8.h"

#include <cstdio>

namespace Engine {
namespace {

/// The length of the well-formed UTF-8 character at the start of `text`, or 0.
size_t CharacterLength(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // the range of the second byte, narrowed to refuse overlong forms
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size is tested first, so no byte past the end is read. E0 80 80 fails here, since 0x80 is
  // below the low bound 0xA0.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

}  // namespace

Utf8Character DecodeUtf8(std::string_view text) {
  const size_t length = CharacterLength(text);
  if (length == 0) return {0xFFFD, 1};
  // The lead byte keeps 7, 5, 4 or 3 bits of the code point; each continuation byte 6.
  constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t code = static_cast<unsigned char>(text[0]) & kLeadBits[length];
  for (size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  return {code, length};
}

std::string ShortenUtf8(std::string_view text, size_t maxBytes) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t length = CharacterLength(text.substr(at));
    char escaped[5] = {};
    if (length == 0) std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[at]));
    const std::string_view piece = length ? text.substr(at, length) : std::string_view(escaped);
    // The budget counts escapes at their written four bytes but not the dots: "abcd" with a budget
    // of 3 gives "abc...".
    if (out.size() + piece.size() > maxBytes) return out + "...";
    out += piece;
    at += length ? length : 1;
  }
  return out;
}

std::string EscapeControlCharacters(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    unsigned code = byte(at);
    if (code == 0xC2 && at + 1 < text.size() && byte(at + 1) <= 0x9F && byte(at + 1) >= 0x80) {
      code = byte(++at);  // U+0080 to U+009F are written C2 80 to C2 9F
    } else if (code >= 0x20 && code != 0x7F) {
      out += text[at];
      continue;
    }
    char escaped[7];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
    out += code == '\n' ? "\\n" : code == '\t' ? "\\t" : code == '\r' ? "\\r" : escaped;
  }
  return out;
}

}  // namespace Engine
