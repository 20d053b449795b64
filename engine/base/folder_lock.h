#pragma once
// One process at a time to a folder. Each copy of the game saves what it holds in memory, so a
// second copy on the same data folder would undo the first one's progress with its older saves.
// The lock is an flock on a file in the folder, which the kernel drops when the process ends,
// however it ends: a crashed copy never leaves the folder locked.

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

class FolderLock {
 public:
  /// Takes the lock of `folder`, an existing folder, through the file "stillrun.lock" in it (made
  /// readable by its owner only when missing), into which the holder writes its process id. When
  /// another process holds it, nothing in the folder changes. Nothing is waited for.
  static FolderLock Take(const std::filesystem::path& folder);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  /// Releases the lock.
  ~FolderLock();

  /// Whether this process holds the lock.
  bool Held() const { return fd_ >= 0; }
  /// Whether another process holds it.
  bool InUse() const { return inUse_; }
  /// The holder's process id, when another process holds the lock and has written its id.
  std::optional<long> Holder() const { return holder_; }
  /// Why the lock is not held when nobody else holds it either (the lock file cannot be made, for
  /// one), naming the file and the system's reason; empty otherwise.
  const std::string& Problem() const { return problem_; }

 private:
  FolderLock() = default;

  int fd_ = -1;
  bool inUse_ = false;
  std::optional<long> holder_;
  std::string problem_;
};

}  // namespace Engine
