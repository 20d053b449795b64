#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace Tarnwick::UI::Components {

/// A label that shows a value through `pattern`, in which `{0}` stands for the value, `{{` and `}}`
/// for single braces, and every other character for itself. Derived displays read their value
/// every frame and show it. A pattern with any other use of a brace (one left unmatched, `{}`,
/// `{1}`, `{0:F2}`) shows nothing: each frame's formatting fails and the label keeps its text.
/// The error is logged when a bad pattern first fails, not again while the same pattern stays.
class BaseDisplay : public Engine::Component {
 public:
  std::string pattern = "- Stage {0} -";
  /// The label on the same entity, found on creation.
  Engine::Ref<Engine::Text> textMesh;

  void Awake() override;

 protected:
  /// Label text := `pattern` with `value` in place of each `{0}`.
  void UpdateValue(std::string_view value);

 private:
  std::string text_;
  /// The pattern last logged as failing; cleared by a frame that formats, so that a pattern made
  /// bad again is logged again.
  std::string reportedPattern_;
};

}  // namespace Tarnwick::UI::Components
