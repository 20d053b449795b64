#include "engine/base/application.h"

#include <langinfo.h>
#include <locale.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "engine/base/job_pool.h"
#include "engine/base/log.h"

extern char** environ;

namespace Engine::Application {
namespace {

std::filesystem::path& DataRoot() {
  static std::filesystem::path root;
  return root;
}

std::filesystem::path AbsoluteEnvironmentPath(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) {
    return {};
  }
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path HomeFolder() {
  if (auto home = AbsoluteEnvironmentPath("HOME"); !home.empty()) {
    return home;
  }
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  // Nowhere sensible is left; the temporary folder at least is never beside the binary.
  Log::Warning("no home folder is known; using the temporary folder for the game's files");
  return std::filesystem::temp_directory_path();
}

// mkdir each missing component with 0700: these folders hold one player's data only.
void CreateFolders(const std::filesystem::path& folder) {
  std::filesystem::path partial;
  for (const auto& component : folder) {
    partial /= component;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      const int error = errno;
      Log::Warning("cannot create the folder " + partial.string() + ": " + std::strerror(error));
      return;
    }
  }
}

std::filesystem::path Folder(const char* rootChild, const char* xdgVariable, const char* homeDefault) {
  std::filesystem::path folder;
  if (const auto& root = DataRoot(); !root.empty()) {
    folder = root / rootChild;
  } else {
    std::filesystem::path base = AbsoluteEnvironmentPath(xdgVariable);
    if (base.empty()) {
      base = HomeFolder() / homeDefault;
    }
    folder = base / CompanyName() / ProductName();
  }
  CreateFolders(folder);
  return folder;
}

// Far above any link the game opens, far below what a command line holds.
constexpr std::size_t kMaxUrlLength = 8192;
/// How often an opener that is still running is looked at again.
constexpr std::chrono::milliseconds kReapInterval{250};

bool HasAllowedScheme(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (url.size() >= scheme.size() && std::equal(scheme.begin(), scheme.end(), url.begin(), [](char s, char u) {
          return s == (u >= 'A' && u <= 'Z' ? char(u - 'A' + 'a') : u);
        })) {
      return true;
    }
  }
  return false;
}

bool HasControlCharacter(std::string_view url) {
  return std::any_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

}  // namespace

RuntimePlatform Platform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__EMSCRIPTEN__)
  return RuntimePlatform::WebGLPlayer;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return RuntimePlatform::IPhonePlayer;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

std::string_view PlatformName() {
  switch (Platform()) {
    case RuntimePlatform::LinuxPlayer:
      return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer:
      return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer:
      return "OSXPlayer";
    case RuntimePlatform::IPhonePlayer:
      return "IPhonePlayer";
    case RuntimePlatform::Android:
      return "Android";
    case RuntimePlatform::WebGLPlayer:
      return "WebGLPlayer";
  }
  return "LinuxPlayer";
}

std::string_view ProductName() { return "Stillrun"; }

std::string_view CompanyName() { return "Tarnwick"; }

std::string_view Version() {
#if defined(STILLRUN_VERSION)
  return STILLRUN_VERSION;
#else
  return "0.1.0";
#endif
}

std::filesystem::path ExecutablePath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path{} : path;
}

std::filesystem::path DataFolder() { return Folder("data", "XDG_DATA_HOME", ".local/share"); }

std::filesystem::path ConfigFolder() { return Folder("config", "XDG_CONFIG_HOME", ".config"); }

std::filesystem::path StateFolder() { return Folder("state", "XDG_STATE_HOME", ".local/state"); }

void SetDataRoot(std::filesystem::path dir) {
  DataRoot() = dir.empty() ? std::filesystem::path{} : std::filesystem::absolute(dir);
}

char DecimalSeparator() {
  // Read once, in a locale object of its own, so that the process's C locale (which formatting
  // elsewhere relies on) stays "C"; displays ask every frame.
  static const char separator = [] {
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (!user) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    const char found = radix && radix[0] && !radix[1] ? radix[0] : '.';
    freelocale(user);
    return found;
  }();
  return separator;
}

bool OpenURL(std::string_view url) {
  // A link with control characters is not echoed: it could forge lines of the log.
  if (HasControlCharacter(url)) {
    Log::Warning("refused to open a link that has control characters");
    return false;
  }
  if (url.size() > kMaxUrlLength) {
    Log::Warning("refused to open a link of " + std::to_string(url.size()) + " bytes (at most " +
                 std::to_string(kMaxUrlLength) + ")");
    return false;
  }
  if (!HasAllowedScheme(url)) {
    Log::Warning("refused to open \"" + std::string(url) + "\": only http:// and https:// links are opened");
    return false;
  }
#if defined(__APPLE__)
  std::string opener = "open";
#else
  std::string opener = "xdg-open";
#endif
  if (const char* custom = std::getenv("STILLRUN_URL_OPENER"); custom != nullptr && *custom) {
    opener = custom;
  }
  std::string argument(url);
  std::array<char*, 3> argv{opener.data(), argument.data(), nullptr};

  // The opener starts with no blocked signals and in its own process group, so a Ctrl-C meant
  // for the game does not also close the browser it started.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t noSignals;
  sigemptyset(&noSignals);
  posix_spawnattr_setsigmask(&attributes, &noSignals);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  pid_t child = 0;
  const int result = posix_spawnp(&child, opener.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (result != 0) {
    Log::Warning("cannot start " + opener + " to open a link: " + std::strerror(result));
    return false;
  }

  // Reaped by a polling job, so the caller never waits, no zombie is left behind and no worker
  // is held for as long as the opener runs (a browser it became may run for hours).
  JobPool::Shared()
      .Poll([child] {
        pid_t reaped;
        while ((reaped = ::waitpid(child, nullptr, WNOHANG)) < 0 && errno == EINTR) {
        }
        return reaped == 0 ? JobPoll::Again(kReapInterval) : JobPoll::Finished();
      })
      .Detach();
  return true;
}

}  // namespace Engine::Application
