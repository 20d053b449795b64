/*
 * Exercises atomic replacement, reading, clean-up of leftover temporaries and moving a file aside,
 * on real files in a temporary folder. The tests write through WriteFileAtomically, read back
 * through Content, and use OtherEntries to see what else the folder holds, which is how a leftover
 * temporary shows. ScopedWriteFaults makes writes to one path fail or stop midway for as long as
 * the object lives, so it sits in a narrow scope and later writes work again. The stale-temporary
 * test builds on that: its simulated crashes produce the very leftovers that
 * RemoveStaleTemporaries must then find.
 */
#include "engine/base/file_io.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "tests/support/scoped_write_faults.h"
#include "tests/support/temp_folder.h"

namespace Engine {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

class FileIOTest : public testing::Test {
 protected:
  // Names of the folder's entries other than `except`.
  std::set<std::string> OtherEntries(const std::filesystem::path& except) const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      // The iterator yields folder_ joined with each name, so `except` must be built from folder_
      // as well: the comparison is of path text, not of file identity.
      if (entry.path() != except) names.insert(entry.path().filename().string());
    }
    return names;
  }

  std::string Content(const std::filesystem::path& path) const {
    // A failed read becomes marker text instead of an assertion, so the caller's EXPECT_EQ fails
    // and prints the reason.
    Expected<std::string> text = ReadFile(path);
    return text ? text.value() : "<unreadable: " + text.error().message + ">";
  }

  Testing::TempFolder temp_{"file-io-test"};
  // Must stay below temp_: members are initialised in declaration order, and this one reads temp_.
  std::filesystem::path folder_ = temp_.Path();
};

TEST_F(FileIOTest, WritesAndReplacesWholeFiles) {
  const std::filesystem::path file = folder_ / "save.json";
  // The length is given because the text holds a NUL at index 1; without it the string would end
  // after "a" and the binary case would go untested.
  const std::string binary("a\0b\xff\n", 5);
  ASSERT_TRUE(WriteFileAtomically(file, binary).has_value());
  EXPECT_EQ(Content(file), binary);

  // Going from 200,000 bytes to none shows that the old content is replaced whole, with no tail of
  // it left past the new end.
  const std::string large(200000, 'x');
  ASSERT_TRUE(WriteFileAtomically(file, large).has_value());
  EXPECT_EQ(Content(file), large);
  ASSERT_TRUE(WriteFileAtomically(file, "").has_value());
  EXPECT_EQ(Content(file), "");
  EXPECT_TRUE(OtherEntries(file).empty()) << "a temporary file was left behind";
}

TEST_F(FileIOTest, ReadErrorsNameTheFileAndReason) {
  const std::filesystem::path missing = folder_ / "missing.json";
  Expected<std::string> text = ReadFile(missing);
  ASSERT_FALSE(text.has_value());
  EXPECT_THAT(text.error().message, HasSubstr(missing.string()));
  EXPECT_THAT(text.error().message, HasSubstr("No such file or directory"));

  // On Linux a folder can be opened for reading and only the read itself fails, so an error after
  // the open must be reported too, not taken for an empty file.
  text = ReadFile(folder_);
  ASSERT_FALSE(text.has_value());
  EXPECT_THAT(text.error().message, HasSubstr("Is a directory"));
}

TEST_F(FileIOTest, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
  const std::filesystem::path inMissingFolder = folder_ / "missing" / "save.json";
  Status status = WriteFileAtomically(inMissingFolder, "new");
  ASSERT_FALSE(status.has_value());
  // The message must name the file the caller asked for. A temporary's name starts with a dot and
  // would not contain this path.
  EXPECT_THAT(status.error().message, HasSubstr(inMissingFolder.string()));
  EXPECT_THAT(status.error().message, HasSubstr("No such file or directory"));

  // A folder stands where the file goes, so the rename fails after the temporary was written.
  const std::filesystem::path occupied = folder_ / "occupied";
  std::filesystem::create_directory(occupied);
  // This file shows at the end that the failed write neither removed nor emptied the folder in its
  // way.
  ASSERT_TRUE(WriteFileAtomically(occupied / "inside", "kept").has_value());
  status = WriteFileAtomically(occupied, "new");
  ASSERT_FALSE(status.has_value());
  EXPECT_THAT(status.error().message, HasSubstr(occupied.string()));
  EXPECT_EQ(Content(occupied / "inside"), "kept");
  EXPECT_TRUE(OtherEntries(occupied).empty()) << "a temporary file was left behind";
}

TEST_F(FileIOTest, CrashAtAnyByteLeavesTheOldContent) {
  const std::filesystem::path file = folder_ / "preferences.json";
  const std::string before = R"({"version":1,"entries":{}})";
  const std::string after = R"({"version":1,"entries":{"level":{"int":4}}})";
  // The bound is inclusive. At 0 the temporary is left empty; at after.size(), 43 bytes, it is
  // complete but not yet renamed, and even then the old content must be the one in place.
  for (std::size_t crashAt = 0; crashAt <= after.size(); ++crashAt) {
    SCOPED_TRACE(crashAt);
    ASSERT_TRUE(WriteFileAtomically(file, before).has_value());
    {
      const Testing::ScopedWriteFaults crash(file, {.crashAfterBytes = crashAt});
      ASSERT_FALSE(WriteFileAtomically(file, after).has_value());
    }
    EXPECT_EQ(Content(file), before);

    // The crash left the partial temporary, as a real one would.
    const std::set<std::string> left = OtherEntries(file);
    // Stops the test here if nothing was left, since dereferencing begin() of an empty set is
    // undefined.
    ASSERT_EQ(left.size(), 1u);
    const std::filesystem::path temporary = folder_ / *left.begin();
    EXPECT_EQ(Content(temporary), after.substr(0, crashAt));
    // Without this the next round would find two leftovers and fail the count of one.
    std::filesystem::remove(temporary);
  }
}

TEST_F(FileIOTest, CrashBeforeTheFolderSyncLeavesTheNewContent) {
  const std::filesystem::path file = folder_ / "preferences.json";
  ASSERT_TRUE(WriteFileAtomically(file, "old").has_value());
  {
    const Testing::ScopedWriteFaults crash(file, {.crashBeforeFolderSync = true});
    // The rename has already happened when this crash comes, so the write reports failure although
    // the new content is in place. A failed status therefore does not prove that the old content
    // is still there.
    EXPECT_FALSE(WriteFileAtomically(file, "new").has_value());
  }
  EXPECT_EQ(Content(file), "new");
  EXPECT_TRUE(OtherEntries(file).empty());
}

TEST_F(FileIOTest, FaultsMeetOnlyTheWritesOfTheirFileAndOnlyWhileSet) {
  const std::filesystem::path file = folder_ / "saveFile";
  // The name begins with the whole name of the first file, so faults matched by prefix would
  // wrongly hit this one too.
  const std::filesystem::path other = folder_ / "saveFile.check";
  {
    const Testing::ScopedWriteFaults fullDisk(file, {.failAt = WriteFaults::Step::Create, .error = ENOSPC});
    const Status failed = WriteFileAtomically(file, "new");
    ASSERT_FALSE(failed.has_value());
    EXPECT_THAT(failed.error().message, HasSubstr(std::strerror(ENOSPC)));
    EXPECT_TRUE(WriteFileAtomically(other, "beside").has_value()) << "another file's write meets no fault";
  }
  EXPECT_TRUE(WriteFileAtomically(file, "new").has_value()) << "the faults went with their scope";
  EXPECT_EQ(Content(file), "new");
  EXPECT_EQ(Content(other), "beside");
}

TEST_F(FileIOTest, RemovesOnlyTheStaleTemporariesOfItsFile) {
  const std::filesystem::path file = folder_ / "preferences.json";
  ASSERT_TRUE(WriteFileAtomically(file, "kept").has_value());
  // "lost" has four bytes, so the three leftovers are empty, half written and complete; all must
  // count as stale whatever their size.
  for (std::size_t crashAt : {0, 2, 4}) {
    const Testing::ScopedWriteFaults crash(file, {.crashAfterBytes = crashAt});
    ASSERT_FALSE(WriteFileAtomically(file, "lost").has_value());
  }
  const std::set<std::string> stale = OtherEntries(file);
  ASSERT_EQ(stale.size(), 3u);

  // Names near a temporary's that are another file's or no writer's.
  const std::vector<std::string> others = {
      ".save.json.tmp-Ab12Cd",
      ".preferences.json.bak.tmp-Ab12Cd",
      "preferences.json.tmp-Ab12Cd",
      ".preferences.json.tmp-Ab12C",
      ".preferences.json.tmp-Ab12Cde",
      ".preferences.json.tmp-Ab-2Cd",
      "preferences.json.corrupt-20261225T000000Z",
  };
  // A temporary is named with a dot, the file's name, ".tmp-" and six letters or digits. The names
  // above each miss that for preferences.json: another file, a longer file name, no leading dot,
  // five characters, seven, a hyphen among the six, and a file moved aside.
  for (const std::string& name : others) ASSERT_TRUE(WriteFileAtomically(folder_ / name, "other").has_value());
  // "Folder" has six letters, so the name fits in full and only the entry's type can spare it.
  const std::filesystem::path folderLikeATemporary = folder_ / ".preferences.json.tmp-Folder";
  std::filesystem::create_directory(folderLikeATemporary);
  const std::filesystem::path linkLikeATemporary = folder_ / ".preferences.json.tmp-Linked";
  // The target is a regular file, so a type check that follows links would take this link for a
  // temporary.
  std::filesystem::create_symlink(folder_ / others[0], linkLikeATemporary);

  Expected<int> removed = RemoveStaleTemporaries(file);
  ASSERT_TRUE(removed.has_value()) << removed.error().message;
  EXPECT_EQ(removed.value(), 3);
  std::set<std::string> expected(others.begin(), others.end());
  expected.insert({folderLikeATemporary.filename().string(), linkLikeATemporary.filename().string()});
  EXPECT_EQ(OtherEntries(file), expected);
  EXPECT_EQ(Content(file), "kept");
  for (const std::string& name : others) EXPECT_EQ(Content(folder_ / name), "other") << name;

  removed = RemoveStaleTemporaries(file);
  ASSERT_TRUE(removed.has_value());
  EXPECT_EQ(removed.value(), 0);
  removed = RemoveStaleTemporaries(folder_ / "missing" / "preferences.json");
  ASSERT_TRUE(removed.has_value()) << "a folder not made yet holds nothing stale";
  EXPECT_EQ(removed.value(), 0);
}

// Gives the time as 16 characters in UTC, well within the buffer: 0 becomes 19700101T000000Z. It
// has to match the stamp MoveAside puts in its names, or the decoys below would block nothing.
std::string UtcStamp(std::time_t when) {
  std::tm utc{};
  ::gmtime_r(&when, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

TEST_F(FileIOTest, MoveAsideNeverReplacesAnExistingFile) {
  const std::filesystem::path file = folder_ / "preferences.json";
  // Decoys under the names the next seconds would give, so the move must pick another name.
  const std::time_t now = std::time(nullptr);
  std::vector<std::filesystem::path> decoys;
  for (std::time_t second = now; second < now + 3; ++second) {
    decoys.push_back(file.string() + ".corrupt-" + UtcStamp(second));
    ASSERT_TRUE(WriteFileAtomically(decoys.back(), "decoy").has_value());
  }

  std::set<std::filesystem::path> asides;
  for (const char* content : {"first", "second"}) {
    ASSERT_TRUE(WriteFileAtomically(file, content).has_value());
    Expected<std::filesystem::path> aside = MoveAside(file);
    ASSERT_TRUE(aside.has_value()) << aside.error().message;
    // The numeric suffix is optional because a slow run may get past the three seconds the decoys
    // cover, and the plain stamp is then free.
    EXPECT_THAT(aside.value().filename().string(),
                MatchesRegex(R"(preferences\.json\.corrupt-[0-9]{8}T[0-9]{6}Z(-[0-9]+)?)"));
    EXPECT_EQ(Content(aside.value()), content);
    EXPECT_FALSE(std::filesystem::exists(file));
    asides.insert(aside.value());
  }
  // A set drops duplicates, so two entries prove that the second move avoided the first one's name
  // even within the same second.
  EXPECT_EQ(asides.size(), 2u);
  for (const auto& decoy : decoys) EXPECT_EQ(Content(decoy), "decoy");
}

// A missing source is an error here, unlike in RemoveStaleTemporaries, where a missing folder just
// means nothing to remove.
TEST_F(FileIOTest, MoveAsideOfAMissingFileFails) {
  const std::filesystem::path missing = folder_ / "missing.json";
  Expected<std::filesystem::path> aside = MoveAside(missing);
  ASSERT_FALSE(aside.has_value());
  EXPECT_THAT(aside.error().message, HasSubstr(missing.string()));
}

}  // namespace
}  // namespace Engine
