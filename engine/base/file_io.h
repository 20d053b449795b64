#pragma once
// Whole-file reads and crash-safe writes for the game's own files (preferences, save file,
// settings). Errors name the file and the system's reason.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/expected.h"

namespace Engine {

/// Writes all of `bytes` to the descriptor, going on after short writes and interruptions; false
/// (errno set) when a write fails.
bool WriteAll(int fd, std::string_view bytes);

/// Faults that crash-safety tests inject into WriteFileAtomically. Each stops the write at the
/// point a crash would, leaves the files as that crash would, and returns an error.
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

/// The whole content of `path`.
[[nodiscard]] Expected<std::string> ReadFile(const std::filesystem::path& path);

/// Replaces `path` with `bytes` so that a crash at any moment leaves either the old or the new
/// content: a temporary file in the same folder is written and synced, renamed over `path`, and
/// the folder is synced. On an error before the rename the old file is untouched and the
/// temporary removed; if only the folder sync fails, the new content is in place but may not
/// survive a power loss. New files are readable by their owner only.
///
/// With `keptAs` (a path in the same folder), the file that the write replaces is kept there,
/// replacing what `keptAs` held, by renaming it just before the temporary takes its place: a
/// crash between the two renames leaves no file at `path` and the old content whole at `keptAs`,
/// so a reader that finds `path` missing reads `keptAs`. When there is no file at `path`, `keptAs`
/// is left as it is.
[[nodiscard]] Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                         const WriteFaults& faults = {}, const std::filesystem::path& keptAs = {});

/// Removes the temporary files that WriteFileAtomically(path, ...) leaves behind when it is killed
/// before its rename, and no other file. Only for a time when no write to `path` runs: a running
/// one would lose its temporary and fail. Returns how many it removed (0 when the folder does not
/// exist); fails naming the folder it cannot list or the first file it cannot remove.
[[nodiscard]] Expected<int> RemoveStaleTemporaries(const std::filesystem::path& path);

/// Renames `path` (a file found corrupt) to "<path>.corrupt-<UTC time as YYYYMMDDTHHMMSSZ>",
/// adding "-2", "-3", ... when that name is taken; never replaces an existing file. Returns the
/// new path.
[[nodiscard]] Expected<std::filesystem::path> MoveAside(const std::filesystem::path& path);

}  // namespace Engine
