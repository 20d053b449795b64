/*
 * Passes the component's `url` to the application when OpenUrl is called, and registers both under
 * their own names so that reflection can reach them.
 */
#include "game/CommonTools/UrlOpener.h"

#include "engine/base/application.h"
#include "engine/core/reflect.h"

namespace Tarnwick::CommonTools {

void UrlOpener::OpenUrl() { Engine::Application::OpenURL(url); }

}  // namespace Tarnwick::CommonTools

ENGINE_REFLECT(Tarnwick::CommonTools::UrlOpener, Engine::Component) {
  type.Field("url", &Tarnwick::CommonTools::UrlOpener::url);
  type.Method("OpenUrl", &Tarnwick::CommonTools::UrlOpener::OpenUrl);
}
