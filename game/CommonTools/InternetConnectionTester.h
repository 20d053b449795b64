#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/routine.h"

namespace Engine {
class WebRequest;
}

namespace Tarnwick::CommonTools {

/// Finds out whether the device reaches the internet: it downloads a tiny text file over HTTPS
/// and compares it with the expected answer, so that a captive portal's page is no connection.
/// On success it raises Connected; on failure it tries again after waits that grow along
/// retryWaitSequence (real time), for as long as it lives. The request runs on a worker thread;
/// certificates and host names are verified, and at most 4 KiB of the answer are read. The first
/// tester created is in charge (see Managers); a second one destroys its own entity.
class InternetConnectionTester : public Engine::Component {
 public:
  /// The config setting naming the studio's web server; the file is https://<host>/static/AmIOnline.txt.
  static constexpr const char* kHostSetting = "connection_test_host";
  /// The config setting naming a PEM file of CAs to trust instead of the system's (tests name their own).
  static constexpr const char* kCaFileSetting = "connection_test_ca_file";
  static constexpr std::size_t kMaxBody = 4096;

  /// Made from the config's connection_test_host on creation when the level data leaves it empty.
  std::string url;
  std::string expectedAnswer = "yes";
  int timeout = 5;
  bool testOnStart = false;
  Engine::InspectorEvent<> Connected;
  int retryCount = 0;
  /// Seconds to wait before a retry, by retryCount; the last entry repeats (none: retry at once).
  std::vector<int> retryWaitSequence{0, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 300};

  void Awake() override;
  void Start() override;

  /// Abandons any test or retry wait in progress and starts a new test.
  void TestConnection();

 private:
  Engine::Routine Test();
  Engine::Routine Retry();
  void OnTestPerformed(bool connectionStatus);

  std::string caFile_;
  std::unique_ptr<Engine::WebRequest> request_;
};

}  // namespace Tarnwick::CommonTools
