#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace Tarnwick::UI::Components {

/// A label that shows a value through `pattern`, a composite pattern whose `{0}` is the value and
/// whose doubled braces stand for single ones (the standard formatting syntax: `{0:>3}` pads too).
/// Derived displays read their value every frame and show it; a pattern that does not format with
/// one argument (an unmatched brace, another index) is logged once for the component and the
/// label keeps its text.
class BaseDisplay : public Engine::Component {
 public:
  std::string pattern = "- Stage {0} -";
  /// The label on the same entity, found on creation.
  Engine::Ref<Engine::Text> textMesh;

  void Awake() override;

 protected:
  void UpdateValue(std::string_view value);

 private:
  bool reportedPattern_ = false;
};

}  // namespace Tarnwick::UI::Components
