#include "engine/analytics/analytics_channel.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/base/log.h"

namespace Engine {

namespace {

std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(milliseconds));
  return text;
}

}  // namespace

AnalyticsChannel::AnalyticsChannel(Options options) : options_(std::move(options)) {}

AnalyticsChannel::~AnalyticsChannel() = default;

std::filesystem::path AnalyticsChannel::LogFile() const {
  return options_.dataFolder / "analytics" / (options_.name + ".jsonl");
}

void AnalyticsChannel::SetEnabled(bool enabled) { enabled_ = enabled; }

bool AnalyticsChannel::Enabled() const { return enabled_; }

void AnalyticsChannel::Record(std::string_view event, const Json& params) {
  if (!enabled_) return;
  const Json line{{"time", UtcNow()}, {"event", event}, {"params", params}};
  std::error_code error;
  std::filesystem::create_directories(LogFile().parent_path(), error);
  std::ofstream out(LogFile(), std::ios::app | std::ios::binary);
  out << line.dump() << '\n';
  out.flush();
  if (out || failed_) return;
  failed_ = true;
  Log::Error("cannot append to the analytics file " + LogFile().string());
}

}  // namespace Engine
