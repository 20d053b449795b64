#pragma once
// A world over a temporary assets folder (SceneTestContext) with the pieces the animation tests
// share: a component with animatable fields and callable methods, a state-enter hook that records
// its calls, and short ways to load controllers and clips and to make an animated entity.

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/core/entity.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {

/// Fields that clips drive and methods that clip events call.
class Dial : public Component {
 public:
  float level = 0;
  bool lit = false;
  Color tint{0.2f, 0.4f, 0.6f, 1};
  void Ping() { pings.push_back(Time::GetTime()); }
  void Count(int by) { counted += by; }
  std::vector<double> pings;  // frame clock at each call
  int counted = 0;
};

/// Records "<state>@<layer>" for every state entry.
class EnterRecorder : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator& animator, const std::string& stateName, int layer) override;
  static std::vector<std::string> calls;
  /// Called from OnStateEnter when set, so a test can act from inside a hook.
  static std::function<void(Animator&, const std::string&)> also;
};

class AnimationTestContext : public SceneTestContext {
 protected:
  AnimationTestContext() {
    EnterRecorder::calls.clear();
    EnterRecorder::also = nullptr;
    WriteFile("data/anim/recorder.asset.json", R"({"type": "EnterRecorder"})");
  }
  /// Writes `fields` as an AnimatorController asset at data/anim/<name>.asset.json and loads it.
  AnimatorController* Controller(const std::string& name, const std::string& fields) {
    const std::string path = "data/anim/" + name + ".asset.json";
    WriteFile(path, R"({"type": "AnimatorController", "fields": )" + fields + "}");
    return world().Assets().Load<AnimatorController>(path);
  }
  /// Writes an AnimationClip asset at data/anim/<name>.asset.json (not loaded yet).
  void Clip(const std::string& name, const std::string& fields) {
    WriteFile("data/anim/" + name + ".asset.json", R"({"type": "AnimationClip", "fields": )" + fields + "}");
  }
  /// A root entity with a Dial and an Animator playing `controller`.
  Animator& Animated(AnimatorController* controller, const std::string& name = "rig") {
    Entity& entity = world().CreateEntity(name);
    entity.AddComponent<Dial>();
    auto& animator = entity.AddComponent<Animator>();
    animator.SetController(controller);
    return animator;
  }
  std::string StateOf(const Animator& animator, int layer = 0) { return animator.GetCurrentStateInfo(layer).name; }
  /// Frames of 0.1 s.
  void Tick(int frames = 1) { Step(frames, 0.1); }
};

}  // namespace Engine::Testing
