/*
 * Calls the static Record methods of AnalyticsManager in a headless world and checks which
 * back-ends get each event, in what order, and what is logged. Back-ends are put on entities
 * before the manager, which collects them when it is added. They write to one shared journal, so
 * its lines show the order of sending across back-ends. A back-end that is not initialised holds
 * its events in two queues, which OnInitialized sends out. The fixture ends its world after each
 * test and checks that the manager went with it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/Analytics/AbstractAnalyticsImplementation.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/CommonTools/Managers.h"

namespace Tarnwick::Analytics::Testing {

/// A back-end that writes what it is sent into a journal shared by the test, as "tag: what".
/// It never initialises itself: the tests say when its service is ready.
class JournalBackEnd : public AbstractAnalyticsImplementation {
 public:
  std::string tag;
  // Not owned, and used without a null check, so it has to be set before the first event; BackEnd
  // does so.
  std::vector<std::string>* journal = nullptr;

  void SendEvent(const AnalyticEvent& e) override {
    // Gives lines such as "first: 2 level_start = 0", where 2 is the event type's number; "(none)"
    // keeps a missing value apart from an empty one.
    journal->push_back(tag + ": " + std::to_string(static_cast<int>(e.eventType)) + " " + e.Name + " = " +
                       e.Value.value_or("(none)"));
  }
  void SendAdEvent(const AnalyticAdEvent& e) override {
    journal->push_back(tag + ": ad " + e.Name + " " + e.PlacementId + " network " +
                       std::to_string(e.AdvertisingNetwork));
  }
};

}  // namespace Tarnwick::Analytics::Testing

// Stands outside the namespace and so uses full names. Its body names no fields; tag and journal
// are set in code.
ENGINE_REFLECT(Tarnwick::Analytics::Testing::JournalBackEnd, Tarnwick::Analytics::AbstractAnalyticsImplementation) {}

namespace Tarnwick::Analytics::Testing {
namespace {

using testing::ElementsAre;
using EventType = AnalyticsManager::EventType;
using AdType = AnalyticsManager::AdType;

struct AnalyticsManagerTest : ::testing::Test {
  std::optional<Engine::World> ownWorld{std::in_place};
  Engine::World& world = *ownWorld;
  std::vector<std::string> journal;

  // The world has to end here, before the members are destroyed: `journal` is declared after it
  // and would go first, while back-ends still point to it.
  void TearDown() override {
    ownWorld.reset();
    Engine::World next;
    EXPECT_EQ(CommonTools::Managers::Of(next).Get<AnalyticsManager>(), nullptr) << "a world's managers end with it";
  }
  AnalyticsManager* InCharge() { return CommonTools::Managers::Of(world).Get<AnalyticsManager>(); }

  JournalBackEnd& BackEnd(Engine::Entity& entity, std::string tag, bool initialized = true) {
    auto& backEnd = entity.AddComponent<JournalBackEnd>();
    backEnd.tag = std::move(tag);
    backEnd.journal = &journal;
    // Comes last, because OnInitialized sends out what is queued and SendEvent needs the tag and
    // the journal by then.
    if (initialized) backEnd.OnInitialized();
    return backEnd;
  }
  Engine::Entity& Child(Engine::Entity& parent, const char* name) {
    Engine::Entity& child = world.CreateEntity(name);
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    return child;
  }
  static std::vector<std::string> InfoLines(const Engine::LogCapture& capture) {
    std::vector<std::string> lines;
    for (const Engine::LogEntry& entry : capture.Entries())
      if (entry.level == Engine::LogLevel::Info) lines.push_back(entry.message);
    return lines;
  }
};

TEST_F(AnalyticsManagerTest, EachRecordIsLoggedAsOneLine) {
  world.CreateEntity("Analytics").AddComponent<AnalyticsManager>();
  // Lambdas without captures turn into plain function pointers. The last row has RewardComplete
  // logged as ad_complete, and network 82 lies past the table's last code, 81, so the line ends in
  // a blank.
  struct Case {
    void (*record)();
    const char* line;
  } cases[] = {
      {[] { AnalyticsManager::RecordEvent(EventType::GameStart, std::nullopt); }, "Record event game_start, value: "},
      {[] { AnalyticsManager::RecordEvent(EventType::LevelComplete, "4"); }, "Record event level_complete, value: 4"},
      {[] { AnalyticsManager::RecordCustomEvent("x", "1"); }, "Record custom event x, value: 1"},
      {[] { AnalyticsManager::RecordCustomEvent("shop_open", std::nullopt); },
       "Record custom event shop_open, value: "},
      {[] { AnalyticsManager::RecordAdEvent(EventType::AdStart, AdType::Rewarded, true, 44, "end_of_level"); },
       "Record ad event ad_start, placement end_of_level, ad type Rewarded, rewarded True, network IronSource"},
      {[] { AnalyticsManager::RecordAdEvent(EventType::AdClosed, AdType::Banner, false, 0, "bottom"); },
       "Record ad event ad_closed, placement bottom, ad type Banner, rewarded False, network None"},
      {[] { AnalyticsManager::RecordAdEvent(EventType::RewardComplete, AdType::Interstitial, false, 82, "p"); },
       "Record ad event ad_complete, placement p, ad type Interstitial, rewarded False, network "},
  };
  for (const Case& c : cases) {
    Engine::LogCapture capture;
    c.record();
    EXPECT_THAT(InfoLines(capture), ElementsAre(c.line));
  }
}

TEST_F(AnalyticsManagerTest, WithoutAManagerEventsAreDroppedSilentlyAndNotQueued) {
  Engine::Entity& entity = world.CreateEntity("Analytics");
  // Not initialised on purpose: it would queue whatever reached it, so its empty queues at the end
  // show that nothing did.
  JournalBackEnd& backEnd = BackEnd(entity, "a", false);
  AnalyticsManager& manager = entity.AddComponent<AnalyticsManager>();
  ASSERT_EQ(InCharge(), &manager);
  world.DestroyImmediate(manager);
  EXPECT_EQ(InCharge(), nullptr);

  Engine::LogCapture capture;
  AnalyticsManager::RecordEvent(EventType::GameStart, std::nullopt);
  AnalyticsManager::RecordCustomEvent("x", "1");
  AnalyticsManager::RecordAdEvent(EventType::AdStart, AdType::Banner, false, 1, "p");
  EXPECT_TRUE(capture.Entries().empty());
  EXPECT_TRUE(backEnd.stackedEvents.empty());
  EXPECT_TRUE(backEnd.stackedAdEvents.empty());
}

TEST_F(AnalyticsManagerTest, ASecondManagerDestroysItsOwnEntityAndTheFirstStaysInCharge) {
  Engine::Entity& first = world.CreateEntity("Analytics");
  BackEnd(first, "first");
  AnalyticsManager& kept = first.AddComponent<AnalyticsManager>();
  Engine::Entity& second = world.CreateEntity("Analytics (2)");
  BackEnd(second, "second");
  AnalyticsManager& duplicate = second.AddComponent<AnalyticsManager>();
  // Checked before the step: the second manager gives up at once and collects nothing, while its
  // entity is gone by the end of the step. `duplicate` must not be used after that.
  EXPECT_TRUE(duplicate.analyticsImplementations.empty());
  world.Step(1.0 / 60);
  EXPECT_EQ(InCharge(), &kept);
  EXPECT_EQ(world.FindObjectsOfType<AnalyticsManager>().size(), 1u);

  AnalyticsManager::RecordEvent(EventType::LevelStart, "0");
  EXPECT_THAT(journal, ElementsAre("first: 2 level_start = 0"));
}

TEST_F(AnalyticsManagerTest, BackEndsAreCollectedOnCreationOwnFirstThenActiveChildrenDepthFirst) {
  Engine::Entity& root = world.CreateEntity("Analytics");
  Engine::Entity& a = Child(root, "A");
  Engine::Entity& a1 = Child(a, "A1");
  Engine::Entity& hidden = Child(root, "Hidden");
  Engine::Entity& b = Child(root, "B");
  // Added in another order than the one expected, so the order between entities can only follow
  // the hierarchy: the root's own, then A, A1 below it, and B. Hidden is made inactive before the
  // manager comes, which also leaves out its child.
  BackEnd(a1, "a1");
  BackEnd(b, "b");
  BackEnd(a, "a");
  BackEnd(hidden, "hidden");
  BackEnd(Child(hidden, "Below hidden"), "below hidden");
  hidden.SetActive(false);
  BackEnd(root, "own");
  BackEnd(root, "own 2");
  root.AddComponent<AnalyticsManager>();
  // Not in the expected lines: the list is made when the manager is added and does not grow
  // afterwards.
  BackEnd(root, "added later");

  AnalyticsManager::RecordEvent(EventType::GameStart, std::nullopt);
  EXPECT_THAT(journal,
              ElementsAre("own: 0 game_start = (none)", "own 2: 0 game_start = (none)", "a: 0 game_start = (none)",
                          "a1: 0 game_start = (none)", "b: 0 game_start = (none)"));
}

TEST_F(AnalyticsManagerTest, QueuedEventsGoOutPlainFirstThenAdsEachOldestFirst) {
  Engine::Entity& root = world.CreateEntity("Analytics");
  JournalBackEnd& waiting = BackEnd(root, "waiting", false);
  BackEnd(root, "ready");
  root.AddComponent<AnalyticsManager>();

  // Plain events and ads are mixed on purpose. The ready back-end gets them in this order; the
  // waiting one splits them into queues of 3 and 2, so on OnInitialized the first ad, recorded
  // second, goes out fourth.
  AnalyticsManager::RecordEvent(EventType::GameStart, std::nullopt);
  AnalyticsManager::RecordAdEvent(EventType::AdStart, AdType::Rewarded, true, 59, "first ad");
  AnalyticsManager::RecordCustomEvent("x", "1");
  AnalyticsManager::RecordAdEvent(EventType::AdClosed, AdType::Rewarded, true, 59, "second ad");
  AnalyticsManager::RecordEvent(EventType::LevelStart, "3");
  EXPECT_THAT(journal,
              ElementsAre("ready: 0 game_start = (none)", "ready: ad ad_start first ad network 59", "ready: 10 x = 1",
                          "ready: ad ad_closed second ad network 59", "ready: 2 level_start = 3"))
      << "an initialised back-end is sent each event at once";
  EXPECT_EQ(waiting.stackedEvents.size(), 3u);
  EXPECT_EQ(waiting.stackedAdEvents.size(), 2u);

  journal.clear();
  waiting.OnInitialized();
  EXPECT_THAT(journal,
              ElementsAre("waiting: 0 game_start = (none)", "waiting: 10 x = 1", "waiting: 2 level_start = 3",
                          "waiting: ad ad_start first ad network 59", "waiting: ad ad_closed second ad network 59"));
  EXPECT_TRUE(waiting.IsInitialized);
  EXPECT_TRUE(waiting.stackedEvents.empty());
  EXPECT_TRUE(waiting.stackedAdEvents.empty());

  journal.clear();
  AnalyticsManager::RecordEvent(EventType::GameOver, "3");
  EXPECT_THAT(journal, ElementsAre("waiting: 1 game_over = 3", "ready: 1 game_over = 3"));
}

TEST_F(AnalyticsManagerTest, ADestroyedBackEndIsSkipped) {
  Engine::Entity& root = world.CreateEntity("Analytics");
  JournalBackEnd& gone = BackEnd(root, "gone");
  BackEnd(root, "kept");
  root.AddComponent<AnalyticsManager>();
  // Destroyed after the manager collected its back-ends, so the manager has to notice that one is
  // gone and still reach the next.
  world.DestroyImmediate(gone);
  AnalyticsManager::RecordCustomEvent("x", std::nullopt);
  EXPECT_THAT(journal, ElementsAre("kept: 10 x = (none)"));
}

TEST(AnalyticsTables, EventNamesAndNetworkNames) {
  // The place of a name is the number of its event type, as in the journal lines: game_start is 0,
  // level_start 2 and custom 10.
  EXPECT_THAT(AnalyticsManager::EventTypes(),
              ElementsAre("game_start", "game_over", "level_start", "level_complete", "ad_start", "ad_closed",
                          "ad_complete", "tutorial_start", "tutorial_step", "tutorial_complete", "custom"));
  // 82 names take the codes 0 to 81, so 81 is the last with a name, and 82, 1000 and -1 fall
  // outside and give an empty one.
  EXPECT_EQ(AnalyticsManager::AdvertisingNetworkMatchTable().size(), 82u);
  const std::pair<int, const char*> networks[] = {
      {0, "None"},        {1, "Aarki"},  {13, "AppLovin"},  {27, "Facebook"},
      {44, "IronSource"}, {59, "MoPub"}, {78, "EngineAds"}, {81, "YuMe"},
      {82, ""},           {1000, ""},    {-1, ""}};
  for (const auto& [code, name] : networks) EXPECT_EQ(AnalyticsManager::GetNetworkAdName(code), name) << code;
}

}  // namespace
}  // namespace Tarnwick::Analytics::Testing
