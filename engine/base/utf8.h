#pragma once
// Texts quoted in messages come from files and must stay readable UTF-8 when they are shortened.

#include <string>
#include <string_view>

namespace Engine {

/// `text` cut to at most `maxBytes` bytes at a character boundary, with "..." after it when cut.
/// Bytes that are not well-formed UTF-8 are written as "\xNN", so the result always is.
std::string ShortenUtf8(std::string_view text, size_t maxBytes);

}  // namespace Engine
