// The levels page over the game scene: how many levels it shows, which are locked, and that a
// click on an unlocked one asks the game manager for that level.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/GameTemplate/LevelManager.h"
#include "game/GameTemplate/Levels/LevelItem.h"
#include "game/SharedData/GameEvents/GameEventOf.h"
#include "game/SharedData/Variables/IntVariable.h"
#include "game/UI/Pagination/PaginatedContent.h"
#include "game/UI/Pagination/Pagination.h"
#include "tests/game/GameTemplate/game_template_test_context.h"

namespace Tarnwick::GameTemplate::Testing {
namespace {

struct LevelPageTest : GameTemplateTestContext {
  std::vector<int> asked;

  /// The game scene with its two listed levels, then the levels page over it with `maxUnlocked`.
  PaginatedContent& Open(int maxUnlocked) {
    EXPECT_TRUE(world().Scenes().LoadScene("tl_game").has_value());
    world().Assets().Load<SharedData::Variables::IntVariable>("data/game/max_unlocked_level.asset.json")->value =
        maxUnlocked;
    Engine::Entity& listener = world().CreateEntity("Boot Stand-in");
    listener.SetActive(false);
    auto& relay = listener.AddComponent<SharedData::GameEvents::IntGameEventListener>();
    relay.gameEvent =
        world().Assets().Load<SharedData::GameEvents::IntGameEvent>("data/game/load_level_index.asset.json");
    relay.response.AddListener([this](int level) { asked.push_back(level); });
    listener.SetActive(true);
    EXPECT_TRUE(world().Scenes().LoadScene("ui_levels", Engine::LoadSceneMode::Additive).has_value());
    Step(1);
    return *world().FindObjectOfType<PaginatedContent>();
  }
  std::vector<LevelItem*> Items() const { return world().FindObjectsOfType<LevelItem>(); }
  static std::string Shown(const LevelItem& item) {
    const bool lock = item.lockIcon->IsActiveSelf();
    return item.levelLabel->GetText() + (lock ? " locked" : "");
  }
};

TEST_F(LevelPageTest, ThePageShowsTheListedLevelsAndEveryOneReachedBeyondThem) {
  struct Case {
    int maxUnlocked;
    std::vector<std::string> first, last;  // the levels of the first page and of the last
    int pages;
  };
  const Case cases[] = {
      {0, {"1", "2 locked"}, {"1", "2 locked"}, 1},
      {1, {"1", "2"}, {"1", "2"}, 1},
      {6, {"1", "2", "3", "4", "5", "6"}, {"7"}, 2},  // an infinite game past the two authored levels
      // Far past them only the page in view is made.
      {3'000'000, {"1", "2", "3", "4", "5", "6"}, {"3000001"}, 500'001},
      // At the largest int the count stops one short: the count of levels is an int too.
      {INT_MAX, {"1", "2", "3", "4", "5", "6"}, {"2147483647"}, 357'913'942},
  };
  const auto shown = [this] {
    std::vector<std::string> levels;
    for (const LevelItem* item : Items()) levels.push_back(Shown(*item));
    std::sort(levels.begin(), levels.end());
    return levels;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxUnlocked);
    FreshDevice();
    PaginatedContent& page = Open(c.maxUnlocked);
    EXPECT_EQ(page.PageCount(), c.pages);
    EXPECT_EQ(shown(), c.first);
    page.GoToPage(c.pages - 1);
    Step(30);
    EXPECT_EQ(shown(), c.last);
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
  }
}

TEST_F(LevelPageTest, AClickOnAnUnlockedLevelAsksForItAndALockedOneDoesNothing) {
  Open(0);
  std::vector<LevelItem*> items = Items();
  ASSERT_EQ(items.size(), 2u);
  if (items[0]->Index() != 0) std::swap(items[0], items[1]);
  items[1]->button->Press();
  EXPECT_FALSE(items[1]->button->interactable);
  EXPECT_TRUE(asked.empty());
  items[0]->button->Press();
  EXPECT_EQ(asked, std::vector<int>{0});
}

TEST_F(LevelPageTest, WithoutALevelManagerThePageIsAnAuthoringError) {
  EXPECT_TRUE(world().Scenes().LoadScene("ui_levels").has_value());
  Step(1);
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "no LevelManager is loaded to count the levels"));
  EXPECT_TRUE(Items().empty());
}

}  // namespace
}  // namespace Tarnwick::GameTemplate::Testing
