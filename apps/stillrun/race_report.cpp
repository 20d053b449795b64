#include "apps/stillrun/race_report.h"

#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>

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

}  // namespace

std::string ToJson(const RaceReport& report) {
  std::string json = "{\"level\": " + std::to_string(report.level) +
                     ", \"outcome\": " + nlohmann::json(report.outcome).dump() +
                     ", \"time\": " + Fixed(report.time, 3) + ", \"rank\": " + std::to_string(report.rank) +
                     ", \"progress\": " + Fixed(report.progress, 4) + ", \"runners\": [";
  for (size_t i = 0; i < report.runners.size(); ++i) {
    const RunnerReport& runner = report.runners[i];
    if (i > 0) json += ", ";
    json += "{\"name\": " + nlohmann::json(runner.name).dump() + ", \"player\": " + Bool(runner.player) +
            ", \"T\": " + Fixed(runner.T, 4) + ", \"alive\": " + Bool(runner.alive) +
            ", \"ejected\": " + Bool(runner.ejected) + "}";
  }
  return json + "]}\n";
}

Engine::Status CheckReportPath(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    return Engine::Error{"the report path '" + path.string() + "' is a folder"};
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
