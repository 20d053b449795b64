/*
 * Appends whole lines to a file that is opened on demand. Append opens it when fd_ is -1, rotates
 * if the line would pass the limit, then writes; Open measures the file and mends a cut last line.
 * Any failure leaves fd_ at -1, so the next Append starts again from Open, which sets size_
 * afresh.
 */
#include "engine/analytics/line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "engine/analytics/private_folders.h"
#include "engine/base/file_io.h"
#include "engine/base/log.h"

namespace Engine {
namespace {

// Takes the error number as a value, since the Close that callers run first may overwrite errno.
Error Failure(const std::filesystem::path& path, std::string_view what, int error) {
  return Error{path.string() + ": " + std::string(what) + ": " + std::strerror(error)};
}

}  // namespace

LineFile::LineFile(std::filesystem::path path, std::optional<LogRotation> rotation)
    : path_(std::move(path)), rotation_(rotation) {}

LineFile::~LineFile() { Close(); }

Status LineFile::Open() {
  // Comes before the open, as O_CREAT makes the file but not its folders.
  if (Status made = MakePrivateFolders(path_.parent_path()); !made) return made;
  // Read as well as append: the last byte tells whether the file ends mid-line.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd_ < 0) return Failure(path_, "cannot open", errno);
  struct stat status {};
  // Starts as a newline so that an empty file, where nothing is read, counts as ending cleanly.
  char last = '\n';
  if (::fstat(fd_, &status) != 0 || (status.st_size > 0 && ::pread(fd_, &last, 1, status.st_size - 1) != 1)) {
    const int error = errno;
    Close();
    return Failure(path_, "cannot read", error);
  }
  size_ = static_cast<std::uintmax_t>(status.st_size);
  if (last != '\n') {
    if (!WriteAll(fd_, "\n")) {
      const int error = errno;
      Close();
      return Failure(path_, "cannot write", error);
    }
    ++size_;
    Log::Warning("The file ends in a cut line (a write was interrupted); the line is left on its own", path_.string());
  }
  return {};
}

void LineFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  // Makes a second Close harmless and tells Append to open again.
  fd_ = -1;
}

void LineFile::Rotate() {
  // An open descriptor would follow a renamed file, so it is closed first and Append reopens
  // whatever is then at the path.
  Close();
  if (Status rotated = RotateLogFiles(path_, rotation_->keptFiles); !rotated && !rotationFailureReported_) {
    rotationFailureReported_ = true;
    Log::Warning("The file cannot be rotated and grows on: " + rotated.error().message, path_.string());
  }
}

Status LineFile::Append(std::string_view line) {
  if (fd_ < 0)
    if (Status opened = Open(); !opened) return opened;
  // The 1 is the newline: with a limit of 100 and 90 bytes held, a line of 9 still fits and one of
  // 10 rotates. An empty file never rotates, so a line longer than the limit is written all the
  // same.
  if (rotation_ && size_ > 0 && size_ + line.size() + 1 > rotation_->maxBytes) {
    Rotate();
    if (Status opened = Open(); !opened) return opened;
  }
  // Line and newline go out in one buffer, so no separate write for the newline can fail after the
  // line.
  std::string text(line);
  text += '\n';
  if (!WriteAll(fd_, text)) {
    const int error = errno;
    // What part of the line reached the file is found again when the file is next opened.
    Close();
    return Failure(path_, "cannot write", error);
  }
  size_ += text.size();
  return {};
}

}  // namespace Engine
