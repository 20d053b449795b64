/*
 * Gives every test a world over preferences of its own, closing the old world before the store
 * changes and opening the new one only afterwards.
 */
#include "tests/game/GameTemplate/game_template_test_context.h"

#include "engine/storage/enciphered_preferences.h"
#include "engine/storage/preferences.h"

namespace Tarnwick::GameTemplate::Testing {

GameTemplateTestContext::GameTemplateTestContext() : ShippedScenesContext("tests/game/GameTemplate/scenes") {
  CloseWorld();
  Engine::ResetDevicePreferencesForTests();
  // Initialised once per process: a later Init would keep the first key and warn.
  if (!Engine::SecurePreferences().IsInitialized()) {
    EXPECT_TRUE(Engine::SecurePreferences().Init("game-template-test", "Stillrun-game-template-test").has_value());
  }
  Reopen();
}

GameTemplateTestContext::~GameTemplateTestContext() {
  CloseWorld();
  Engine::ResetDevicePreferencesForTests();
}

void GameTemplateTestContext::FreshDevice() {
  CloseWorld();
  ASSERT_TRUE(Engine::DevicePreferences().DeleteAll().has_value());
  Reopen();
  // Comes last, so messages logged while the world closes and reopens are not counted in the next
  // case.
  log_.Clear();
}

}  // namespace Tarnwick::GameTemplate::Testing
