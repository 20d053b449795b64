#pragma once
// What a player reads on a frame, for the window tests: the text tesseract reads in a picture, in
// the whole of it or in the place of one element on screen.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/math/rect.h"
#include "engine/render/frame_image.h"
#include "engine/ui/rect_transform.h"

namespace Tarnwick::UI::Testing {

/// The text tesseract reads in a PNG, line breaks kept: by default as sparse text, as a screen's
/// labels are; `pageMode` is tesseract's page segmentation mode.
inline std::string Ocr(const std::filesystem::path& png, int pageMode = 11) {
  const std::string command = "tesseract '" + png.string() + "' - --psm " + std::to_string(pageMode) + " 2>/dev/null";
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 256> chunk{};
    while (fgets(chunk.data(), chunk.size(), pipe)) text += chunk.data();
    pclose(pipe);
  }
  return text;
}

/// `text` as one line of words: line breaks and runs of spaces become one space, so that a
/// phrase is found whatever the layout's line breaks.
inline std::string Words(const std::string& text) {
  std::string words;
  for (const char c : text) {
    const bool space = c == '\n' || c == ' ' || c == '\t';
    if (!space)
      words += c;
    else if (!words.empty() && words.back() != ' ')
      words += ' ';
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

/// Where an element is on an overlay canvas's screen, in pixels from the bottom-left corner (an
/// overlay canvas's world units are pixels).
inline Engine::Rect ScreenRect(Engine::RectTransform& element) {
  const auto corners = element.GetWorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

/// The words tesseract reads in `region` of `frame` (pixels from the bottom-left, cut to the
/// frame), read alone: what covers the region shows, what lies beside it does not. Tesseract's
/// readings of a small picture depend on how it splits the page (a button's label may come out
/// of one and not another), so this is three of them, as one block, split automatically and as
/// sparse text, joined by " | ": a phrase is read when one of them has it, and a text that should
/// not be there is seen when any of them has it. `folder` holds the cut-out picture.
inline std::string OcrRegion(const Engine::FrameImage& frame, Engine::Rect region,
                             const std::filesystem::path& folder) {
  const int x0 = std::clamp(static_cast<int>(std::lround(region.x)), 0, frame.width);
  const int x1 = std::clamp(static_cast<int>(std::lround(region.x + region.width)), 0, frame.width);
  const int top = std::clamp(frame.height - static_cast<int>(std::lround(region.y + region.height)), 0, frame.height);
  const int bottom = std::clamp(frame.height - static_cast<int>(std::lround(region.y)), 0, frame.height);
  if (x1 <= x0 || bottom <= top) return {};
  Engine::FrameImage crop{x1 - x0, bottom - top, {}};
  for (int y = top; y < bottom; ++y)
    crop.rgba.insert(crop.rgba.end(), frame.At(x0, y), frame.At(x0, y) + crop.width * 4);
  const auto png = folder / "region.png";
  if (!Engine::WritePng(crop, png).has_value()) return {};
  return Words(Ocr(png, 6)) + " | " + Words(Ocr(png, 3)) + " | " + Words(Ocr(png, 11));
}

}  // namespace Tarnwick::UI::Testing
