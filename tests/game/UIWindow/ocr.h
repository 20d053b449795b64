#pragma once
// What OCR reads on a screenshot, for the window tests: the text a player would read.

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace Tarnwick::UI::Testing {

/// The text tesseract reads in a PNG (sparse text, as UI labels are), line breaks kept.
inline std::string Ocr(const std::filesystem::path& png) {
  const std::string command = "tesseract '" + png.string() + "' - --psm 11 2>/dev/null";
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 256> chunk{};
    while (fgets(chunk.data(), chunk.size(), pipe)) text += chunk.data();
    pclose(pipe);
  }
  return text;
}

}  // namespace Tarnwick::UI::Testing
