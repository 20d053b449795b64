#pragma once
// DeviceInputSource: the real devices. The game window's pump hands it every device event; the
// events are queued and seen in the next Input stage. Several fingers (or controllers) holding
// one control hold it until the last lets go.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/input/input_source.h"
#include "engine/platform/device_event.h"

namespace Engine {

class DeviceInputSource : public InputSource, public DeviceEventSink {
 public:
  /// `windowWidth` x `windowHeight` in pixels: touches arrive as fractions of the window, and the
  /// pointer's y is turned to count up from the bottom. Window resize events update it.
  DeviceInputSource(int windowWidth, int windowHeight);

  /// Takes one event of the window's event pump.
  void HandleEvent(const DeviceEvent& event) override;

  void Poll(double frameStartTime, Vector2 screenSize, std::vector<InputEvent>& events) override;

 private:
  using Holding = std::pair<std::pair<int, int>, int64_t>;  // ((device, code), holder)
  void Hold(InputControl control, int64_t holder, bool down, std::optional<Vector2> at);
  /// Lets go of every control held by a holding that `which` selects.
  void ReleaseWhere(const std::function<bool(const Holding&)>& which);
  Vector2 Pixels(float x, float y) const;

  int width_, height_;
  std::vector<InputEvent> pending_;
  // What is held now and by whom: a finger or a controller id, 0 for the mouse and the keyboard.
  std::set<Holding> held_;
};

}  // namespace Engine
