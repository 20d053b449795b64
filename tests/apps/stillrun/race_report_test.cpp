// The race report's text, which must be the same bytes for the same race, and the check of its
// path before a run.

#include "apps/stillrun/race_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace {

TEST(RaceReport, PrintsEveryKeyInOrderWithFixedDecimalsAndEscapedNames) {
  // The values probe rounding: 7.55 is padded to 7.550, 1.123456 rounds up to 1.1235, and the tiny
  // negative progress must print as 0.0000 without the minus sign that plain fixed formatting
  // would keep.
  RaceReport report{.level = 2, .outcome = "game_over", .time = 7.55, .rank = 3, .progress = -0.00001f};
  report.runners = {{"Player", true, 0.42f, false, true}, {"The \"Quick\" One", false, 1.123456f, true, false}};
  EXPECT_EQ(ToJson(report),
            "{\"level\": 2, \"outcome\": \"game_over\", \"time\": 7.550, \"rank\": 3, \"progress\": 0.0000, "
            "\"runners\": [{\"name\": \"Player\", \"player\": true, \"T\": 0.4200, \"alive\": false, \"ejected\": "
            "true}, {\"name\": \"The \\\"Quick\\\" One\", \"player\": false, \"T\": 1.1235, \"alive\": true, "
            "\"ejected\": false}]}\n");
  // Fields left unset still print, as zeros and an empty list, so a reader finds the same keys in
  // each race report.
  EXPECT_EQ(ToJson(RaceReport{.level = 1, .outcome = "timeout"}),
            "{\"level\": 1, \"outcome\": \"timeout\", \"time\": 0.000, \"rank\": 0, \"progress\": 0.0000, "
            "\"runners\": []}\n");
}

TEST(RaceReport, TheWholeGameReportEndsWithWhatTheStoreHoldsAndTheSavesThatFailed) {
  // The level is the largest 32-bit signed integer and the unlocked one is one more, so this count
  // needs a wider type or it would overflow.
  GameReport report{.levels = {{1, "complete", 38.7171, 5}, {2147483647, "game_over", 2, 6}},
                    .unlocked = 2147483648,
                    .failedSaves = 2};
  EXPECT_EQ(ToJson(report),
            "{\"levels\": [{\"level\": 1, \"outcome\": \"complete\", \"time\": 38.717, \"rank\": 5}, "
            "{\"level\": 2147483647, \"outcome\": \"game_over\", \"time\": 2.000, \"rank\": 6}], "
            "\"unlocked\": 2147483648, \"failed_saves\": 2}\n");
}

TEST(RaceReport, APathIsRefusedWhenItIsAFolderOrItsFolderIsMissing) {
  const Engine::Testing::TempFolder temp("report-test");
  const auto& folder = temp.Path();
  std::ofstream(folder / "old.json") << "{}";

  // The file need not exist yet; its folder does, and that is enough.
  EXPECT_TRUE(CheckReportPath(folder / "new.json").has_value());
  EXPECT_TRUE(CheckReportPath(folder / "old.json").has_value()) << "an old report is replaced";
  const auto isFolder = CheckReportPath(folder);
  // Stops the test here on a wrong success, since the next line reads an error that only a failed
  // result holds.
  ASSERT_FALSE(isFolder.has_value());
  EXPECT_NE(isFolder.error().message.find("is a folder"), std::string::npos);
  // The subfolder was never created, so here it is the parent that fails the check, not the file.
  const auto missing = CheckReportPath(folder / "missing" / "report.json");
  ASSERT_FALSE(missing.has_value());
  EXPECT_NE(missing.error().message.find("does not exist"), std::string::npos);
}

}  // namespace
