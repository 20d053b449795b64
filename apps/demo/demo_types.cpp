/*
 * Gives the demo scene's types their behaviour and describes them, with their inspector fields and
 * menu entry, to the reflection system. A spinner adds up the angle it turns each frame, and each
 * full turn adds one to its counter asset and raises the new count as an event; the beacon's two
 * methods are registered by name as possible listeners.
 */
#include "apps/demo/demo_types.h"

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"

namespace Demo {

void DemoSpinner::Update() {
  const float step = degreesPerSecond * Engine::Time::DeltaTime();
  GetTransform().Rotate(Engine::Vector3::Up(), step, Engine::Space::World);
  turned_ += step;
  // A loop, since one long frame can cover several turns: 800 degrees raise the event twice and
  // leave 80.
  while (turned_ >= 360) {
    turned_ -= 360;
    // A spinner without a counter is an authoring error: this ends the call with an error line.
    onTurn.Raise(++counter->value);
  }
}

void DemoBeacon::OnTurn(int count) { Engine::Log::Info(message + " " + std::to_string(count), GetEntity().GetName()); }

void DemoBeacon::Toggle() { SetEnabled(!IsEnabled()); }

}  // namespace Demo

ENGINE_REFLECT(Demo::DemoCounter, Engine::Asset) {
  type.Field("value", &Demo::DemoCounter::value);
  type.Menu("Demo/Counter", "New Counter", 0);
}

ENGINE_REFLECT(Demo::DemoSpinner, Engine::Component) {
  type.Field("degreesPerSecond", &Demo::DemoSpinner::degreesPerSecond);
  type.Field("counter", &Demo::DemoSpinner::counter);
  type.Field("onTurn", &Demo::DemoSpinner::onTurn);
}

ENGINE_REFLECT(Demo::DemoBeacon, Engine::Component) {
  type.Field("message", &Demo::DemoBeacon::message);
  type.Method("OnTurn", &Demo::DemoBeacon::OnTurn);
  type.Method("Toggle", &Demo::DemoBeacon::Toggle);
}
