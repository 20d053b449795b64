#pragma once
// ScriptedInputSource: a press timeline replayed by game time (`stillrun --input FILE`). The file
// has one entry per line, with '#' starting a comment and blank lines allowed; times are game
// seconds and never decrease:
//   <seconds> press            the pointer press goes down (release: up) where the pointer is
//   <seconds> press X Y        the same at X, Y: fractions of the screen from its bottom-left
//                              corner (0.5 0.5 is the centre, whatever the window's size)
//   <seconds> press key NAME   a keyboard key (release key NAME: it goes up); names as key.h has
//                              them ("enter", "tab", "space", "downArrow")
// An entry at time t is seen in the first frame that begins at or after t: with frames of 1/60 s,
// an entry at 0.5 is seen in frame 31 (frame 1 begins at 0).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/expected.h"
#include "engine/input/input_control.h"
#include "engine/input/input_source.h"
#include "engine/math/vector2.h"

namespace Engine {

class ScriptedInputSource : public InputSource {
 public:
  struct Entry {
    double time = 0;  // game seconds
    bool press = true;
    /// The pointer press, or a key.
    InputControl control = InputControl::PointerPress();
    /// Where a pointer entry happens, as fractions of the screen; none: where the pointer is.
    std::optional<Vector2> at;
  };

  /// The largest timeline file read, in bytes: a press or a release in every frame of an hour at
  /// 60 frames a second takes 3 to 6 MiB. A larger file, or an endless one such as a device, is
  /// refused once this much has been read, before anything is parsed.
  static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

  /// Reads a timeline file; the error names the file and, for a bad entry, its line.
  static Expected<ScriptedInputSource> Load(const std::string& path);
  /// Reads timeline text; `fileName` is used in error messages.
  static Expected<ScriptedInputSource> Parse(std::string_view text, std::string_view fileName);

  const std::vector<Entry>& Entries() const { return entries_; }
  /// Whether every entry has been replayed.
  bool IsFinished() const { return next_ == entries_.size(); }

  void Poll(double frameStartTime, Vector2 screenSize, std::vector<InputEvent>& events) override;

 private:
  std::vector<Entry> entries_;
  size_t next_ = 0;
};

}  // namespace Engine
