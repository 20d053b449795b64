#pragma once

#include <string>

#include "engine/core/component.h"

namespace Tarnwick::CommonTools {

/// Opens a link with the system's handler, for a button's click.
class UrlOpener : public Engine::Component {
 public:
  std::string url;

  /// Hands `url` to the system (Application::OpenURL, which refuses other than web links
  /// with a warning).
  void OpenUrl();
};

}  // namespace Tarnwick::CommonTools
