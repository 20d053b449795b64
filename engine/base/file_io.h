#pragma once
// Whole-file reads and crash-safe writes for the game's own files (preferences, save file,
// settings). Errors name the file and the system's reason.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/expected.h"

namespace Engine {

/// Writes all of `bytes` to the descriptor, going on after short writes and interruptions; false
/// (errno set) when a write fails.
bool WriteAll(int fd, std::string_view bytes);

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
///
/// Crash-safety tests stop or fail it through write_faults.h.
[[nodiscard]] Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                         const std::filesystem::path& keptAs = {});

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
