#pragma once
// One analytics service's events on this device. Record appends the event as one JSON line to
// <data folder>/analytics/<name>.jsonl and, when an endpoint is set, to an on-disk outbox
// (<data folder>/analytics/outbox/<name>/) that a worker thread uploads in batches as HTTPS POSTs
// with libcurl (peer and host verified, https only), retrying with backoff while the network
// refuses or the server answers 5xx; what is in the outbox survives a restart. Nothing here ever
// blocks a frame: Record only appends to files, and the upload's results reach the main thread
// through Poll.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/serialization_context.h"

namespace Engine {

class AnalyticsChannel {
 public:
  struct Options {
    std::string name;                     // "engine", "publisher": the file and outbox names
    std::filesystem::path dataFolder;     // Application::DataFolder() in the game
    std::optional<std::string> endpoint;  // the config's analytics_endpoint; none: files only
    std::filesystem::path caFile;         // the config's analytics_ca_file; empty: the system's CAs
  };
  explicit AnalyticsChannel(Options options);
  ~AnalyticsChannel();
  AnalyticsChannel(const AnalyticsChannel&) = delete;
  AnalyticsChannel& operator=(const AnalyticsChannel&) = delete;

  /// Appends {"time", "event", "params"}; an I/O error is logged once and the game goes on.
  void Record(std::string_view event, const Json& params);
  /// While disabled, Record does nothing and nothing is uploaded.
  void SetEnabled(bool enabled);
  bool Enabled() const;

  /// The file the lines go to.
  std::filesystem::path LogFile() const;

 private:
  Options options_;
  bool enabled_ = true;
  bool failed_ = false;
};

}  // namespace Engine
