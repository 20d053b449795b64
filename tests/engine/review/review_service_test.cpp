/*
 * Drives the review service through a real World, one frame at a time, and checks what the
 * caller's operation object reports. A test first writes a config, which also builds the world,
 * then asks the service for a flow and steps a frame before it reads the outcome. A preparation
 * yields the address of the store page, a launch hands that address to the presenter, and the
 * callback given to the presenter is what ends a successful launch.
 */
#include "engine/review/review_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace Engine::Testing {
namespace {

/// A world whose assets hold only config/game.json, as the test writes it.
struct ReviewServiceTest : ::testing::Test {
  // Members are destroyed in reverse order, so the world goes before the environment setting and
  // the folder it was built on.
  TempFolder assets{"review-assets"};
  ScopedEnvironment environment{"STILLRUN_STORE_REVIEW_URL", std::nullopt};
  std::optional<World> world;

  // Has to run before Service or Frame, which both dereference the world and find it empty until
  // then. A second call replaces the world, so a service reference taken earlier must not be used
  // after it.
  void Config(const std::string& json) {
    std::filesystem::create_directories(assets.Path() / "config");
    std::ofstream(assets.Path() / "config" / "game.json") << json;
    world.emplace(WorldOptions{.assetsRoot = assets.Path()});
  }
  ReviewService& Service() { return world->GetService<ReviewService>(); }
  void Frame() { world->Step(1.0 / 60); }
};

TEST_F(ReviewServiceTest, PreparationNeedsTheStorePageInTheConfig) {
  struct Case {
    const char* config;
    std::optional<std::string> environment;
    ReviewErrorCode code;
    const char* url;
  } cases[] = {
      {R"({"store_review_url": "https://tarnwick.example/rate"})", std::nullopt, ReviewErrorCode::NoError,
       "https://tarnwick.example/rate"},
      {R"({"boot_scene": "boot"})", std::nullopt, ReviewErrorCode::PlayStoreNotFound, ""},
      {R"({"store_review_url": ""})", std::nullopt, ReviewErrorCode::PlayStoreNotFound, ""},
      {R"({"boot_scene": "boot"})", "https://env.example/rate", ReviewErrorCode::NoError, "https://env.example/rate"},
      {"not json", std::nullopt, ReviewErrorCode::PlayStoreNotFound, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    // Hides the fixture's unset variable for this row only. It is in place before the world is
    // built and until the request is answered, so it holds whenever the service looks.
    ScopedEnvironment url("STILLRUN_STORE_REVIEW_URL", c.environment);
    Config(c.config);
    std::shared_ptr<ReviewOperation> request = Service().RequestReviewFlow();
    EXPECT_FALSE(request->IsDone()) << "the answer comes in a later frame";
    Frame();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->errorCode, c.code);
    EXPECT_EQ(request->reviewInfo.storeUrl, c.url);
  }
}

TEST_F(ReviewServiceTest, LaunchShowsThePresentersDialogAndEndsWhenItCloses) {
  Config(R"({"store_review_url": "https://tarnwick.example/rate"})");
  std::vector<std::string> shown;
  // Keeps the presenter's callback, so the test decides in which frame the dialog closes.
  std::function<void()> close;
  Service().SetPresenter([&](const PlayReviewInfo& info, std::function<void()> closed) {
    shown.push_back(info.storeUrl);
    close = std::move(closed);
  });
  std::shared_ptr<ReviewOperation> request = Service().RequestReviewFlow();
  Frame();
  std::shared_ptr<ReviewOperation> launch = Service().LaunchReviewFlow(request->reviewInfo);
  // The launch only queues the dialog: the presenter is called in the next frame, not inside
  // LaunchReviewFlow.
  EXPECT_TRUE(shown.empty());
  Frame();
  EXPECT_EQ(shown, std::vector<std::string>{"https://tarnwick.example/rate"});
  Frame();
  EXPECT_FALSE(launch->IsDone()) << "open until the dialog closes";
  close();
  EXPECT_TRUE(launch->IsDone());
  EXPECT_EQ(launch->errorCode, ReviewErrorCode::NoError);
  close();  // a second report changes nothing
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ReviewServiceTest, LaunchFailsWithoutAPresenterOrWithInformationNoPreparationGave) {
  Config(R"({"store_review_url": "https://tarnwick.example/rate"})");
  // The address is a usable one, so the absent presenter is the only reason left for the failure.
  std::shared_ptr<ReviewOperation> noPresenter = Service().LaunchReviewFlow({"https://tarnwick.example/rate"});
  Frame();
  ASSERT_TRUE(noPresenter->IsDone());
  EXPECT_EQ(noPresenter->errorCode, ReviewErrorCode::ErrorLaunchingFlow);

  // With a presenter set, the empty address alone decides, and it must be refused before the
  // presenter is called.
  Service().SetPresenter([](const PlayReviewInfo&, std::function<void()>) { ADD_FAILURE() << "nothing to show"; });
  std::shared_ptr<ReviewOperation> empty = Service().LaunchReviewFlow({});
  Frame();
  ASSERT_TRUE(empty->IsDone());
  EXPECT_EQ(empty->errorCode, ReviewErrorCode::InvalidRequest);
  EXPECT_EQ(ReviewErrorCodeName(empty->errorCode), "InvalidRequest");
}

}  // namespace
}  // namespace Engine::Testing
