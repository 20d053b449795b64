#pragma once
// What the game knows about itself and the machine it runs on: platform, names, version, the
// folders it may write to, and handing a link to the system.

#include <filesystem>
#include <string_view>

namespace Engine::Application {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, IPhonePlayer, Android, WebGLPlayer };

/// The platform this binary was built for.
RuntimePlatform Platform();
/// The name of Platform()'s enumerator, e.g. "LinuxPlayer".
std::string_view PlatformName();

/// "Stillrun".
std::string_view ProductName();
/// "Tarnwick".
std::string_view CompanyName();
/// The build's version: the STILLRUN_VERSION compile definition (a string literal) or "0.1.0".
std::string_view Version();

/// The running program's own file as the system names it (/proc/self/exe, links resolved: a link
/// to an installed program leads to the program in its prefix); empty where the system does not
/// say.
std::filesystem::path ExecutablePath();

/// Where the device preferences, the save file and the analytics outbox live:
/// $XDG_DATA_HOME/Tarnwick/Stillrun, by default ~/.local/share/Tarnwick/Stillrun.
std::filesystem::path DataFolder();
/// Where the player's display settings live: $XDG_CONFIG_HOME/Tarnwick/Stillrun, by default
/// ~/.config/Tarnwick/Stillrun.
std::filesystem::path ConfigFolder();
/// Where the logs live: $XDG_STATE_HOME/Tarnwick/Stillrun, by default
/// ~/.local/state/Tarnwick/Stillrun.
std::filesystem::path StateFolder();
// The three folders above ignore XDG values that are not absolute paths, as the XDG base
// directory rules ask, and are created (mode 0700) the first time they are asked for.

/// The --data-dir flag: from now on the data, config and state folders are DIR/data, DIR/config
/// and DIR/state (DIR made absolute now), whatever the environment says. An empty path returns
/// to the XDG folders. Call it at start-up, before other threads use the folders.
void SetDataRoot(std::filesystem::path dir);

/// The decimal separator of the player's language settings for numbers (LC_ALL, LC_NUMERIC or
/// LANG, as the C library reads them): ',' for de_DE, '.' for en_US, C and unknown locales.
char DecimalSeparator();

/// Hands `url` to the system's opener (xdg-open; `open` on macOS; the program named by the
/// STILLRUN_URL_OPENER environment variable when set) as a single argument, without a shell, and
/// returns at once. Only http:// and https:// links of at most 8 KiB without control characters are
/// handed on; others are refused with a warning. Returns whether the opener was started.
bool OpenURL(std::string_view url);

}  // namespace Engine::Application
