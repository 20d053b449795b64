/*
 * Checks what Application offers the whole process: its names and platform, the three per-user
 * folders and the opening of links. The folder tests point the environment into a temporary
 * folder, then compare the paths returned and look at the directories on disk. The link tests put
 * a small script in place of the opener, hand a link over and read back the arguments the script
 * wrote. Environment, working directory, data root and console logging are shared by the process,
 * so a test that changes them has to put them back.
 */
#include "engine/base/application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/base/log.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace Engine {
namespace {

using testing::MatchesRegex;
using Testing::ScopedEnvironment;
using Testing::TempFolder;

TEST(ApplicationTest, NamesTheProductAndPlatform) {
  EXPECT_EQ(Application::ProductName(), "Stillrun");
  EXPECT_EQ(Application::CompanyName(), "Tarnwick");
  // MatchesRegex has to match the whole string, so the final .* is what lets a suffix follow the
  // three numbers, as in 1.2.3-dev.
  EXPECT_THAT(std::string(Application::Version()), MatchesRegex(R"([0-9]+\.[0-9]+\.[0-9]+.*)"));
#if defined(__linux__) && !defined(__ANDROID__)
  // Android defines __linux__ too, so it has to be excluded by name.
  EXPECT_EQ(Application::Platform(), Application::RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(Application::PlatformName(), "LinuxPlayer");
#endif
}

// Every folder test runs with a home of its own and no XDG variables.
class ApplicationFoldersTest : public testing::Test {
 protected:
  std::filesystem::path Home() const { return temp_.Path() / "home"; }

  // Must be declared before home_, whose initialiser calls Home() and so reads temp_; members are
  // initialised in order of declaration.
  TempFolder temp_{"app-test"};
  ScopedEnvironment home_{"HOME", Home().string()};
  ScopedEnvironment data_{"XDG_DATA_HOME", std::nullopt};
  ScopedEnvironment config_{"XDG_CONFIG_HOME", std::nullopt};
  ScopedEnvironment state_{"XDG_STATE_HOME", std::nullopt};
};

// homeDefault is the place below the home folder used when the variable gives no usable path, and
// rootChild is the folder's name below a data root.
struct FolderKind {
  const char* variable;
  std::function<std::filesystem::path()> folder;
  const char* homeDefault;
  const char* rootChild;
};

const std::vector<FolderKind>& FolderKinds() {
  static const std::vector<FolderKind> kinds = {
      {"XDG_DATA_HOME", Application::DataFolder, ".local/share", "data"},
      {"XDG_CONFIG_HOME", Application::ConfigFolder, ".config", "config"},
      {"XDG_STATE_HOME", Application::StateFolder, ".local/state", "state"},
  };
  return kinds;
}

TEST_F(ApplicationFoldersTest, FollowTheXdgVariablesWhenAbsolute) {
  const std::filesystem::path xdg = temp_.Path() / "xdg";
  struct Case {
    std::optional<std::string> value;
    bool used;
  };
  for (const FolderKind& kind : FolderKinds()) {
    // Unset, empty and relative values all fall back to the home folder; an absolute path alone is
    // taken.
    for (const Case& c :
         {Case{std::nullopt, false}, Case{"", false}, Case{"relative/dir", false}, Case{xdg.string(), true}}) {
      SCOPED_TRACE(std::string(kind.variable) + "=" + c.value.value_or("(unset)"));
      ScopedEnvironment variable(kind.variable, c.value);
      const std::filesystem::path expected = (c.used ? xdg : Home() / kind.homeDefault) / "Tarnwick" / "Stillrun";
      EXPECT_EQ(kind.folder(), expected);
      // Asking for the folder also creates it, parents included, as no line of the fixture makes
      // the home folder.
      EXPECT_TRUE(std::filesystem::is_directory(expected));
    }
  }
}

TEST_F(ApplicationFoldersTest, DataRootPutsAllThreeUnderIt) {
  ScopedEnvironment data("XDG_DATA_HOME", (temp_.Path() / "xdg").string());
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(temp_.Path());
  // A relative root is resolved against the working directory of this moment. The directory is
  // changed back before any folder is asked for, so a root resolved later would not end up under
  // temp_.
  Application::SetDataRoot("run");
  std::filesystem::current_path(previous);

  for (const FolderKind& kind : FolderKinds()) {
    SCOPED_TRACE(kind.rootChild);
    const std::filesystem::path expected = temp_.Path() / "run" / kind.rootChild;
    EXPECT_EQ(kind.folder(), expected);
    struct stat info {};
    ASSERT_EQ(::stat(expected.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits; 0700 gives access to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }

  // An empty path removes the root, which would otherwise carry over into later tests, and the XDG
  // variable set at the start applies again.
  Application::SetDataRoot({});
  EXPECT_EQ(Application::DataFolder(), temp_.Path() / "xdg" / "Tarnwick" / "Stillrun");
}

// The opener is a script that writes its arguments, each ended by a NUL, to a file.
class OpenURLTest : public testing::Test {
 protected:
  void SetUp() override {
    // The script writes to a .part file and then renames it, so the polling reader finds a
    // complete record or none.
    ASSERT_TRUE(WriteFileAtomically(opener_, "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + record_.string() +
                                                 ".part' && mv '" + record_.string() + ".part' '" + record_.string() +
                                                 "'\n")
                    .has_value());
    std::filesystem::permissions(opener_, std::filesystem::perms::owner_all);
  }

  // The arguments the opener received, once it has run.
  std::vector<std::string> RecordedArguments() {
    // The opener is another process: wait for its file, within a generous bound.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(record_) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Expected<std::string> text = ReadFile(record_);
    // When the deadline passes without a record, the read fails and the caller gets an empty list.
    if (!text) return {};
    // Removed so that the next call waits for the next link's record and does not read this one
    // again.
    std::filesystem::remove(record_);
    std::vector<std::string> arguments;
    std::string_view rest = text.value();
    // Cuts the text at each NUL, so "a", NUL, "b", NUL gives a and b. A last piece without a NUL
    // is taken whole and ends the loop.
    while (!rest.empty()) {
      const std::size_t end = rest.find('\0');
      arguments.emplace_back(rest.substr(0, end));
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return arguments;
  }

  TempFolder temp_{"app-test"};
  std::filesystem::path opener_ = temp_.Path() / "opener";
  std::filesystem::path record_ = temp_.Path() / "record";
  ScopedEnvironment environment_{"STILLRUN_URL_OPENER", opener_.string()};
};

TEST_F(OpenURLTest, HandsTheLinkOverAsOneArgumentVerbatim) {
  for (const char* url : {
           "https://tarnwick.example/stillrun?level=3&mode=a b",
           "http://example.com/it's \"quoted\";rm -rf ~ $(reboot) `id` | cat > x",
           "HTTPS://EXAMPLE.COM/caps",
       }) {
    SCOPED_TRACE(url);
    ASSERT_TRUE(Application::OpenURL(url));
    // A shell in between would split the link at its spaces or act on the quotes, the semicolon
    // and $(reboot). A list of one unchanged element rules that out.
    EXPECT_EQ(RecordedArguments(), std::vector<std::string>{std::string(url)});
  }
}

TEST_F(OpenURLTest, RefusesOtherSchemesControlCharactersAndHugeLinksWithoutStartingTheOpener) {
  Log::SetConsoleEnabled(false);
  // The last link passes its length, 25: 20 characters, the NUL and the 4 of "tail". Without it
  // the string would stop at the NUL and be an ordinary link.
  for (const std::string& url : {
           std::string(""),
           std::string("file:///etc/passwd"),
           std::string("javascript:alert(1)"),
           std::string("mailto:support@tarnwick.example"),
           std::string("ftp://example.com/file"),
           std::string("data:text/html,<script>alert(1)</script>"),
           std::string("intent://scan/#Intent;scheme=zxing;end"),
           std::string("https:example.com"),
           std::string("$(reboot)https://example.com"),
           std::string("`id`"),
           std::string("https://example.com/") + std::string(100'000, 'a'),
           std::string("-https://example.com"),
           std::string(" https://example.com"),
           std::string("https://example.com/\nsecond line"),
           std::string("https://example.com/\r"),
           std::string("https://example.com/\x7f"),
           std::string("https://example.com/\0tail", 25),
       }) {
    SCOPED_TRACE(testing::PrintToString(url));
    // A new capture for each link, so the single warning counted belongs to that link.
    LogCapture capture;
    EXPECT_FALSE(Application::OpenURL(url));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  }
  // The opener ran for none of them: the marker link handed over last is the only one it saw.
  ASSERT_TRUE(Application::OpenURL("https://marker.example/"));
  EXPECT_EQ(RecordedArguments(), std::vector<std::string>{"https://marker.example/"});
  Log::SetConsoleEnabled(true);
}

TEST_F(OpenURLTest, ReportsAnOpenerThatCannotStart) {
  // Takes the place of the fixture's opener with a path that does not exist. The failed start has
  // to come back through the return value as well as the log.
  ScopedEnvironment missing("STILLRUN_URL_OPENER", (temp_.Path() / "no-such-opener").string());
  Log::SetConsoleEnabled(false);
  LogCapture capture;
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no-such-opener"));
}

}  // namespace
}  // namespace Engine
