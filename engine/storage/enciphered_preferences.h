#pragma once
// The enciphered preferences store: the game's progress and settings, kept inside the device
// store so that neither key names nor values can be read or changed by editing the file.
//
// One key is derived from a password and salt with Argon2id. Each key name is stored as a keyed
// BLAKE2b hash ("e:" + base64url); each value is sealed with XChaCha20-Poly1305 under a fresh
// random nonce, with the stored name as associated data, so a value copied under another name
// does not open either. A value that does not open reads as absent. Values and the password are
// never logged. Main thread only.
//
// The store is checked as it opens: a file with a sealed value that does not open (a bit flipped
// on the device) is damaged, and the store falls back to the previous generation of the file (see
// Preferences::CheckEntries), so one damaged byte costs at most the last save, not the progress.
//
// Deriving the key takes tens of milliseconds of one core, so it is done on the worker pool: Init
// starts it and returns. (Not earlier: the game's Init comes after its window has shown a first
// frame, and a derivation run beside the window's opening slowed that by about as much as it
// saved.) What waits for the key is every use of the store after Init: each getter and setter,
// HasKey, DeleteKey, CheckStore and IsInitialized. The first of them waits on the calling thread
// until the key is there, then checks the store as it opens, so the store reads and writes exactly
// as if Init had derived the key itself. The wait cannot deadlock: the derivation needs nothing but
// its own copy of the password and salt (no lock, no other job, nothing the main thread holds),
// and a derivation that no worker has taken yet is run by the waiting thread itself (Job::Wait),
// so it never waits for a worker that is busy with other work.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/expected.h"

namespace Engine {

class GameConfig;
class Preferences;

class EncipheredPreferences {
 public:
  /// Works over `store`, which must outlive it. Nothing can be read or written before Init.
  explicit EncipheredPreferences(Preferences& store);
  ~EncipheredPreferences();
  EncipheredPreferences(const EncipheredPreferences&) = delete;
  EncipheredPreferences& operator=(const EncipheredPreferences&) = delete;

  /// Opens the store under the key of `password` (not empty) and `salt` (any text), derived on the
  /// worker pool; the first use waits for it, then checks the store (CheckStore). Called once: a
  /// later call is ignored with a warning and returns success, so the first password stays in
  /// force. Fails when the password is empty or libsodium cannot start. A derivation that fails
  /// (memory) is logged at the first use, and the store then stays closed, as if Init had not been
  /// called.
  Status Init(std::string_view password, std::string_view salt);
  /// Whether Init opened the store; waits for the key, and is false when its derivation failed.
  bool IsInitialized() const;
  /// Checks that every sealed value of the store opens under its stored name; when one does not,
  /// the store moves the file aside and reads its previous generation, or else keeps the values
  /// that open (Preferences::CheckEntries). Init does this; call it again after reopening the
  /// store under it in place. Entries of other kinds are not checked.
  void CheckStore();

  // Using the store before Init is a bug in the caller: it is logged as an error, getters return
  // their default and changes are refused.

  Status SetInt(std::string_view key, int value);
  Status SetString(std::string_view key, std::string_view value);
  /// `defaultValue` when `key` is absent, holds another type or does not open.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  /// `defaultValue` when `key` is absent, holds another type or does not open.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  /// Whether `key` holds a value that opens, of any type.
  bool HasKey(std::string_view key) const;
  /// Removes `key`; nothing happens when it is absent.
  Status DeleteKey(std::string_view key);

 private:
  static constexpr std::size_t kKeyBytes = 32;
  struct Derivation;

  // Waits for the key of Init's derivation and, the first time, takes it and checks the store;
  // false while the store is closed. The store is open from Init on as far as its callers can
  // tell, so this is done by const uses too.
  bool KeyReady() const;
  bool CheckInitialized(std::string_view operation) const;
  // The check of CheckStore, on a store whose key is ready.
  void CheckEntries() const;
  std::string StoredName(std::string_view key) const;
  Status Seal(std::string_view key, char type, std::string_view payload);
  // The type tag followed by the payload, or nothing when absent or not opening.
  std::optional<std::string> Open(std::string_view key) const;
  // The plain text sealed in `sealed` under `storedName`, or nothing when it does not open.
  std::optional<std::string> Unseal(std::string_view storedName, std::string_view sealed) const;

  Preferences& store_;
  mutable bool initialized_ = false;
  mutable bool reportedUnopened_ = false;
  mutable std::array<unsigned char, kKeyBytes> nameKey_{};
  mutable std::array<unsigned char, kKeyBytes> valueKey_{};
  // Init's derivation until the first use takes its key.
  mutable std::unique_ptr<Derivation> opening_;
};

/// The enciphered store kept inside DevicePreferences(); the life-cycle manager calls its Init.
EncipheredPreferences& SecurePreferences();

/// The enciphered store's parameters.
struct PreferencesSecret {
  std::string password;
  std::string salt;
};

/// The password is the setting "preferences_password" (assets/config/game.json, overridden by
/// STILLRUN_PREFERENCES_PASSWORD); the salt is Application::ProductName() + "-" + password.
/// Fails when the password is absent or empty.
Expected<PreferencesSecret> PreferencesSecretFromConfig(const GameConfig& config);

}  // namespace Engine
