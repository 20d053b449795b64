#pragma once
// A file of text lines that only grows at its end: the analytics event files and the outbox's
// segments. It is written with O_APPEND, so a crash cuts at most its last line, and is the
// owner's alone (0600, in folders made 0700). A file found ending mid-line (a crash, or a write
// that failed part-way) gets a newline before the next line: the cut line stays on a line of its
// own, which a reader skips, instead of swallowing the line after it. With a rotation rule the
// file rotates as the game log does (see engine/base/log_rotation.h).
//
// Not thread-safe.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/base/expected.h"
#include "engine/base/log_rotation.h"

namespace Engine {

class LineFile {
 public:
  /// Opens nothing yet: the file and its folders are made by the first Append.
  explicit LineFile(std::filesystem::path path, std::optional<LogRotation> rotation = std::nullopt);
  ~LineFile();
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  /// Appends `line` (which holds no newline) and a newline. Fails naming the file when it cannot
  /// be opened or written; after a failed write the file is closed, so that the next Append opens
  /// it again and starts a new line. A rotation that fails is reported once and the line goes to
  /// the current file.
  [[nodiscard]] Status Append(std::string_view line);

  /// The file's size in bytes after the last Append; 0 before the first.
  std::uintmax_t Size() const { return size_; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  Status Open();
  void Close();
  void Rotate();

  std::filesystem::path path_;
  std::optional<LogRotation> rotation_;
  int fd_ = -1;
  std::uintmax_t size_ = 0;
  bool rotationFailureReported_ = false;
};

}  // namespace Engine
