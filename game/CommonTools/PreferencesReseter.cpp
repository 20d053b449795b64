/*
 * Wipes the device's preferences when the stored reset version differs from the component's.
 * Start, ResetManually and level data all go through the member ResetPreferences, which hands the
 * real stores to the free function of the same name and turns its error into an exception. The
 * free function checks, wipes and records in that order, and takes its stores as arguments, so it
 * can work on others.
 */
#include "game/CommonTools/PreferencesReseter.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/storage/enciphered_preferences.h"
#include "engine/storage/preferences.h"

namespace Tarnwick::CommonTools {

int StoredResetVersion(const Engine::EncipheredPreferences& secure) {
  // The default of -1 differs from a resetVersion of 0, so a device with no record counts as due
  // for a reset.
  return secure.GetInt(PreferencesReseter::RESET_VERSION_KEY, -1);
}

Engine::Expected<bool> ResetPreferences(Engine::Preferences& device, Engine::EncipheredPreferences& secure,
                                        int resetVersion, bool force) {
  // Comes before the test of `force`, so a forced reset is refused as well.
  if (!secure.IsInitialized())
    return Engine::Error{"the preferences in " + device.File().string() +
                         " were not reset: the enciphered preferences store is not initialised, so the stored "
                         "reset version cannot be read"};
  // Any difference counts, not only a lower version: stored 3 against a wanted 2 wipes too.
  if (!force && StoredResetVersion(secure) == resetVersion) return false;
  // A failed wipe keeps the old version as well, so that the next run tries again.
  if (Engine::Status wiped = device.DeleteAll(); !wiped) return wiped.error();
  // Recorded after the wipe, which would otherwise erase the record, as `secure` works over
  // `device`. If recording fails, the error is returned although the wipe is done.
  if (Engine::Status recorded = secure.SetInt(PreferencesReseter::RESET_VERSION_KEY, resetVersion); !recorded)
    return recorded.error();
  return true;
}

void PreferencesReseter::ResetPreferences(bool force) {
  // The call is qualified because the plain name would find this member instead of the free
  // function.
  const Engine::Expected<bool> reset =
      CommonTools::ResetPreferences(Engine::DevicePreferences(), Engine::SecurePreferences(), resetVersion, force);
  // Thrown, so that the engine's error line names this entity and component.
  if (!reset) throw Engine::AuthoringError(reset.error().message);
}

bool PreferencesReseter::HasToReset() const { return StoredResetVersion(Engine::SecurePreferences()) != resetVersion; }

void PreferencesReseter::ResetManually() {
  // Throws on failure, so the line below is logged only after a completed reset.
  ResetPreferences(true);
  Engine::Log::Info("<color=#00aa00ff>Player Prefs Reseted!</color>");
}

void PreferencesReseter::Start() {
  if (resetOnStart) ResetPreferences(false);
}

}  // namespace Tarnwick::CommonTools

ENGINE_REFLECT(Tarnwick::CommonTools::PreferencesReseter, Engine::Component) {
  using Tarnwick::CommonTools::PreferencesReseter;
  type.Field("resetOnStart", &PreferencesReseter::resetOnStart);
  type.Field("resetVersion", &PreferencesReseter::resetVersion);
  type.Method("ResetPreferences", &PreferencesReseter::ResetPreferences);
  // Raises the component's own number only; the stored version changes at the next reset.
  type.Method("IncreaseResetVersion", &PreferencesReseter::IncreaseResetVersion);
  type.Method("ResetManually", &PreferencesReseter::ResetManually);
}
