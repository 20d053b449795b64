#pragma once
// The faults that crash-safety tests make WriteFileAtomically meet: a write stopped where a crash
// would stop it, or a system call failing as on a full or failing disk. Faults are set per file,
// in one process-wide table that every WriteFileAtomically of that file consults, so a test
// reaches a store's or a save file's writes through the store's own API, and no production
// function takes a fault or a test-only switch.
//
// Why this is safe in a shipped build: it is compiled in, but nothing in engine/, game/ or apps/
// sets a fault; tests set them through tests/support/scoped_write_faults.h, which undoes them
// when its scope ends. While the table is empty (always, in a program), a write reads one atomic
// flag and takes no lock, next to the file and folder syncs it makes anyway.

#include <cstddef>
#include <filesystem>
#include <optional>

namespace Engine {

struct WriteFaults {
  /// Stop once this many bytes reached the temporary file, which is left behind.
  std::optional<std::size_t> crashAfterBytes;
  /// Stop after the rename, before the folder is synced.
  bool crashBeforeFolderSync = false;

  /// The system calls of a write, in order. KeepPrevious is made only by a write that keeps the
  /// file it replaces.
  enum class Step { Create, Write, Sync, Close, KeepPrevious, Rename, FolderSync };
  /// Make this step fail with `error` (ENOSPC for a full disk, EIO for a failing one), as the
  /// system would: the write takes the same path out as for a real failure.
  std::optional<Step> failAt;
  int error = 0;
  /// Kill the process (SIGKILL: nothing of it runs after) just before or just after this step;
  /// for tests that look at the files a real crash there leaves, from another process.
  struct KillPoint {
    Step step;
    bool after = false;
  };
  std::optional<KillPoint> killAt;
};

/// Makes every later WriteFileAtomically of `file` (the path as the writer names it) meet
/// `faults`, replacing what was set for it; none clears it. Each stops the write at the point a
/// crash would, leaves the files as that crash would, and returns an error. Any thread.
void SetWriteFaults(const std::filesystem::path& file, std::optional<WriteFaults> faults);

}  // namespace Engine
