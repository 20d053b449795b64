// Reflection of the types the animation tests share.

#include "animation_test_context.h"
#include "engine/core/reflect.h"

namespace Engine::Testing {

// Static, so all recorders share them; the AnimationTestContext constructor resets both, which
// keeps one test's calls and hook out of the next.
std::vector<std::string> EnterRecorder::calls;
std::function<void(Animator&, const std::string&)> EnterRecorder::also;

void EnterRecorder::OnStateEnter(Animator& animator, const std::string& stateName, int layer) {
  calls.push_back(stateName + "@" + std::to_string(layer));
  // Runs after the entry is recorded, so the call is kept whatever the hook then destroys,
  // disables or rebuilds.
  if (also) also(animator, stateName);
}

ENGINE_REFLECT(Engine::Testing::Dial, Engine::Component) {
  type.Field("level", &Dial::level);
  type.Field("lit", &Dial::lit);
  type.Field("tint", &Dial::tint);
  type.Field("counted", &Dial::counted);
  type.Method("Ping", &Dial::Ping);
  type.Method("Count", &Dial::Count);
}

ENGINE_REFLECT(Engine::Testing::EnterRecorder, Engine::StateMachineBehaviour) {}

}  // namespace Engine::Testing
