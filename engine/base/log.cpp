#include "engine/base/log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>

#include "engine/base/application.h"
#include "engine/base/log_rotation.h"

namespace Engine {
namespace {

// The file pattern's %* flag: the game clock part of the entry being written, which Write sets
// under the log's lock just before.
class GameClockFlag final : public spdlog::custom_flag_formatter {
 public:
  // Keeps a reference, not a copy, so the flag prints what the string holds at the moment of
  // formatting. The string must outlive the formatter.
  explicit GameClockFlag(const std::string& part) : part_(part) {}
  void format(const spdlog::details::log_msg&, const std::tm&, spdlog::memory_buf_t& dest) override {
    dest.append(part_.data(), part_.data() + part_.size());
  }
  // The clone refers to the same string, so a copied formatter still follows the current entry.
  std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<GameClockFlag>(part_); }

 private:
  const std::string& part_;
};

}  // namespace

// One lock serialises writing, capturing and changing sinks, so the single-threaded sink
// variants are enough and EnableFileLog can swap the file sink while other threads log.
struct LogState {
  std::mutex mutex;
  std::shared_ptr<spdlog::sinks::sink> console;
  std::shared_ptr<spdlog::sinks::sink> file;
  spdlog::logger logger{"stillrun"};
  std::vector<LogCapture*> captures;
  Log::ClockSource clockSource = nullptr;
  std::string clockPart;  // of the entry being written

  LogState() : console(std::make_shared<spdlog::sinks::stderr_sink_st>()) {
    console->set_pattern("[%l] %v");
    logger.sinks().push_back(console);
    logger.set_level(spdlog::level::trace);
    // Every line reaches the file at once, so a crash leaves the lines that led to it.
    logger.flush_on(spdlog::level::trace);
  }

  // Never destroyed: objects torn down at exit may still log.
  static LogState& Get() {
    static LogState* state = new LogState;
    return *state;
  }

  // The sinks get one joined line, while captures keep message and context apart so that tests can
  // look at each.
  void Write(LogLevel level, std::string_view message, std::string_view context) {
    std::string line(message);
    if (!context.empty()) {
      line.append(" (").append(context).append(")");
    }
    const std::lock_guard lock(mutex);
    // Asked once per entry, so the file line and the captured copies carry the same clock. Time
    // 3.5 in frame 210 gives "[t=3.500 f=210]".
    const std::optional<LogClock> clock = clockSource ? clockSource() : std::nullopt;
    clockPart = clock ? fmt::format("[t={:.3f} f={}]", clock->time, clock->frame) : "[-]";
    // The line is passed as an argument, not as the format string, so braces in a message print as
    // they are.
    logger.log(ToSpdlog(level), "{}", line);
    for (LogCapture* capture : captures) {
      capture->entries_.push_back({level, std::string(message), std::string(context), clock});
    }
  }

  static spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
      case LogLevel::Info:
        return spdlog::level::info;
      case LogLevel::Warning:
        return spdlog::level::warn;
      case LogLevel::Error:
        return spdlog::level::err;
    }
    // Reached only by a value outside the enumerators, which is then logged at the highest
    // severity used here.
    return spdlog::level::err;
  }
};

namespace Log {

void Info(std::string_view message, std::string_view context) {
  LogState::Get().Write(LogLevel::Info, message, context);
}

void Warning(std::string_view message, std::string_view context) {
  LogState::Get().Write(LogLevel::Warning, message, context);
}

void Error(std::string_view message, std::string_view context) {
  LogState::Get().Write(LogLevel::Error, message, context);
}

void SetConsoleEnabled(bool enabled) {
  LogState& state = LogState::Get();
  const std::lock_guard lock(state.mutex);
  // The level is set on the sink, not on the logger, because the logger's level would silence the
  // file as well.
  state.console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

Status EnableFileLog() {
  const std::filesystem::path path = Application::StateFolder() / "stillrun.log";
  // The log is the player's, like the rest of the data folders: each file it opens (the first and
  // every one after a rotation) is made readable by its owner only before the sink opens it, and
  // one an older build left wider is narrowed.
  spdlog::file_event_handlers privateFiles;
  privateFiles.before_open = [](const spdlog::filename_t& name) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
  };
  privateFiles.after_open = [](const spdlog::filename_t&, std::FILE* stream) { ::fchmod(::fileno(stream), 0600); };
  std::shared_ptr<spdlog::sinks::sink> file;
  try {
    file = std::make_shared<spdlog::sinks::rotating_file_sink_st>(path.string(), kLogRotation.maxBytes,
                                                                  kLogRotation.keptFiles, false, privateFiles);
  } catch (const spdlog::spdlog_ex& e) {
    return Engine::Error{"cannot open the log file " + path.string() + ": " + e.what()};
  }
  LogState& state = LogState::Get();
  auto formatter = std::make_unique<spdlog::pattern_formatter>();
  formatter->add_flag<GameClockFlag>('*', state.clockPart).set_pattern("[%Y-%m-%d %H:%M:%S.%e] %* [%l] %v");
  file->set_formatter(std::move(formatter));

  const std::lock_guard lock(state.mutex);
  auto& sinks = state.logger.sinks();
  std::erase(sinks, state.file);
  state.file = std::move(file);
  sinks.push_back(state.file);
  return {};
}

void SetClockSource(ClockSource source) {
  LogState& state = LogState::Get();
  const std::lock_guard lock(state.mutex);
  state.clockSource = source;
}

}  // namespace Log

LogCapture::LogCapture() {
  LogState& state = LogState::Get();
  const std::lock_guard lock(state.mutex);
  // The log keeps this raw address, which holds good because a capture can't be copied and removes
  // itself when destroyed.
  state.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& state = LogState::Get();
  const std::lock_guard lock(state.mutex);
  std::erase(state.captures, this);
}

std::vector<LogEntry> LogCapture::Entries() const {
  const std::lock_guard lock(LogState::Get().mutex);
  // The copy is made before the lock is released, so the caller can walk it while other threads
  // log.
  return entries_;
}

std::size_t LogCapture::Count(LogLevel level) const {
  const std::lock_guard lock(LogState::Get().mutex);
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [level](const LogEntry& e) { return e.level == level; }));
}

bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
  const std::lock_guard lock(LogState::Get().mutex);
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level &&
           (e.message.find(substring) != std::string::npos || e.context.find(substring) != std::string::npos);
  });
}

void LogCapture::Clear() {
  const std::lock_guard lock(LogState::Get().mutex);
  entries_.clear();
}

}  // namespace Engine
