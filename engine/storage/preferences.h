#pragma once
// The device preferences store: small named values (ints, floats, strings) that outlive the
// run, kept in one JSON file. Every change is written through at once, atomically, so a change
// that was acknowledged survives a crash. Main thread only.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/expected.h"

namespace Engine {

class Preferences {
 public:
  using Value = std::variant<int, float, std::string>;

  /// Opens the store kept in `file` and reads it now. The store keeps two generations: `file`,
  /// and the file that each save replaced, beside it as PreviousFile(). A missing `file` reads the
  /// previous generation (a save stopped between its two renames leaves only that); neither is an
  /// empty store. A corrupt file (not JSON, or not the store's shape) is moved aside and the
  /// previous generation is read in its place (moved aside in turn when it is corrupt too, and
  /// then the store starts empty), reported once as an error naming the paths; if a corrupt file
  /// cannot be moved aside, the store starts empty and refuses every change, so the file is never
  /// overwritten. A file that exists but cannot be read (permissions, a folder in its place) is
  /// not corrupt: it is reported once, the store reads as empty and refuses every change, and the
  /// file stays as it is. Temporary files that saves of `file` killed mid-way left behind are
  /// removed first, so a store opened while another one saves to the same file makes that save
  /// fail.
  explicit Preferences(std::filesystem::path file);

  // Each setter and deleter saves the whole store before it returns. When the save fails, the
  // error is logged and returned and the store keeps its previous value, so memory and disk
  // agree. A change that changes nothing writes nothing. A store that refuses changes logs and
  // returns its reason for each one, including those that would change nothing.

  /// Stores `value` under `key`, replacing a value of any type.
  Status SetInt(std::string_view key, int value);
  /// Stores `value` under `key`; a value that is not finite is refused (JSON cannot hold it).
  Status SetFloat(std::string_view key, float value);
  /// Stores `value` under `key`; it must be UTF-8 (JSON text), other bytes are refused.
  Status SetString(std::string_view key, std::string value);

  // A getter returns `defaultValue` when `key` is absent or holds another type.

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  /// Removes `key`; nothing happens when it is absent.
  Status DeleteKey(std::string_view key);
  /// Removes every key, those written through an EncipheredPreferences over this store included.
  Status DeleteAll();
  /// Every key, in byte order.
  std::vector<std::string> Keys() const;

  /// Whether an entry holds what its writer stored (a sealed value that still opens, say).
  using EntryCheck = std::function<bool(const std::string& key, const Value& value)>;
  /// Checks every entry the store read. When one fails, the file it came from is damaged: it is
  /// moved aside as a corrupt one is, and the store reads the previous generation instead when
  /// every entry of that passes (a previous generation that fails is moved aside too); otherwise
  /// it keeps the entries that pass and saves them. Reported once, with the number of entries
  /// that failed, never a key or a value. A store that refuses changes is left as it is.
  void CheckEntries(const EntryCheck& check);

  /// Changes that could not be saved since the store was opened, refused ones included.
  int FailedSaves() const { return failedSaves_; }

  const std::filesystem::path& File() const { return file_; }
  /// Where the generation before the current one is kept: File() + ".previous".
  std::filesystem::path PreviousFile() const;

 private:
  void Load();
  // Sets `key` to `value`, or removes it when `value` is empty, and saves.
  Status Change(std::string_view key, std::optional<Value> value);
  Status Save();
  // Logs and returns why this store saves nothing.
  Status Refuse();

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> entries_;
  // The file the entries were read from: file_, PreviousFile(), or empty for none.
  std::filesystem::path source_;
  // Why every change is refused; empty while changes are saved.
  std::string refusal_;
  int failedSaves_ = 0;
};

/// The device's store, opened on first use in Application::DataFolder()/"preferences.json".
Preferences& DevicePreferences();

/// Reopens the device's store, in place, from the current Application::DataFolder() (tests call
/// it after SetDataRoot). References to it, such as SecurePreferences()'s, stay valid.
void ResetDevicePreferencesForTests();

}  // namespace Engine
