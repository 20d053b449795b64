// The press timeline of `--input FILE`: its parser and its replay by game time.

#include "engine/input/scripted_input_source.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "tests/support/temp_folder.h"

namespace Engine::Testing {
namespace {

using ::testing::HasSubstr;

// Checks the timeline's text format and then its replay. Parse turns text into entries or into an
// error naming the file and line, Load does the same for a file on disk up to a size limit, and a
// source handed to InputSystem plays its entries as World::Step moves game time on. A frame begins
// at the time the earlier steps add up to, so the first begins at 0 and frame n at (n - 1)/60 s.
// Edge flags last one frame, so the replay tests must read Input after the right Step or gather
// the flags over many.
TEST(ScriptedInputSourceTest, ParsesEntriesCommentsAndBlankLines) {
  // The text mixes leading spaces, a tab as separator, a trailing comment, a CRLF ending and a
  // last line without a newline. Two entries share the time 1.25, which is allowed: only a time
  // that falls back is an error.
  const auto parsed = ScriptedInputSource::Parse(
      "# warm-up\n\n0.5 press\n  1.25\trelease   # let go\n1.25 press\r\n3 release", "run.txt");
  ASSERT_TRUE(parsed.has_value()) << parsed.error().message;
  const auto& e = parsed.value().Entries();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].time, 0.5);
  EXPECT_TRUE(e[0].press);
  EXPECT_EQ(e[1].time, 1.25);
  EXPECT_FALSE(e[1].press);
  EXPECT_TRUE(e[2].press);
  EXPECT_EQ(e[3].time, 3.0);
  EXPECT_TRUE(ScriptedInputSource::Parse("", "empty.txt").has_value());
}

TEST(ScriptedInputSourceTest, BadLinesAreErrorsNamingTheFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"0.5 press\nsoon press", "run.txt:2: expected a time in seconds"},
      {"0.5 hold", "run.txt:1: expected 'press' or 'release' after the time, found 'hold'"},
      {"# only a time\n0.5", "run.txt:2: expected 'press' or 'release'"},
      {"0.5 press now", "found 'press now'"},
      {"-1 press", "run.txt:1: expected a time in seconds (a number 0 or above), found '-1'"},
      {"1e999 press", "found '1e999'"},
      {"0.5s press", "found '0.5s'"},
      {"1 press\n\n0.5 release", "run.txt:3: time 0.5 is before the previous entry's 1"},
      {"PRESS 1", "run.txt:1:"},
      {"0.5 press 1.5 0",
       "run.txt:1: expected a place on the screen as two fractions from 0 to 1 (x y), found '1.5 0'"},
      {"0.5 press 0.2", "expected 'press', 'press X Y' or 'press key NAME', found 'press 0.2'"},
      {"0.5 release key Enter", "run.txt:1: unknown key 'Enter'"},
      {"0.5 press key", "found 'press key'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ScriptedInputSource::Parse(c.text, "run.txt");
    ASSERT_FALSE(parsed.has_value());
    EXPECT_THAT(parsed.error().message, HasSubstr(c.error));
  }
}

TEST(ScriptedInputSourceTest, LoadReadsTheFileAndNamesAMissingOne) {
  const Engine::Testing::TempFolder folder("input-timeline");
  const auto path = folder.Path() / "timeline.txt";
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // Load opens it. The third time falls from 0.2 back to 0.1.
  std::ofstream(path) << "0.1 press\n0.2 release\n0.1 press\n";
  const auto loaded = ScriptedInputSource::Load(path.string());
  ASSERT_FALSE(loaded.has_value());
  EXPECT_THAT(loaded.error().message, HasSubstr(path.string() + ":3: time 0.1"));
  std::filesystem::remove(path);

  const auto missing = ScriptedInputSource::Load(path.string());
  ASSERT_FALSE(missing.has_value());
  EXPECT_THAT(missing.error().message, HasSubstr(path.string() + ": cannot open"));
}

TEST(ScriptedInputSourceTest, LoadRefusesAFileLargerThanTheLimitAndAnEndlessOne) {
  // Comment lines up to exactly the limit, ending on a real entry.
  const Engine::Testing::TempFolder folder("input-timeline-limit");
  const auto path = folder.Path() / "timeline.txt";
  const std::string entry = "0.5 press\n";
  // Filler of '#' leaves room for exactly the 10 bytes of the entry, so the finished text is
  // kMaxFileBytes long.
  std::string text(ScriptedInputSource::kMaxFileBytes - entry.size(), '#');
  for (size_t i = 1023; i < text.size(); i += 1024) text[i] = '\n';
  // The loop breaks the filler every 1024 bytes, which need not fall on its end. Without this
  // newline the entry would become part of the last comment.
  text.back() = '\n';
  text += entry;
  std::ofstream(path, std::ios::binary) << text;
  const auto atLimit = ScriptedInputSource::Load(path.string());
  ASSERT_TRUE(atLimit.has_value()) << atLimit.error().message;
  EXPECT_EQ(atLimit.value().Entries().size(), 1u);

  // One more newline adds a byte but no entry and no syntax error, so only the size can make this
  // load fail.
  std::ofstream(path, std::ios::binary | std::ios::app) << "\n";
  const auto over = ScriptedInputSource::Load(path.string());
  ASSERT_FALSE(over.has_value());
  EXPECT_EQ(over.error().message,
            path.string() + ": the input timeline is larger than 16 MiB, the most a timeline may hold");

  // Reading /dev/zero never reaches an end, so a loader that read the whole file before checking
  // its size would not return.
  const auto endless = ScriptedInputSource::Load("/dev/zero");
  ASSERT_FALSE(endless.has_value());
  EXPECT_EQ(endless.error().message,
            "/dev/zero: the input timeline is larger than 16 MiB, the most a timeline may hold");
}

TEST(ScriptedInputSourceTest, EntriesAreSeenInTheFirstFrameThatBeginsAtOrAfterTheirTime) {
  World world;
  auto timeline = ScriptedInputSource::Parse("0.5 press\n1 release\n1 press\n1 release", "t.txt");
  ASSERT_TRUE(timeline.has_value());
  // The source now belongs to the input system. The returned reference is how the test asks it for
  // IsFinished later.
  auto& source =
      world.GetService<InputSystem>().AddSource(std::make_unique<ScriptedInputSource>(std::move(timeline).value()));
  std::vector<int> downFrames, upFrames;
  for (int frame = 1; frame <= 70; ++frame) {
    world.Step(1.0 / 60);
    if (Input::Pointer().wentDown) downFrames.push_back(frame);
    if (Input::Pointer().wentUp) upFrames.push_back(frame);
  }
  // Frame 31 begins at 30/60 = 0.5 s; frame 61 at 1 s, where a release, press and release all fall.
  EXPECT_EQ(downFrames, (std::vector<int>{31, 61}));
  // The first release ends the hold begun in frame 31, and the press and release after it fall in
  // the same frame, so frame 61 has both edges and ends with the pointer up.
  EXPECT_EQ(upFrames, (std::vector<int>{61}));
  EXPECT_FALSE(Input::Pointer().down);
  EXPECT_TRUE(source.IsFinished());
}

TEST(ScriptedInputSourceTest, PressesAtAPlaceOfTheScreenAndKeysReplayAsTheDevicesWould) {
  World world;
  world.GetService<Screen>().width = 720;
  world.GetService<Screen>().height = 1280;
  auto timeline =
      ScriptedInputSource::Parse("0 press 0.5 0.25\n0.1 release\n0.2 press key tab\n0.3 release key tab", "t.txt");
  ASSERT_TRUE(timeline.has_value()) << timeline.error().message;
  world.GetService<InputSystem>().AddSource(std::make_unique<ScriptedInputSource>(std::move(timeline).value()));
  world.Step(1.0 / 60);
  EXPECT_TRUE(Input::Pointer().wentDown);
  // The place is a fraction of the screen size set above: 0.5 * 720 = 360 and 0.25 * 1280 = 320.
  EXPECT_FLOAT_EQ(Input::Pointer().position.x, 360);
  EXPECT_FLOAT_EQ(Input::Pointer().position.y, 320);
  // The edges are gathered over 30 more frames, the last beginning at 30/60 = 0.5 s, well after
  // the key's release at 0.3 s. This checks that they come, not in which frame.
  bool tabDown = false, tabUp = false;
  for (int frame = 0; frame < 30; ++frame) {
    world.Step(1.0 / 60);
    tabDown = tabDown || Input::GetKeyDown(Key::Tab);
    tabUp = tabUp || Input::GetKeyUp(Key::Tab);
  }
  EXPECT_TRUE(tabDown);
  EXPECT_TRUE(tabUp);
  EXPECT_FALSE(Input::Pointer().down);
}

TEST(ScriptedInputSourceTest, ThePausedGameClockHoldsTheTimelineBack) {
  World world;
  auto timeline = ScriptedInputSource::Parse("0.1 press", "t.txt");
  ASSERT_TRUE(timeline.has_value());
  world.GetService<InputSystem>().AddSource(std::make_unique<ScriptedInputSource>(std::move(timeline).value()));
  world.Time().timeScale = 0;
  // Twenty steps would be a third of a second at normal speed, far past the entry's 0.1 s, but at
  // time scale 0 no game time passes.
  for (int frame = 0; frame < 20; ++frame) world.Step(1.0 / 60);
  EXPECT_FALSE(Input::Pointer().down);
  world.Time().timeScale = 1;
  // The seventh step begins after six have passed, 6/60 = 0.1 s. The count must be exact, as
  // wentDown is gone again one step later.
  for (int frame = 0; frame < 7; ++frame) world.Step(1.0 / 60);
  EXPECT_TRUE(Input::Pointer().wentDown) << "frame 7 of game time begins at 0.1 s";
}

}  // namespace
}  // namespace Engine::Testing
