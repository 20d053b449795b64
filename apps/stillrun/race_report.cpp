#include "apps/stillrun/race_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/base/file_io.h"

namespace {

// Fixed decimals: enough to tell runs apart, few enough that the text does not depend on the
// last bits of a float.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string result = text;
  // A value that rounds to zero prints as "0.000", never "-0.000".
  if (result.starts_with('-') && result.find_first_not_of("-0.") == std::string::npos) result.erase(0, 1);
  return result;
}

std::string Bool(bool value) { return value ? "true" : "false"; }

// Whether `path` names something that exists and is not a regular file, links followed.
bool IsSpecialFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
         !std::filesystem::is_directory(status);
}

// A link is followed to the file it names, which is then the one replaced: renaming over the link
// itself would turn, say, /dev/stdout redirected to a file into a file in /dev.
std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
  return error ? path : target;
}

// A device or FIFO cannot be replaced by renaming a file over it: it is written where it is.
Engine::Status WriteInPlace(const std::filesystem::path& path, std::string_view bytes) {
  const auto failed = [&path](const char* what) {
    return Engine::Error{path.string() + ": " + what + ": " + std::strerror(errno)};
  };
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return failed("cannot open");
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const Engine::Error error = failed("write failed");
      ::close(fd);
      return error;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  if (::close(fd) != 0) return failed("write failed");
  return {};
}

}  // namespace

std::string ToJson(const RaceReport& report) {
  std::string json = "{\"level\": " + std::to_string(report.level) +
                     ", \"outcome\": " + nlohmann::json(report.outcome).dump() +
                     ", \"time\": " + Fixed(report.time, 3) + ", \"rank\": " + std::to_string(report.rank) +
                     ", \"progress\": " + Fixed(report.progress, 4) + ", \"runners\": [";
  for (size_t i = 0; i < report.runners.size(); ++i) {
    const RunnerStanding& runner = report.runners[i];
    if (i > 0) json += ", ";
    json += "{\"name\": " + nlohmann::json(runner.name).dump() + ", \"player\": " + Bool(runner.player) +
            ", \"T\": " + Fixed(runner.T, 4) + ", \"alive\": " + Bool(runner.alive) +
            ", \"ejected\": " + Bool(runner.ejected) + "}";
  }
  return json + "]}\n";
}

std::string ToJson(const GameReport& report) {
  std::string json = "{\"levels\": [";
  for (size_t i = 0; i < report.levels.size(); ++i) {
    const LevelPlayed& level = report.levels[i];
    if (i > 0) json += ", ";
    json += "{\"level\": " + std::to_string(level.level) + ", \"outcome\": " + nlohmann::json(level.outcome).dump() +
            ", \"time\": " + Fixed(level.time, 3) + ", \"rank\": " + std::to_string(level.rank) + "}";
  }
  return json + "], \"unlocked\": " + std::to_string(report.unlocked) +
         ", \"failed_saves\": " + std::to_string(report.failedSaves) + "}\n";
}

Engine::Status CheckReportPath(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    return Engine::Error{"the report path '" + path.string() + "' is a folder"};
  if (IsSpecialFile(path)) {
    if (::access(path.c_str(), W_OK) != 0)
      return Engine::Error{"the report path '" + path.string() + "' is not writable"};
    return {};
  }
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  if (!std::filesystem::is_directory(folder, error))
    return Engine::Error{"the report's folder '" + folder.string() + "' does not exist"};
  // The report is written atomically (a new file beside it, renamed over it), so what matters
  // is whether the folder takes new files.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return Engine::Error{"the report's folder '" + folder.string() + "' is not writable"};
  return {};
}

bool WriteReport(const std::string& json, const std::string& path) {
  if (path.empty()) {
    // Standard output is buffered into a pipe or file: a write that fails shows only at the flush.
    if (std::fputs(json.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return true;
    std::fprintf(stderr, "stillrun: the report could not be written to standard output\n");
    return false;
  }
  const Engine::Status written =
      IsSpecialFile(path) ? WriteInPlace(path, json) : Engine::WriteFileAtomically(Resolved(path), json);
  if (!written) {
    std::fprintf(stderr, "stillrun: the report could not be written: %s\n", written.error().message.c_str());
    return false;
  }
  return true;
}
