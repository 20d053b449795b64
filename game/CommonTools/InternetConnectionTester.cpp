/*
 * Checks the connection through a chain of routines. Test sends one request and hands the outcome
 * to OnTestPerformed, which either raises Connected and ends the chain or starts Retry, which
 * waits and starts Test again. TestConnection breaks into the chain at any point by stopping its
 * routines and dropping the request. Awake settles the address and the CA file that Test uses.
 */
#include "game/CommonTools/InternetConnectionTester.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/base/game_config.h"
#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/web/web_request.h"
#include "game/CommonTools/Managers.h"

namespace Tarnwick::CommonTools {

namespace {

/// The body as a log line can hold it: control characters and bytes past ASCII escaped, so that
/// what a server answers can neither break the log's lines nor forge one.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Plain char may be signed, so a byte such as 0xE9 would be negative and print with extra
    // leading digits; as unsigned it becomes \xE9.
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so a literal \n in the body cannot be confused with a real
    // line break.
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\\')
      out += "\\\\";
    else if (byte < 0x20 || byte >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

Engine::GameConfig ConfigOf(const Engine::World& world) {
  const std::filesystem::path file = world.AssetsRoot() / "config" / "game.json";
  std::error_code missing;
  // The error_code overload does not throw, and a failed check counts as no file. A missing file
  // silently gives the default config, whereas one that fails to load is logged first.
  if (!std::filesystem::exists(file, missing)) return {};
  Engine::Expected<Engine::GameConfig> config = Engine::GameConfig::Load(file);
  if (!config) {
    Engine::Log::Error(config.error().message);
    return {};
  }
  return std::move(config).value();
}

}  // namespace

void InternetConnectionTester::Awake() {
  Engine::World& world = GetWorld();
  if (!Managers::Of(world).Claim(*this)) return;
  const Engine::GameConfig config = ConfigOf(world);
  // An address from level data wins over the config. Without a usable host the address stays
  // empty, which Test reports as a failure.
  if (url.empty())
    if (const std::optional<std::string> host = config.GetString(kHostSetting); host && !host->empty())
      url = "https://" + *host + "/static/AmIOnline.txt";
  caFile_ = config.GetString(kCaFileSetting).value_or("");
}

void InternetConnectionTester::Start() {
  // A rejected tester exists until the end of the frame, so Start checks that this one is in
  // charge.
  if (testOnStart && Managers::Of(GetWorld()).IsInCharge(*this)) TestConnection();
}

void InternetConnectionTester::TestConnection() {
  // The routines must stop before the request goes, because Test's wait condition dereferences
  // request_.
  StopAllRoutines();
  request_.reset();
  StartRoutine(Test());
}

Engine::Routine InternetConnectionTester::Test() {
  Engine::Log::Info("Testing connection to " + url + ", timeout of " + std::to_string(timeout) + "...");
  if (url.empty()) {
    Engine::Log::Error(
        std::string("Internet connection failed: no address to test (the setting ") + kHostSetting + " is not set)",
        GetEntity().GetName());
    OnTestPerformed(false);
    co_return;
  }
  // A time-out of 0 sets none of the tester's own, as for the engine's web requests.
  const std::chrono::milliseconds limit = std::chrono::seconds(std::max(timeout, 0));
  // One limit serves as both the connect and the request time-out: 5 gives 5000 ms, and a negative
  // setting counts as 0.
  request_ = std::make_unique<Engine::WebRequest>(Engine::HttpsRequest{
      .url = url, .caFile = caFile_, .connectTimeout = limit, .timeout = limit, .maxBody = kMaxBody});
  co_await Engine::WaitUntil([this] { return request_->IsDone(); });
  // The result is copied out before the request is destroyed, and the request is gone before any
  // Connected listener runs.
  const Engine::HttpsResult result = request_->Result();
  request_.reset();
  if (result.outcome != Engine::HttpsResult::Outcome::Answered) {
    Engine::Log::Info("Internet connection failed: " + result.failure);
    OnTestPerformed(false);
    co_return;
  }
  // Answered only means that a response arrived: a 404 fails here, while a 204 goes on to the body
  // comparison.
  if (result.status < 200 || result.status >= 300) {
    Engine::Log::Info("Internet connection failed: HTTP status " + std::to_string(result.status));
    OnTestPerformed(false);
    co_return;
  }
  Engine::Log::Info("Internet connection working. Received content: " + Escaped(result.body) +
                    (result.truncated ? "... (cut at " + std::to_string(kMaxBody) + " bytes)" : ""));
  // The match is exact, so "yes" followed by a line break fails, and a body cut at the limit never
  // matches.
  const bool success = !result.truncated && result.body == expectedAnswer;
  Engine::Log::Info(std::string("Internet connection success: ") + (success ? "True" : "False"));
  OnTestPerformed(success);
}

void InternetConnectionTester::OnTestPerformed(bool connectionStatus) {
  if (connectionStatus) {
    Connected.Raise();
    return;
  }
  // The count rises before Retry reads it, so with the default sequence the first failure waits
  // entry 1, one second.
  ++retryCount;
  StartRoutine(Retry());
}

Engine::Routine InternetConnectionTester::Retry() {
  const int last = static_cast<int>(retryWaitSequence.size()) - 1;
  // With the 14 default entries last is 13, so a count of 14 is set back to 13 and waits 300
  // seconds again. An empty list makes last -1 and skips the lookup.
  if (last >= 0 && retryCount > last) retryCount = last;
  const int wait = last >= 0 ? std::max(retryWaitSequence[static_cast<size_t>(retryCount)], 0) : 0;
  Engine::Log::Info("Retry connection in " + std::to_string(wait) + "s...");
  co_await Engine::WaitForSecondsRealtime(wait);
  StartRoutine(Test());
}

}  // namespace Tarnwick::CommonTools

ENGINE_REFLECT(Tarnwick::CommonTools::InternetConnectionTester, Engine::Component) {
  using Tester = Tarnwick::CommonTools::InternetConnectionTester;
  type.Field("url", &Tester::url);
  type.Field("expectedAnswer", &Tester::expectedAnswer);
  type.Field("timeout", &Tester::timeout);
  type.Field("testOnStart", &Tester::testOnStart);
  type.Field("Connected", &Tester::Connected);
  type.Field("retryWaitSequence", &Tester::retryWaitSequence);
  type.Method("TestConnection", &Tester::TestConnection);
}
