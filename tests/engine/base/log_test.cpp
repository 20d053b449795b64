#include "engine/base/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/application.h"
#include "engine/base/file_io.h"
#include "tests/support/temp_folder.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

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
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "quiet"));
}

class LogFileTest : public testing::Test {
 protected:
  void SetUp() override { Application::SetDataRoot(root_); }
  void TearDown() override { Application::SetDataRoot({}); }
  Testing::TempFolder temp_{"log-test"};
  std::filesystem::path root_ = temp_.path();
};

TEST_F(LogFileTest, WritesTimeStampedLinesInTheStateFolder) {
  ASSERT_TRUE(Log::EnableFileLog().ok());
  Log::SetConsoleEnabled(false);
  Log::Warning("to the file", "Player");
  Log::SetConsoleEnabled(true);

  Expected<std::string> text = ReadFile(root_ / "state" / "stillrun.log");
  ASSERT_TRUE(text.ok()) << text.error().message;
  EXPECT_THAT(text.value(), MatchesRegex(R"(\[[0-9-]+ [0-9:.]+\] \[warning\] to the file \(Player\)
)"));
}

TEST_F(LogFileTest, ReportsAFileThatCannotBeOpened) {
  // A regular file where the state folder should be.
  ASSERT_TRUE(WriteFileAtomically(root_ / "state", "").ok());
  Log::SetConsoleEnabled(false);
  const Status status = Log::EnableFileLog();
  Log::SetConsoleEnabled(true);
  ASSERT_FALSE(status.ok());
  EXPECT_THAT(status.error().message, HasSubstr((root_ / "state" / "stillrun.log").string()));
}

}  // namespace
}  // namespace Engine
