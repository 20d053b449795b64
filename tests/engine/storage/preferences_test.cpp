/*
 * Checks the plain key and value store by what it leaves on disk: most tests save, damage or
 * interrupt the file, then open a second store on the same path and compare. A save that replaces
 * a file keeps the old one as a ".previous" generation, and opening falls back to it when the
 * current file is missing or corrupt. Corrupt files are moved aside, while a file that can't be
 * read stays where it is and blocks changes. Interrupted saves are produced by injected write
 * faults and by killing child processes.
 */
#include "engine/storage/preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/file_io.h"
#include "engine/base/log.h"
#include "tests/support/scoped_write_faults.h"
#include "tests/support/temp_folder.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Gives each test a folder of its own and helpers that look at the files directly, without going
// through the store under test.
class PreferencesTest : public testing::Test {
 protected:
  void SetUp() override {
    file_ = folder_ / "preferences.json";
    Log::SetConsoleEnabled(false);
  }
  void TearDown() override { Log::SetConsoleEnabled(true); }

  std::string Content(const std::filesystem::path& path) const {
    // A failed read returns its reason as text, so a comparison with the expected content fails
    // and shows why.
    Expected<std::string> text = ReadFile(path);
    return text ? text.value() : "<unreadable: " + text.error().message + ">";
  }

  // Entries of the folder whose name starts with `prefix`.
  std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::filesystem::path> found;
    // Looks at this folder only, not below it, and gives the entries in no particular order.
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
  }
  // The files moved aside as corrupt or damaged, of either generation.
  std::vector<std::filesystem::path> Asides() const {
    // The prefix also matches the healthy "preferences.json.previous", so names without
    // ".corrupt-" are dropped again. What remains may belong to either generation, for example
    // "preferences.json.corrupt-1" or "preferences.json.previous.corrupt-1".
    std::vector<std::filesystem::path> found = FilesStartingWith("preferences.json.");
    std::erase_if(found,
                  [](const auto& path) { return path.filename().string().find(".corrupt-") == std::string::npos; });
    return found;
  }

  // Must be declared before folder_, which is initialised from its path.
  Testing::TempFolder temp_{"prefs-test"};
  std::filesystem::path folder_ = temp_.Path();
  std::filesystem::path file_;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  {
    Preferences preferences(file_);
    EXPECT_TRUE(preferences.Keys().empty());
    EXPECT_FALSE(std::filesystem::exists(file_)) << "opening alone must not write";
    ASSERT_TRUE(preferences.SetInt("level", 3).has_value());
    // 0.1 has no exact binary form, so comparing it for equality after the restart shows that the
    // float comes back without any loss from being written as text.
    ASSERT_TRUE(preferences.SetFloat("volume", 0.1f).has_value());
    ASSERT_TRUE(preferences.SetString("name", "Ada \"the\" runner ✓").has_value());
    ASSERT_TRUE(preferences.SetInt("extreme", std::numeric_limits<int>::min()).has_value());
  }
  Preferences reopened(file_);
  EXPECT_EQ(reopened.GetInt("level"), 3);
  EXPECT_EQ(reopened.GetFloat("volume"), 0.1f);
  EXPECT_EQ(reopened.GetString("name"), "Ada \"the\" runner ✓");
  EXPECT_EQ(reopened.GetInt("extreme"), std::numeric_limits<int>::min());
  // Keys come back sorted by name, not in the order in which they were set.
  EXPECT_THAT(reopened.Keys(), ElementsAre("extreme", "level", "name", "volume"));

  // Pins the format on disk: a version, and for each entry an object with one member whose name is
  // the type. Changing any of it would make files saved earlier unreadable.
  const nlohmann::json document = nlohmann::json::parse(Content(file_));
  EXPECT_EQ(document["version"], 1);
  EXPECT_EQ(document["entries"]["level"], nlohmann::json({{"int", 3}}));
  EXPECT_EQ(document["entries"]["name"].begin().key(), "string");
  EXPECT_EQ(document["entries"]["volume"].begin().key(), "float");
}

TEST_F(PreferencesTest, ReadingAnotherTypeGivesTheDefault) {
  Preferences preferences(file_);
  ASSERT_TRUE(preferences.SetInt("count", 5).has_value());
  ASSERT_TRUE(preferences.SetString("label", "7").has_value());
  // Nothing is converted between types: the int 5 isn't read as a float, nor the string "7" as a
  // number.
  EXPECT_EQ(preferences.GetFloat("count", 1.5f), 1.5f);
  EXPECT_EQ(preferences.GetString("count", "none"), "none");
  EXPECT_EQ(preferences.GetInt("label", -1), -1);
  EXPECT_EQ(preferences.GetInt("absent", 9), 9);
  EXPECT_EQ(preferences.GetInt("absent"), 0);

  // Setting a key with another type replaces the whole entry, so the old int is gone and the key
  // has only its float.
  ASSERT_TRUE(preferences.SetFloat("count", 2.5f).has_value());
  EXPECT_EQ(preferences.GetInt("count", -1), -1);
  EXPECT_EQ(preferences.GetFloat("count"), 2.5f);
}

TEST_F(PreferencesTest, DeletionsArePersisted) {
  {
    Preferences preferences(file_);
    ASSERT_TRUE(preferences.SetInt("a", 1).has_value());
    ASSERT_TRUE(preferences.SetInt("b", 2).has_value());
    ASSERT_TRUE(preferences.DeleteKey("a").has_value());
    // Deleting a key that isn't there succeeds.
    ASSERT_TRUE(preferences.DeleteKey("never set").has_value());
    EXPECT_FALSE(preferences.HasKey("a"));
    EXPECT_TRUE(preferences.HasKey("b"));
  }
  // A store opened afresh shows that the deletion reached the file and not just memory.
  EXPECT_THAT(Preferences(file_).Keys(), ElementsAre("b"));
  {
    Preferences preferences(file_);
    ASSERT_TRUE(preferences.DeleteAll().has_value());
    EXPECT_TRUE(preferences.Keys().empty());
  }
  EXPECT_TRUE(Preferences(file_).Keys().empty());
}

TEST_F(PreferencesTest, FailedSaveKeepsMemoryAndDiskInAgreement) {
  // The store gets a subfolder, which can be removed to make saves fail and put back later while
  // the test's own folder stays.
  const std::filesystem::path sub = folder_ / "sub";
  std::filesystem::create_directory(sub);
  Preferences preferences(sub / "preferences.json");
  ASSERT_TRUE(preferences.SetInt("level", 1).has_value());

  std::filesystem::remove_all(sub);  // every save from now on fails
  LogCapture capture;
  struct Change {
    const char* what;
    std::function<Status()> apply;
  };
  // Each kind of change fails once. Memory must go back to what it held before, or the running
  // game would show values that the next start doesn't have.
  for (const Change& change : {
           Change{"replace", [&] { return preferences.SetInt("level", 2); }},
           Change{"add", [&] { return preferences.SetString("name", "Ada"); }},
           Change{"delete", [&] { return preferences.DeleteKey("level"); }},
           Change{"delete all", [&] { return preferences.DeleteAll(); }},
       }) {
    SCOPED_TRACE(change.what);
    capture.Clear();
    const Status status = change.apply();
    ASSERT_FALSE(status.has_value());
    EXPECT_THAT(status.error().message, HasSubstr((sub / "preferences.json").string()));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_THAT(preferences.Keys(), ElementsAre("level"));
    EXPECT_EQ(preferences.GetInt("level"), 1);
  }
  // One for each of the four changes above; the first, successful save doesn't count.
  EXPECT_EQ(preferences.FailedSaves(), 4);

  std::filesystem::create_directory(sub);
  // A save writes the whole store, so the level reaches the new file although only the name is set
  // here. Had one of the failed changes stayed in memory, it would be written now.
  ASSERT_TRUE(preferences.SetString("name", "Ada").has_value());
  Preferences reopened(sub / "preferences.json");
  EXPECT_EQ(reopened.GetInt("level"), 1);
  EXPECT_EQ(reopened.GetString("name"), "Ada");
}

TEST_F(PreferencesTest, RefusesValuesJsonCannotHold) {
  Preferences preferences(file_);
  ASSERT_TRUE(preferences.SetFloat("volume", 0.5f).has_value());
  // JSON has no notation for NaN or infinity, so they must be refused before they reach the file.
  // The earlier 0.5 stays.
  for (const float bad : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
    EXPECT_FALSE(preferences.SetFloat("volume", bad).has_value());
  }
  // These two bytes aren't valid UTF-8, which JSON text requires.
  EXPECT_FALSE(preferences.SetString("name", std::string("\xff\xfe", 2)).has_value());
  EXPECT_FALSE(preferences.HasKey("name"));
  EXPECT_EQ(preferences.GetFloat("volume"), 0.5f);

  LogCapture capture;
  EXPECT_EQ(Preferences(file_).GetFloat("volume"), 0.5f);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(PreferencesTest, CorruptFileIsMovedAsideReportedOnceAndKept) {
  // Texts that break the format in different ways, from no document at all to a single bad entry.
  // The numbers lie just or far outside their types: 4294967296 is 2 to the power 32 and doesn't
  // fit an int, 18446744073709551615 doesn't fit a signed 64-bit number either, and 1e300 fits a
  // double but not a float, which ends near 3.4e38.
  const std::vector<std::string> corrupt = {
      "",
      "{\"version\":1,",
      "[]",
      R"({"entries":{}})",
      R"({"version":2,"entries":{}})",
      R"({"version":1,"entries":[]})",
      R"({"version":1,"entries":{"a":5}})",
      R"({"version":1,"entries":{"a":{"int":1,"float":1}}})",
      R"({"version":1,"entries":{"a":{"int":1.5}}})",
      R"({"version":1,"entries":{"a":{"int":4294967296}}})",
      R"({"version":1,"entries":{"a":{"int":18446744073709551615}}})",
      R"({"version":1,"entries":{"a":{"float":"1"}}})",
      R"({"version":1,"entries":{"a":{"float":1e300}}})",
      // Past a double's range, which the parser refuses on its own.
      R"({"version":1,"entries":{"a":{"float":1e400}}})",
      R"({"version":1,"entries":{"a":{"int":-1e400}}})",
      R"({"version":1,"entries":{"a":{"string":5}}})",
      R"({"version":1,"entries":{"a":{"bool":true}}})",
  };
  for (const std::string& text : corrupt) {
    SCOPED_TRACE(text);
    // Starts from an empty folder each time, so the file put aside below can only come from this
    // text.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directory(folder_);
    ASSERT_TRUE(WriteFileAtomically(file_, text).has_value());

    // Has to be there before the store, which reports the corrupt file while it is being opened.
    LogCapture capture;
    Preferences preferences(file_);
    EXPECT_TRUE(preferences.Keys().empty());
    const auto asides = FilesStartingWith("preferences.json.corrupt-");
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(Content(asides[0]), text);
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, file_.string()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, asides[0].string()));

    // The store stays usable after the corrupt file has been moved, and its next save goes to the
    // normal path without touching the copy put aside.
    ASSERT_TRUE(preferences.SetInt("a", 1).has_value());
    EXPECT_EQ(Content(asides[0]), text);
    EXPECT_EQ(Preferences(file_).GetInt("a"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  }
}

TEST_F(PreferencesTest, ASaveKeepsTheStoreItReplacesWhichAMissingOrCorruptFileGivesWayTo) {
  const std::filesystem::path previous = file_.string() + ".previous";
  const std::string corrupt = "{\"version\":1,";
  struct Case {
    const char* what;
    std::function<void()> damage;  // done to the two generations that two saves left
    int level;                     // what the store reads then
    std::size_t asides;
  };
  // Two saves left level 2 in the current file and level 1 in the previous one, so the level read
  // tells which generation was used. The default of -1 means that neither could be.
  const Case cases[] = {
      {"as the saves left them", [] {}, 2, 0},
      {"no current file, as a save killed between its two renames leaves it", [&] { std::filesystem::remove(file_); },
       1, 0},
      {"a corrupt current file", [&] { ASSERT_TRUE(WriteFileAtomically(file_, corrupt).has_value()); }, 1, 1},
      {"both corrupt",
       [&] {
         ASSERT_TRUE(WriteFileAtomically(file_, corrupt).has_value());
         ASSERT_TRUE(WriteFileAtomically(previous, corrupt).has_value());
       },
       -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directory(folder_);
    {
      Preferences preferences(file_);
      ASSERT_TRUE(preferences.SetInt("level", 1).has_value());
      EXPECT_FALSE(std::filesystem::exists(previous)) << "the first save replaces nothing";
      ASSERT_TRUE(preferences.SetInt("level", 2).has_value());
    }
    // The previous generation is a complete store file, which can be opened like any other.
    EXPECT_EQ(Preferences(previous).GetInt("level"), 1);
    c.damage();

    LogCapture capture;
    Preferences reopened(file_);
    EXPECT_EQ(reopened.GetInt("level", -1), c.level);
    EXPECT_EQ(Asides().size(), c.asides);
    for (const auto& aside : Asides()) {
      EXPECT_EQ(Content(aside), corrupt);
      EXPECT_TRUE(capture.Contains(LogLevel::Error, aside.string()));
    }
    // Two corrupt generations still make one report, which names both files.
    EXPECT_EQ(capture.Count(LogLevel::Error), c.asides > 0 ? 1u : 0u) << "reported once";

    // The next save goes on from what was read.
    ASSERT_TRUE(reopened.SetInt("other", 1).has_value());
    // Where both generations were corrupt there is no level to carry on, so the default is still
    // what a new store reads.
    EXPECT_EQ(Preferences(file_).GetInt("level", -1), c.level);
    EXPECT_EQ(Preferences(file_).GetInt("other"), 1);
  }
}

TEST_F(PreferencesTest, AFileWithAnEntryThatFailsItsCheckGivesWayToTheLastGoodGeneration) {
  // An entry holding "damaged" fails, as a sealed value that no longer opens does.
  const Preferences::EntryCheck check = [](const std::string&, const Preferences::Value& value) {
    const std::string* text = std::get_if<std::string>(&value);
    return !text || *text != "damaged";
  };
  const std::filesystem::path previous = file_.string() + ".previous";
  // The current file holds level 3 and the previous generation level 1, so the level read after
  // the check tells which file it came from.
  const std::string damaged = R"({"version":1,"entries":{"level":{"int":3},"name":{"string":"damaged"}}})";
  const std::string damagedPrevious = R"({"version":1,"entries":{"level":{"int":1},"name":{"string":"damaged"}}})";
  struct Case {
    const char* what;
    std::function<void()> previousGeneration;
    int level;  // what the store reads after the check
    std::size_t asides;
  };
  // In the first row the damaged file goes aside and the whole previous generation takes over,
  // giving level 1. In the other two there is no good generation to turn to, so the current file's
  // sound entries are kept, giving level 3 without the name.
  const Case cases[] = {
      {"a good previous generation is read", [] {}, 1, 1},
      {"without one the entries that pass are kept", [&] { std::filesystem::remove(previous); }, 3, 1},
      {"a damaged previous generation goes aside too",
       [&] { ASSERT_TRUE(WriteFileAtomically(previous, damagedPrevious).has_value()); }, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directory(folder_);
    {
      Preferences preferences(file_);
      ASSERT_TRUE(preferences.SetInt("level", 1).has_value());
      ASSERT_TRUE(preferences.SetInt("level", 2).has_value());
    }
    ASSERT_TRUE(WriteFileAtomically(file_, damaged).has_value());
    // Runs after the store that made the files is gone and before the next one opens them.
    c.previousGeneration();

    LogCapture capture;
    Preferences store(file_);
    ASSERT_EQ(store.GetString("name"), "damaged") << "the file reads: only the check finds the damage";
    store.CheckEntries(check);
    EXPECT_EQ(store.GetInt("level"), c.level);
    EXPECT_FALSE(store.HasKey("name"));
    const auto asides = Asides();
    ASSERT_EQ(asides.size(), c.asides);
    std::vector<std::string> kept;
    for (const auto& aside : asides) {
      kept.push_back(Content(aside));
      EXPECT_TRUE(capture.Contains(LogLevel::Error, aside.string()));
    }
    EXPECT_THAT(kept, testing::Contains(damaged)) << "the damaged file is kept as it was";
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << "reported once";
    // Searches for the word with its closing quote, as the value stands in the file, so a message
    // may still use the word itself.
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "damaged\"")) << "no value is logged";

    capture.Clear();
    // The check must have saved its result: a second run finds nothing to repair, reads the same
    // level and reports nothing.
    Preferences reopened(file_);
    reopened.CheckEntries(check);
    EXPECT_EQ(reopened.GetInt("level"), c.level) << "what the check left is what the next run reads";
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
  }
}

TEST_F(PreferencesTest, CorruptReportNamesTheJsonPointer) {
  // The slash in the key is written "~1" in a JSON Pointer, where a bare slash separates the steps
  // of the path. The report gives the place of the bad value but not the value.
  ASSERT_TRUE(WriteFileAtomically(file_, R"({"version":1,"entries":{"sound/on":{"int":"yes"}}})").has_value());
  LogCapture capture;
  Preferences preferences(file_);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "/entries/sound~1on/int"));
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "yes"));
}

TEST_F(PreferencesTest, UnreadableFileIsKeptAndRefusesEveryChange) {
  // Ways for a file to be there and unreadable that hold for root too, which the tests run as.
  struct Case {
    const char* what;
    std::function<void()> make;
    std::filesystem::file_type type;  // of what stands at the file's path, before and after
  };
  // Unlike a corrupt file, one that can't be read may still hold good progress. So it is neither
  // moved nor replaced, and each change is refused until it can be read again.
  for (const Case& unreadable : {
           Case{"a folder in its place",
                [&] {
                  // Puts a file inside, so the folder isn't empty and can't be replaced by a
                  // rename.
                  std::filesystem::create_directory(file_);
                  ASSERT_TRUE(WriteFileAtomically(file_ / "inside", "kept").has_value());
                },
                std::filesystem::file_type::directory},
           Case{"a link to itself", [&] { std::filesystem::create_symlink(file_.filename(), file_); },
                std::filesystem::file_type::symlink},
       }) {
    SCOPED_TRACE(unreadable.what);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directory(folder_);
    unreadable.make();

    LogCapture capture;
    Preferences preferences(file_);
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, file_.string()));
    EXPECT_TRUE(preferences.Keys().empty());
    EXPECT_EQ(preferences.GetInt("level", 7), 7);

    for (const std::function<Status()>& change : std::vector<std::function<Status()>>{
             [&] { return preferences.SetInt("level", 1); },
             [&] { return preferences.DeleteKey("level"); },
             [&] { return preferences.DeleteAll(); },
         }) {
      capture.Clear();
      const Status status = change();
      ASSERT_FALSE(status.has_value());
      EXPECT_THAT(status.error().message, HasSubstr(file_.string()));
      EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    }
    EXPECT_TRUE(preferences.Keys().empty());
    EXPECT_EQ(preferences.FailedSaves(), 3) << "a refused change is a failed save";
    // The prefix ends in a dot, so it covers a previous generation as well as files put aside.
    EXPECT_TRUE(FilesStartingWith("preferences.json.").empty()) << "moved aside as if corrupt";
    EXPECT_TRUE(FilesStartingWith(".preferences.json").empty()) << "a save was attempted";
    // symlink_status looks at the link itself. Following a link that leads to itself would end in
    // an error and not in its type.
    EXPECT_EQ(std::filesystem::symlink_status(file_).type(), unreadable.type);
  }
}

TEST_F(PreferencesTest, FileWithoutReadPermissionKeepsTheProgressItHolds) {
  {
    Preferences preferences(file_);
    ASSERT_TRUE(preferences.SetInt("level", 3).has_value());
  }
  // Kept to show at the end that the refused changes left every byte as it was.
  const std::string saved = Content(file_);
  std::filesystem::permissions(file_, std::filesystem::perms::none);
  // The child may write in the folder, as a player may in their own data folder.
  std::filesystem::permissions(folder_, std::filesystem::perms::all);

  // Root reads whatever the mode says, so the store is opened by a child that gives root up.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Leaves through _exit with a code of its own for each failure. That skips the destructors and
    // exit handlers copied from the parent, which would otherwise run the test's cleanup a second
    // time.
    if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(10);
    Preferences preferences(file_);
    if (preferences.GetInt("level", -1) != -1) ::_exit(11);
    // Replacing a value and adding one must both be refused, as either would overwrite progress
    // the store couldn't read.
    if (preferences.SetInt("level", 1).has_value() || preferences.SetInt("other", 1).has_value()) ::_exit(12);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: cannot give root up, 11: a value was read, 12: a change was saved";

  // The parent may not be root either, so the mode has to be put back before the content can be
  // compared.
  std::filesystem::permissions(file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(Content(file_), saved);
  EXPECT_TRUE(FilesStartingWith("preferences.json.").empty());
  EXPECT_EQ(Preferences(file_).GetInt("level"), 3);
}

// The state before the crash: two values saved.
void WriteBefore(Preferences& preferences) {
  ASSERT_TRUE(preferences.SetInt("level", 3).has_value());
  ASSERT_TRUE(preferences.SetString("name", "Ada").has_value());
}

TEST_F(PreferencesTest, SaveInterruptedAtAnyByteLeavesTheOldStore) {
  // The bytes the interrupted save would have written, from an identical store.
  std::size_t newSize = 0;
  {
    const std::filesystem::path reference = folder_ / "reference.json";
    Preferences preferences(reference);
    WriteBefore(preferences);
    // Makes the same change as the interrupted save below, so that the file's size is the number
    // of bytes that save has to write.
    ASSERT_TRUE(preferences.SetInt("level", 4).has_value());
    newSize = Content(reference).size();
    std::filesystem::remove(reference);
  }
  ASSERT_GT(newSize, 0u);

  // Includes both ends: at 0 nothing has been written, and at newSize every byte has been, but the
  // new file hasn't taken the old one's place yet. The old store must survive in both cases.
  for (std::size_t crashAt = 0; crashAt <= newSize; ++crashAt) {
    SCOPED_TRACE(crashAt);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directory(folder_);
    std::string before;
    {
      Preferences preferences(file_);
      WriteBefore(preferences);
      before = Content(file_);
      // Set up only after the two normal saves, and gone with this block, so the fault hits just
      // the one change and not the reopening below.
      const Testing::ScopedWriteFaults crash(file_, {.crashAfterBytes = crashAt});
      ASSERT_FALSE(preferences.SetInt("level", 4).has_value());
    }
    LogCapture capture;
    Preferences reopened(file_);
    EXPECT_EQ(reopened.GetInt("level"), 3);
    EXPECT_EQ(reopened.GetString("name"), "Ada");
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    EXPECT_EQ(Content(file_), before);
    EXPECT_TRUE(FilesStartingWith("preferences.json.corrupt-").empty());
    EXPECT_TRUE(FilesStartingWith(".preferences.json.tmp-").empty()) << "the crashed save's temporary is left";
  }
}

TEST_F(PreferencesTest, WritersKilledMidSaveLeaveAReadableStoreAndNoTemporaries) {
  // The file isn't cleared between the rounds, so each child opens whatever the kill before it
  // left behind and counts on from there.
  for (int kill = 0; kill < 20; ++kill) {
    SCOPED_TRACE(kill);
    int saved[2];
    ASSERT_EQ(::pipe(saved), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves for ever, saying so after the first; the parent kills it at whatever point it has
      // reached in a later save.
      ::close(saved[0]);
      Preferences preferences(file_);
      // 64 KiB of padding makes each save take longer, so that a kill is more likely to land in
      // the middle of one.
      const std::string padding(64 * 1024, 'x');
      // Goes on from the count in the file: the first child starts at 1, and a child that finds 5
      // starts at 6.
      for (int count = preferences.GetInt("count") + 1;; ++count) {
        if (!preferences.SetString("padding", padding + std::to_string(count)).has_value()) ::_exit(1);
        if (!preferences.SetInt("count", count).has_value()) ::_exit(1);
        // Reports once, after the first count has been saved. The descriptor is then set to -1, so
        // later rounds skip both the write and the close.
        if (saved[1] >= 0 && (::write(saved[1], "s", 1) != 1 || ::close(saved[1]) != 0)) ::_exit(1);
        saved[1] = -1;
      }
    }
    ::close(saved[1]);
    char byte = 0;
    // Blocks until the child has saved a count. The parent has closed its own writing end, so if
    // the child dies early the read returns 0 instead of waiting for ever.
    EXPECT_EQ(::read(saved[0], &byte, 1), 1) << "the child did not save";
    ::close(saved[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must have ended by the signal. An exit of its own would mean that a save failed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;
  }

  LogCapture capture;
  Preferences reopened(file_);
  // Each of the 20 children was killed only after saving a count higher than the one it found, so
  // the total is at least 20 even if every later save was lost.
  EXPECT_GE(reopened.GetInt("count"), 20);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
  EXPECT_TRUE(FilesStartingWith("preferences.json.corrupt-").empty());
  EXPECT_TRUE(FilesStartingWith(".preferences.json.tmp-").empty());
}

TEST_F(PreferencesTest, CrashBetweenRenameAndFolderSyncLeavesTheNewStore) {
  {
    Preferences preferences(file_);
    WriteBefore(preferences);
    // The fault comes after the rename, so the new file already stands under the final name when
    // the save breaks off.
    const Testing::ScopedWriteFaults crash(file_, {.crashBeforeFolderSync = true});
    // The save reports failure, yet the reopened store has the new level. A failed result
    // therefore doesn't promise that the old value is still on disk.
    ASSERT_FALSE(preferences.SetInt("level", 4).has_value());
  }
  LogCapture capture;
  Preferences reopened(file_);
  EXPECT_EQ(reopened.GetInt("level"), 4);
  EXPECT_EQ(reopened.GetString("name"), "Ada");
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(PreferencesTest, DeviceStoreLivesInTheDataFolder) {
  // The root comes first, as the reset reopens the device store at the path that follows from it.
  Application::SetDataRoot(folder_ / "first");
  ResetDevicePreferencesForTests();
  Preferences& device = DevicePreferences();
  ASSERT_TRUE(device.SetInt("level", 2).has_value());
  EXPECT_EQ(device.File(), folder_ / "first" / "data" / "preferences.json");
  EXPECT_EQ(Preferences(device.File()).GetInt("level"), 2);

  Application::SetDataRoot(folder_ / "second");
  ResetDevicePreferencesForTests();
  // The reset reopens the same object in place, so references taken earlier stay valid. They now
  // lead to the file under the second root, where no level was ever saved.
  EXPECT_EQ(&DevicePreferences(), &device);
  EXPECT_EQ(device.File(), folder_ / "second" / "data" / "preferences.json");
  EXPECT_FALSE(device.HasKey("level"));
  // The root is shared by the whole process and would otherwise still name this test's folder in
  // later tests.
  Application::SetDataRoot({});
}

}  // namespace
}  // namespace Engine
