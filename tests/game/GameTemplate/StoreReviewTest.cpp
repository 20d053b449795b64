/*
 * Drives a StoreReview component frame by frame and checks when its dialog opens, what confirming
 * or cancelling does, and how a failed preparation is reported. Links are observed by standing in
 * for the system's URL opener with a small shell script that appends its argument to a file. Tests
 * call Create themselves and not through SetUp, so that they can first start a log capture or
 * change the store page. The dialog is timed in frames, whereas the opener is a separate process
 * and is waited for in real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/GameTemplate/StoreReview.h"
#include "game/GameTemplate/Tools/AndroidStoreReview.h"
#include "game/UI/Modal.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/shipped_scenes_context.h"
#include "tests/support/temp_folder.h"

namespace Tarnwick::GameTemplate::Testing {
namespace {

constexpr const char* kStorePage = "https://tarnwick.example/stillrun/rate";

/// A StoreReview on the shipped assets, with the store page given through the environment (or
/// not) and a URL opener that appends each link it is handed to a file.
struct StoreReviewTest : Engine::Testing::ShippedScenesContext {
  // Must stay above the opener member, whose initialiser uses this folder's path: members are
  // initialised in the order they are declared.
  Engine::Testing::TempFolder folder{"store-review"};
  Engine::Testing::ScopedEnvironment storePage{"STILLRUN_STORE_REVIEW_URL", kStorePage};
  Engine::Testing::ScopedEnvironment opener{"STILLRUN_URL_OPENER", (folder.Path() / "opener").string()};
  StoreReview* review = nullptr;

  void SetUp() override {
    // Appending keeps earlier links, one per line. The temporary stream closes at the end of this
    // statement, so the script is complete before anything can run it.
    std::ofstream(folder.Path() / "opener") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << Opened().string() << "'\n";
    // Includes the execute permission, without which the script could not be started.
    std::filesystem::permissions(folder.Path() / "opener", std::filesystem::perms::owner_all);
    world().GetService<Engine::Screen>().width = 1080;
    world().GetService<Engine::Screen>().height = 1920;
  }
  // The entity's name is part of the log context that the failure test expects. A further call
  // points review at the new component.
  void Create() { review = &world().CreateEntity("Level Manager").AddComponent<StoreReview>(); }
  std::vector<Modal*> Dialogs() const { return world().FindObjectsOfType<Modal>(); }
  std::filesystem::path Opened() const { return folder.Path() / "opened.txt"; }
  /// The links the opener wrote, once it has written `count` of them (it runs as a process of
  /// its own, so this waits for it, at most 10 s).
  std::string OpenedLinks(int count) const {
    for (int waited = 0; waited < 1000; ++waited) {
      // Opened anew on each round. Until the opener has run there is no file, and that simply
      // reads as no links.
      std::ifstream in(Opened());
      std::stringstream text;
      text << in.rdbuf();
      const std::string links = text.str();
      // Counts line ends and not text, so a link still being written is not taken as finished.
      if (std::count(links.begin(), links.end(), '\n') >= count) return links;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "(the opener wrote fewer than " + std::to_string(count) + " links)";
  }
};

TEST_F(StoreReviewTest, ItsBackEndIsAddedOnCreation) {
  Create();
  ASSERT_NE(review->androidStoreReview.Get(), nullptr);
  EXPECT_EQ(&review->androidStoreReview->GetEntity(), &review->GetEntity());
}

TEST_F(StoreReviewTest, TwoRequestsLaunchOneDialog) {
  Create();
  // Lets the preparation finish first, so both requests below meet a component that is ready.
  Step(2);
  review->RequestStoreReview();
  review->RequestStoreReview();
  Step(3);
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0]->titleTextMesh->GetText(), Tools::AndroidStoreReview::DIALOG_TITLE);
  EXPECT_EQ(Dialogs()[0]->contentTextMesh->GetText(), Tools::AndroidStoreReview::DIALOG_CONTENT);
  Step(30);
  Dialogs()[0]->Close(false);
  Step(30);
  EXPECT_TRUE(Dialogs().empty());
  // One request goes through the StoreReview and one straight to its back end, and neither may
  // open a second dialog.
  review->RequestStoreReview();
  review->androidStoreReview->RequestStoreReview();
  Step(5);
  EXPECT_TRUE(Dialogs().empty()) << "one dialog in a component's life";
}

TEST_F(StoreReviewTest, ARequestBeforeThePreparationEndsIsHonouredWhenItEnds) {
  Engine::LogCapture capture;
  Create();
  review->RequestStoreReview();
  Step(1);  // the preparation completes and the routine launches the dialog
  EXPECT_TRUE(Dialogs().empty());
  Step(1);  // the launch is due
  EXPECT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(StoreReviewTest, AFailedPreparationIsLoggedOnceAndNoDialogEverOpens) {
  storePage.Set("");
  Engine::LogCapture capture;
  Create();
  Step(2);
  review->RequestStoreReview();
  Step(10);
  review->androidStoreReview->RequestStoreReview();
  Step(10);
  EXPECT_TRUE(Dialogs().empty());
  // Stops the test when there is no entry, since the next line takes the last one. A count of one
  // also shows that the two requests added no errors of their own.
  ASSERT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
  const Engine::LogEntry error = capture.Entries().back();
  EXPECT_EQ(error.message, "PlayStoreNotFound");
  EXPECT_EQ(error.context, "'Level Manager': AndroidStoreReview");
}

TEST_F(StoreReviewTest, ConfirmingOpensTheStorePageAndCancellingOpensNothing) {
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "confirm" : "cancel");
    Engine::LogCapture capture;
    // Each round gets a new component, as one component opens a single dialog in its life.
    Create();
    review->RequestStoreReview();
    // Two frames until the dialog is up, then 30 more before it is closed.
    Step(2 + 30);
    ASSERT_EQ(Dialogs().size(), 1u);
    Dialogs()[0]->Close(confirm);
    Step(30);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_TRUE(world().FindObjectsOfType<Engine::Canvas>().empty()) << "the dialog's canvas goes with it";
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u) << "the launch ends without an error either way";
    if (!confirm) {
      // A link handed on by the dialog would have reached the opener before this one.
      ASSERT_TRUE(Engine::Application::OpenURL("https://marker.example/"));
      EXPECT_EQ(OpenedLinks(1), "https://marker.example/\n");
      // The confirming round must start without the marker, or waiting for one link would return
      // at once with the wrong one.
      std::filesystem::remove(Opened());
    }
  }
  EXPECT_EQ(OpenedLinks(1), std::string(kStorePage) + "\n");
}

}  // namespace
}  // namespace Tarnwick::GameTemplate::Testing
