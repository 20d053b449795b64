#pragma once
// UiBehaviour: the base of the UI's components. The event system delivers pointer events to the
// UiBehaviours of the entity under the pointer, or of its nearest ancestor that handles that kind
// of event; a type says which kinds it handles by the mask it passes to this base.

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace Engine {

class Entity;

/// The kinds of pointer event, as bits of a handler mask.
enum PointerEvents : unsigned {
  kPointerEnter = 1u << 0,
  kPointerExit = 1u << 1,
  kPointerDown = 1u << 2,
  kPointerUp = 1u << 3,
  kPointerClick = 1u << 4,
  kBeginDrag = 1u << 5,
  kDrag = 1u << 6,
  kEndDrag = 1u << 7,
  kScroll = 1u << 8,
};

struct PointerEventData {
  /// Pixels from the bottom-left corner of the screen, y up.
  Vector2 position;
  /// Movement since the previous frame, in pixels.
  Vector2 delta;
  /// Where the press that is going on (or that just ended) began.
  Vector2 pressPosition;
  /// Wheel or two-finger scroll, in lines (y up).
  Vector2 scrollDelta;
  /// The entity the press went down on (null when no press is going on).
  Entity* pressEntity = nullptr;
  /// Whether the pointer moved past the drag threshold since the press.
  bool dragging = false;
};

class UiBehaviour : public Component {
 public:
  unsigned HandledPointerEvents() const { return handledPointerEvents_; }

  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  virtual void OnScroll(const PointerEventData&) {}

 protected:
  explicit UiBehaviour(unsigned handledPointerEvents = 0) : handledPointerEvents_(handledPointerEvents) {}

 private:
  unsigned handledPointerEvents_;
};

}  // namespace Engine
