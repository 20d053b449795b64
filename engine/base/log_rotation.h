#pragma once
// How a log file of ours stays bounded: once a line would take it past `maxBytes` the file is
// rotated, becoming "<stem>.1<ext>" while the earlier ones move up by one and the one past
// `keptFiles` goes; the line starts the file anew. The game log (spdlog's rotating sink, whose
// scheme this is) and the analytics event files keep the one rule below, so that each log takes
// at most (1 + keptFiles) x maxBytes of the player's disk: 4 MiB.

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/base/expected.h"

namespace Engine {

struct LogRotation {
  std::uintmax_t maxBytes;
  std::size_t keptFiles;  // full files kept beside the current one; 1 or more
};

/// Large enough for hours of a race's log lines, small enough that a log sent with a bug report
/// opens in any editor.
inline constexpr LogRotation kLogRotation{.maxBytes = 1024 * 1024, .keptFiles = 3};

/// The name of the file `index` rotations old beside `file`: "stillrun.log" gives
/// "stillrun.2.log" for 2, and `file` itself for 0.
std::filesystem::path RotatedLogFile(const std::filesystem::path& file, std::size_t index);

/// Rotates `file` once: the oldest kept file is replaced by the one before it, and so on down to
/// `file`, which becomes "<stem>.1<ext>". A missing file in the chain is skipped. Fails naming the
/// file it could not move; the files not yet moved stay as they were.
[[nodiscard]] Status RotateLogFiles(const std::filesystem::path& file, std::size_t keptFiles);

}  // namespace Engine
