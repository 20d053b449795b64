#include "engine/base/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "engine/base/file_io.h"

namespace Engine {
namespace {

std::optional<long> ReadHolder(int fd) {
  char text[32];
  const ssize_t count = ::pread(fd, text, sizeof text - 1, 0);
  if (count <= 0) return std::nullopt;
  long id = 0;
  const auto [end, error] = std::from_chars(text, text + count, id);
  if (error != std::errc() || end == text || id <= 0) return std::nullopt;
  return id;
}

}  // namespace

FolderLock FolderLock::Take(const std::filesystem::path& folder) {
  FolderLock lock;
  const std::filesystem::path file = folder / "stillrun.lock";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  bool writable = fd >= 0;
  if (fd < 0) {
    // A folder on read-only media can still be locked through a lock file that is there.
    const int error = errno;
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      lock.problem_ = file.string() + ": cannot open the lock file: " + std::strerror(error);
      return lock;
    }
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      lock.inUse_ = true;
      lock.holder_ = ReadHolder(fd);
    } else {
      lock.problem_ = file.string() + ": cannot lock: " + std::strerror(error);
    }
    ::close(fd);
    return lock;
  }
  lock.fd_ = fd;
  if (writable) {
    // Only for the message a second process prints, so a failure here changes nothing.
    const std::string id = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)WriteAll(fd, id);
  }
  return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      inUse_(other.inUse_),
      holder_(other.holder_),
      problem_(std::move(other.problem_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    inUse_ = other.inUse_;
    holder_ = other.holder_;
    problem_ = std::move(other.problem_);
  }
  return *this;
}

FolderLock::~FolderLock() {
  // Closing the last descriptor of the lock's open file releases it.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace Engine
