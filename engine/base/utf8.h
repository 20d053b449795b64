#pragma once
// UTF-8 as files give it: characters read one at a time, and texts quoted in messages, which must
// stay readable UTF-8 when they are shortened.

#include <string>
#include <string_view>

namespace Engine {

/// A character read from UTF-8 text, and how many bytes it took.
struct Utf8Character {
  char32_t code = 0;
  size_t length = 0;
};

/// The character at the start of `text` (not empty). A byte that does not begin a well-formed
/// character is read as U+FFFD, one byte long, as text renderers draw it.
Utf8Character DecodeUtf8(std::string_view text);

/// `text` cut to at most `maxBytes` bytes at a character boundary, with "..." after it when cut.
/// Bytes that are not well-formed UTF-8 are written as "\xNN", so the result always is.
std::string ShortenUtf8(std::string_view text, size_t maxBytes);

/// `text` with its control characters (U+0000 to U+001F, DEL and U+0080 to U+009F) written as
/// JSON writes them ("\n", "\t", "\r", else "\u0000"): a message that quotes a file then shows
/// all of what it quotes on one line, and a terminal takes none of it as a command.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace Engine
