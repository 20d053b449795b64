#pragma once

#include <string_view>

#include "engine/base/expected.h"
#include "engine/core/component.h"

namespace Engine {
class EncipheredPreferences;
class Preferences;
}  // namespace Engine

namespace Tarnwick::CommonTools {

/// Wipes the device's preferences once per release that asks for it: a release that must start
/// from empty preferences raises `resetVersion`, and the first run that finds another version
/// stored under "reset_version" wipes the store and records the new one.
class PreferencesReseter : public Engine::Component {
 public:
  static constexpr std::string_view RESET_VERSION_KEY = "reset_version";

  bool resetOnStart = false;
  int resetVersion = 0;

  /// Wipes when the stored version differs from `resetVersion`, or always when `force`. Refused,
  /// with an error and nothing wiped, while the enciphered store is not initialised: the stored
  /// version cannot be read then, and wiping on that ground would wipe on every run.
  void ResetPreferences(bool force);
  /// The stored version (-1 when absent or unreadable) differs from `resetVersion`.
  bool HasToReset() const;
  void IncreaseResetVersion() { ++resetVersion; }
  /// ResetPreferences(true), then an information line.
  void ResetManually();

  void Start() override;
};

/// The reseter's work on given stores (`secure` works over `device`): whether the store was wiped,
/// or why nothing could be done (the enciphered store not initialised, the wipe not saved).
Engine::Expected<bool> ResetPreferences(Engine::Preferences& device, Engine::EncipheredPreferences& secure,
                                        int resetVersion, bool force);
/// The version stored through `secure`, -1 when absent or unreadable.
int StoredResetVersion(const Engine::EncipheredPreferences& secure);

}  // namespace Tarnwick::CommonTools
