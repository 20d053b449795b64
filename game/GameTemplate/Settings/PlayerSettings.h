#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace Tarnwick::GameTemplate::Settings {

/// The player's on/off settings, one int per key in the enciphered store (1 on, anything else
/// off, a missing key on). The first PlayerSettings created is in charge (see
/// CommonTools::Managers) and loads `settingsKeys` into its table on creation; a second one
/// destroys its own entity. The store must be initialised before it is created.
class PlayerSettings : public Engine::Component {
 public:
  std::vector<std::string> settingsKeys;

  /// The value for `key` in the table of the PlayerSettings in charge in the running world; a key
  /// not in the table (or with no PlayerSettings) is read from the store each time and not added,
  /// so a setting nobody listed is served fresh until it is first saved.
  static bool GetSettingKey(std::string_view key);
  /// Records `value` in that table and stores 1 or 0 under `key`; a failed save is logged with the
  /// key and the table keeps the new value for this run.
  static void SaveSettingKey(std::string_view key, bool value);

  void Awake() override;

 private:
  void Load();

  std::map<std::string, bool, std::less<>> settings_;
};

}  // namespace Tarnwick::GameTemplate::Settings
