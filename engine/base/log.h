#pragma once
// The engine's log. Every entry goes to the console (standard error) as "[info] message" with
// " (context)" appended when a context is named, to the log file once the app enables it, and to
// every LogCapture alive at the time. Safe to call from any thread.
//
// Entries made in a world's frame carry the game clock, so that a log lines up with a race report
// or an input timeline. The log learns the clock from a source that the engine's world installs;
// it knows nothing of worlds itself.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/expected.h"

namespace Engine {

enum class LogLevel { Info, Warning, Error };

/// The game clock when an entry was made: game time in seconds, as game code reads it then, and
/// the frame number.
struct LogClock {
  double time = 0;
  int frame = 0;
};

struct LogEntry {
  LogLevel level;
  std::string message;
  std::string context;            // name of the object the entry is about; empty when none
  std::optional<LogClock> clock;  // empty outside a world's frames
};

namespace Log {

/// Logs an information line. `context` names the object it concerns (an entity, a file).
void Info(std::string_view message, std::string_view context = {});
/// Logs a warning: something unexpected that the program recovered from.
void Warning(std::string_view message, std::string_view context = {});
/// Logs an error: an operation failed or data was bad.
void Error(std::string_view message, std::string_view context = {});

/// Turns console output on or off; captures and the log file are unaffected. On by default.
void SetConsoleEnabled(bool enabled);

/// Starts writing every entry to "stillrun.log" in Application::StateFolder() (rotated by
/// kLogRotation: at 1 MiB, three full files kept), stamped with the wall clock and the game clock:
/// "[2026-12-25 23:40:01.123] [t=12.350 f=741] [info] message (context)", with "[-]" in place of
/// the game clock outside a world's frames. Called again, it reopens the file in the current state
/// folder. Fails when the file cannot be opened.
Status EnableFileLog();

/// The game clock for an entry made now, or nothing outside a world's frames. Called for every
/// entry on the thread that logs, under the log's lock: it must be quick and must not log.
using ClockSource = std::optional<LogClock> (*)();
/// Makes `source` stamp every later entry; null, the default, stamps none.
void SetClockSource(ClockSource source);

}  // namespace Log

/// Collects every log entry made while it is alive, for tests and tools. Several captures may be
/// alive at once; each receives every entry.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// The entries received so far, oldest first.
  std::vector<LogEntry> Entries() const;
  /// Number of entries of `level` received so far.
  std::size_t Count(LogLevel level) const;
  /// Whether an entry of `level` received so far has `substring` in its message or context.
  bool Contains(LogLevel level, std::string_view substring) const;
  /// Forgets the entries received so far.
  void Clear();

 private:
  friend struct LogState;
  std::vector<LogEntry> entries_;  // guarded by the log's lock
};

}  // namespace Engine
