#pragma once
// EventSystem: the UI's input. Once a frame, in Stage::UiEvents (on the world's thread, right after
// the UI layout has brought every canvas up to date, so after LateUpdate; world.h says why), it
// casts the pointer (mouse or touch alike, as the Input stage left it) against the canvases'
// raycast targets, top canvas first, and turns what changed into pointer events: enter and exit
// as the pointer moves between elements, down, up and click, begin drag, drag and end drag once a
// press has moved past the drag threshold, and scroll when the wheel turns over an element. Each
// event goes to the UiBehaviours of the nearest entity, from the one hit up through its
// ancestors, that handles that kind; all of that entity's handlers get it.
//
// It also keeps the focus: the selected Selectable. Arrow keys and the d-pad move it to the
// nearest selectable in that direction, Tab and Shift+Tab through them in reading order; Enter,
// Space or a controller's south button submit it (a Button raises onClick). Navigation stays on
// the front screen: the top canvas with an interactable selectable. Nothing is focused until a
// navigation key is used or a selectable is pressed, so those keys stay free for the game.
//
// Made on first use (a canvas becoming live makes it).

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/ui_behaviour.h"

namespace Engine {

class Selectable;

class EventSystem : public WorldService {
 public:
  /// Pixels a press moves before it becomes a drag.
  static constexpr float kDragThreshold = 10;

  explicit EventSystem(World& world);
  ~EventSystem() override;

  /// The focused selectable, or null.
  Selectable* CurrentSelected() const;
  /// Moves the focus (null clears it).
  void SetSelected(Selectable* selectable);
  /// Takes the focus from `selectable` if it has it (it is being disabled).
  void Deselect(const Selectable& selectable);

  /// The frame pass (see above).
  void Process();

 private:
  void Hover();
  void Press();
  void Drag();
  void Release();
  void Navigate();
  /// Along `direction`, or `readingStep` places on in reading order when it is not 0.
  void MoveFocus(Vector2 direction, int readingStep);
  /// Calls the `kind` handlers of `entity` (the ids of its behaviours are taken first: a handler
  /// may add or destroy components).
  void Deliver(ObjectId entity, PointerEvents kind);

  World& world_;
  uint64_t hook_ = 0;
  PointerEventData data_;
  /// The entity under the pointer this frame.
  ObjectId target_;
  /// What the last cast saw: it is cast again only when the pointer or anything drawn changed.
  Vector2 castAt_;
  uint64_t castCanvases_ = 0;
  bool cast_ = false;
  /// The entity under the pointer and its ancestors, innermost first.
  std::vector<ObjectId> hovered_, hovering_;
  bool pressing_ = false;
  ObjectId pressHit_, pressHandler_, clickHandler_, dragHandler_;
  ObjectId selected_;
  std::vector<ObjectId> receivers_;
  std::vector<FocusCandidate> candidates_;
};

}  // namespace Engine
