/*
 * Opens a confirmation dialog through the button that owns it and checks its texts, its place on
 * the canvas and the decision it reports. Pressing the button creates the dialog from the prefab;
 * closing the dialog plays a clip, after which the button's OnConfirmed or OnCanceled fires and
 * the dialog goes away. The listeners write to one list, so a test can compare both the outcome
 * and its order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/UI/Modal.h"
#include "game/UI/ModalButton.h"
#include "tests/game/UI/ui_fixture.h"

namespace Tarnwick::UI::Testing {
namespace {

struct ModalFixture : UiFixture {
  ModalButton* opener = nullptr;
  std::vector<std::string> said;

  void SetUp() override {
    UiFixture::SetUp();
    Engine::Entity& button = Element("Open");
    button.AddComponent<Engine::Image>();
    button.AddComponent<Engine::Button>();
    opener = &button.AddComponent<ModalButton>();
    opener->modalPrefab =
        world().Assets().Load<Engine::PrefabAsset>("prefabs/ui/modal.prefab.json")->GetRoot()->GetComponent<Modal>();
    // Recording whether the dialog still exists inside the callback pins the order: the
    // confirmation must arrive before the dialog is destroyed.
    opener->OnConfirmed.AddListener(
        [this] { said.push_back(Alive() ? "confirmed, dialog still there" : "confirmed"); });
    opener->OnCanceled.AddListener([this] { said.push_back("canceled"); });
  }
  bool Alive() const { return opener->CurrentModal() != nullptr; }
  Modal& Open() {
    opener->GetEntity().GetComponent<Engine::Button>()->Press();
    EXPECT_NE(opener->CurrentModal(), nullptr);
    return *opener->CurrentModal();
  }
};

TEST_F(ModalFixture, EmptyTextsShowTheDefaults) {
  Modal& dialog = Open();
  dialog.Init("", "");
  EXPECT_EQ(dialog.titleTextMesh->GetText(), "Confirmation");
  EXPECT_EQ(dialog.contentTextMesh->GetText(), "Are you sure?");
  dialog.Init("Quit?", "Progress is kept.");
  EXPECT_EQ(dialog.titleTextMesh->GetText(), "Quit?");
  EXPECT_EQ(dialog.contentTextMesh->GetText(), "Progress is kept.");
}

TEST_F(ModalFixture, TheDialogOpensOnTheCanvasAndConfirmsBeforeItIsDestroyed) {
  opener->modalTitle = "Restart";
  Modal& dialog = Open();
  EXPECT_EQ(dialog.GetTransform().GetParent(), &canvas->GetTransform());
  EXPECT_EQ(dialog.titleTextMesh->GetText(), "Restart");
  EXPECT_EQ(dialog.contentTextMesh->GetText(), "Are you sure?");
  Step(30);  // opened
  dialog.Close(true);
  Step(30);  // the closing clip ends with Dispatch
  EXPECT_EQ(said, (std::vector<std::string>{"confirmed, dialog still there"}));
  EXPECT_FALSE(Alive());
}

TEST_F(ModalFixture, ASecondDialogCarriesNoListenersOfTheFirst) {
  Modal& first = Open();
  Step(30);
  first.Close(false);
  Step(30);
  Modal& second = Open();
  second.Confirmed.Raise();  // as if it closed: only this dialog's button listener answers
  // Raising the event by hand closes nothing, so the second dialog is still there when its entry
  // is written.
  EXPECT_EQ(said, (std::vector<std::string>{"canceled", "confirmed, dialog still there"}));
  second.Confirmed.Raise();  // the button stopped listening after the first decision
  EXPECT_EQ(said.size(), 2u);
}

TEST_F(ModalFixture, TheDialogsButtonsCloseItThroughThePointer) {
  Open();
  // With the centre at (540, 960) and the bottom edge at 640, the click below lands at (730, 760).
  Step(30);
  // "Yes" sits 190 to the right of the dialog's centre, 50 above its bottom edge (640 tall).
  Click({540 + 190, 960 - 320 + 50 + 70});
  Step(30);
  EXPECT_EQ(said, (std::vector<std::string>{"confirmed, dialog still there"}));
  EXPECT_FALSE(Alive());
}

}  // namespace
}  // namespace Tarnwick::UI::Testing
