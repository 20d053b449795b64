/*
 * Follows log entries to their three destinations: in-memory captures, the console on stderr, and
 * a rotating file in the state folder. The console switch, the clock source and the data root are
 * shared by the whole process, so tests that change them put them back, mostly before asserting.
 * File tests point the data root at a temporary folder first and then call EnableFileLog, since
 * the log's path follows from that root. The clock appears in captured entries and file lines, but
 * not on the console.
 */
#include "engine/base/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/file_io.h"
#include "engine/base/log_rotation.h"
#include "tests/support/temp_folder.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

// Compares the three texts a caller chooses and leaves the clock out, which has a test of its own.
MATCHER_P3(IsEntry, level, message, context, "") {
  return arg.level == level && arg.message == message && arg.context == context;
}

TEST(LogCaptureTest, ReceivesEntriesMadeWhileAlive) {
  Log::SetConsoleEnabled(false);
  Log::Info("before any capture");
  LogCapture first;
  Log::Info("loaded", "level_01");
  {
    LogCapture second;
    Log::Warning("slow frame");
    Log::Error("missing field", "Player#SpeedController");
    // Captures overlap without taking entries from each other: the inner one sees just the two
    // made in its lifetime, while the outer one, checked below, sees those as well as its own.
    EXPECT_THAT(second.Entries(), ElementsAre(IsEntry(LogLevel::Warning, "slow frame", ""),
                                              IsEntry(LogLevel::Error, "missing field", "Player#SpeedController")));
  }
  Log::Info("after the second capture");
  Log::SetConsoleEnabled(true);

  EXPECT_THAT(first.Entries(),
              ElementsAre(IsEntry(LogLevel::Info, "loaded", "level_01"), IsEntry(LogLevel::Warning, "slow frame", ""),
                          IsEntry(LogLevel::Error, "missing field", "Player#SpeedController"),
                          IsEntry(LogLevel::Info, "after the second capture", "")));
  EXPECT_EQ(first.Count(LogLevel::Info), 2u);
  EXPECT_EQ(first.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(first.Contains(LogLevel::Error, "missing"));
  EXPECT_TRUE(first.Contains(LogLevel::Error, "SpeedController"));
  EXPECT_FALSE(first.Contains(LogLevel::Warning, "missing"));
  EXPECT_FALSE(first.Contains(LogLevel::Info, "before"));

  // Clearing drops the entries but keeps the capture listening, so the next Info brings the count
  // to 1, not 3.
  first.Clear();
  EXPECT_TRUE(first.Entries().empty());
  Log::SetConsoleEnabled(false);
  Log::Info("after clearing");
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(first.Count(LogLevel::Info), 1u);
}

TEST(LogConsoleTest, PrintsLevelMessageAndContext) {
  testing::internal::CaptureStderr();
  Log::Info("hello");
  Log::Warning("slow frame", "Giant");
  Log::Error("missing field", "Player#SpeedController");
  // The context follows in parentheses, and with none given the parentheses are left out too.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[info] hello\n"
            "[warning] slow frame (Giant)\n"
            "[error] missing field (Player#SpeedController)\n");
}

TEST(LogConsoleTest, SilencedConsoleStillFeedsCaptures) {
  LogCapture capture;
  testing::internal::CaptureStderr();
  Log::SetConsoleEnabled(false);
  Log::Error("quiet");
  // Restored before the checks, so that a failure cannot leave later tests with a silent console.
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "quiet"));
}

class LogFileTest : public testing::Test {
 protected:
  void SetUp() override { Application::SetDataRoot(root_); }
  // Runs before the fixture's members are destroyed, so the root no longer points at the temporary
  // folder when that goes.
  void TearDown() override { Application::SetDataRoot({}); }
  Testing::TempFolder temp_{"log-test"};
  std::filesystem::path root_ = temp_.Path();
};

TEST_F(LogFileTest, WritesTimeStampedLinesInTheStateFolder) {
  ASSERT_TRUE(Log::EnableFileLog().has_value());
  Log::SetConsoleEnabled(false);
  Log::Warning("to the file", "Player");
  Log::SetConsoleEnabled(true);

  Expected<std::string> text = ReadFile(root_ / "state" / "stillrun.log");
  ASSERT_TRUE(text.has_value()) << text.error().message;
  // The pattern must match the whole text, so the file holds exactly this one line and its
  // newline. With no clock source the clock field is a lone dash.
  EXPECT_THAT(text.value(), MatchesRegex(R"(\[[0-9-]+ [0-9:.]+\] \[-\] \[warning\] to the file \(Player\)
)"));
}

// The clock a test source answers with; empty means outside a frame.
std::optional<LogClock> testClock;
// The source is handed over as a plain function with no state of its own, so the tests steer it
// through the variable above.
std::optional<LogClock> TestClock() { return testClock; }

TEST_F(LogFileTest, EntriesCarryTheGameClockOfTheirFrame) {
  ASSERT_TRUE(Log::EnableFileLog().has_value());
  Log::SetConsoleEnabled(false);
  LogCapture capture;
  Log::SetClockSource(&TestClock);
  testClock = LogClock{12.35, 741};
  Log::Info("in a frame");
  // Frame 0 is still a frame: it must print as f=0, not as the dash used outside frames. The time
  // 0.0004 comes out as 0.000 at three decimals.
  testClock = LogClock{0.0004, 0};
  Log::Error("in the first frame", "Player");
  testClock.reset();
  Log::Info("between frames");
  Log::SetClockSource(nullptr);
  Log::Info("without a source");
  Log::SetConsoleEnabled(true);

  const std::vector<LogEntry> entries = capture.Entries();
  ASSERT_EQ(entries.size(), 4u);
  ASSERT_TRUE(entries[0].clock.has_value());
  // Exact equality is right here: the entry carries the value unrounded, and only the file's text
  // is cut to three decimals.
  EXPECT_EQ(entries[0].clock->time, 12.35);
  EXPECT_EQ(entries[0].clock->frame, 741);
  ASSERT_TRUE(entries[1].clock.has_value());
  EXPECT_EQ(entries[1].clock->frame, 0);
  EXPECT_FALSE(entries[2].clock.has_value());
  EXPECT_FALSE(entries[3].clock.has_value());

  Expected<std::string> text = ReadFile(root_ / "state" / "stillrun.log");
  ASSERT_TRUE(text.has_value()) << text.error().message;
  const std::string stamp = R"(\[[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}\] )";
  // The anchors at both ends make the four lines the entire file, in the order they were logged.
  EXPECT_THAT(text.value(), testing::ContainsRegex("^" + stamp + R"(\[t=12\.350 f=741\] \[info\] in a frame
)" + stamp + R"(\[t=0\.000 f=0\] \[error\] in the first frame \(Player\)
)" + stamp + R"(\[-\] \[info\] between frames
)" + stamp + R"(\[-\] \[info\] without a source
$)"));
}

TEST(LogConsoleTest, KeepsItsLinesWithoutTheGameClock) {
  Log::SetClockSource(&TestClock);
  testClock = LogClock{1.5, 90};
  testing::internal::CaptureStderr();
  Log::Info("hello");
  const std::string printed = testing::internal::GetCapturedStderr();
  // The source is taken away before the check, so later tests log without a game clock whatever
  // the outcome.
  Log::SetClockSource(nullptr);
  EXPECT_EQ(printed, "[info] hello\n");
}

// The game log rotates by the rule the analytics event files share: its full files are the ones
// RotatedLogFile names, kLogRotation.keptFiles of them, none past the size.
TEST_F(LogFileTest, RotatesByTheSharedRule) {
  ASSERT_TRUE(Log::EnableFileLog().has_value());
  Log::SetConsoleEnabled(false);
  const std::string entry(64 * 1024, 'x');
  // Enough entries for keptFiles + 2 files: the kept ones, the one in use, and one more that
  // forces the oldest out. With a maxBytes of 1 MiB, for example, each file's worth is 16 entries
  // of 64 KiB; the stamps add a little on top.
  const std::uintmax_t entries = (kLogRotation.keptFiles + 2) * kLogRotation.maxBytes / entry.size();
  for (std::uintmax_t i = 0; i < entries; ++i) Log::Info(entry);
  Log::SetConsoleEnabled(true);

  const std::filesystem::path file = root_ / "state" / "stillrun.log";
  // The bound is inclusive because index 0 is the log in use and 1 to keptFiles are the rotated
  // ones.
  for (std::size_t index = 0; index <= kLogRotation.keptFiles; ++index) {
    const std::filesystem::path rotated = RotatedLogFile(file, index);
    ASSERT_TRUE(std::filesystem::exists(rotated)) << rotated;
    EXPECT_LE(std::filesystem::file_size(rotated), kLogRotation.maxBytes) << rotated;
  }
  EXPECT_FALSE(std::filesystem::exists(RotatedLogFile(file, kLogRotation.keptFiles + 1)));
}

TEST_F(LogFileTest, EveryLogFileIsReadableByItsOwnerOnly) {
  // The mode a file made with the usual umask would get.
  const mode_t umask = ::umask(022);
  const std::filesystem::path log = root_ / "state" / "stillrun.log";
  const auto mode = [](const std::filesystem::path& file) {
    struct stat info {};
    // Masks off the file type and keeps the permission bits. A file that cannot be examined gives
    // 0, which fails the comparison with 0600.
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 0777 : 0u;
  };
  ASSERT_TRUE(Log::EnableFileLog().has_value());
  // Under umask 022 a file created with mode 0666 gets 0644, so 0600 must come from the log
  // itself. A stricter umask such as 077 would hide the difference.
  EXPECT_EQ(mode(log), 0600u) << "a new log";

  ::chmod(log.c_str(), 0644);
  // Enabling again meets an existing file, whose mode creation flags do not change, so the log has
  // to tighten it explicitly.
  ASSERT_TRUE(Log::EnableFileLog().has_value());
  EXPECT_EQ(mode(log), 0600u) << "a log an older build left";

  // Past 1 MiB the log rotates: the file it opens then is private too.
  Log::SetConsoleEnabled(false);
  const std::string line(1000, 'x');
  // 1,200 lines of 1,000 characters are about 1.2 million bytes: past 1,048,576, so the log
  // rotates, but short of a second rotation even with the stamps.
  for (int i = 0; i < 1200; ++i) Log::Info(line);
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(mode(root_ / "state" / "stillrun.1.log"), 0600u);
  EXPECT_EQ(mode(log), 0600u) << "the log after a rotation";
  ::umask(umask);
}

TEST_F(LogFileTest, ReportsAFileThatCannotBeOpened) {
  // A regular file where the state folder should be.
  ASSERT_TRUE(WriteFileAtomically(root_ / "state", "").has_value());
  Log::SetConsoleEnabled(false);
  const Status status = Log::EnableFileLog();
  // Comes before the ASSERT, which would leave the function at once on failure and skip it.
  Log::SetConsoleEnabled(true);
  ASSERT_FALSE(status.has_value());
  EXPECT_THAT(status.error().message, HasSubstr((root_ / "state" / "stillrun.log").string()));
}

}  // namespace
}  // namespace Engine
