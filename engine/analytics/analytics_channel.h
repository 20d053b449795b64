#pragma once
// One analytics service's events on this device. Record appends the event as one JSON line to
// <data folder>/analytics/<name>.jsonl and, when an endpoint is set, to an on-disk outbox
// (<data folder>/analytics/outbox/<name>/, see analytics_outbox.h) that a worker thread uploads in
// batches as HTTPS POSTs with libcurl (peer and host verified, https only). A 2xx answer removes
// the batch; a failed connection, a timeout, 408, 429, 5xx or any other answer keeps it and
// retries with exponential backoff; any other 4xx drops it with a warning, as it would never
// succeed. Batches go one at a time, oldest first; what is in the outbox survives a restart.
// Nothing here ever blocks a frame: Record only appends to files, and the worker logs its own
// failures (the log is safe from any thread).

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/serialization_context.h"

namespace Engine {

class AnalyticsChannel {
 public:
  struct Options {
    std::string name;                                  // "engine", "publisher": the file and outbox names
    std::filesystem::path dataFolder;                  // Application::DataFolder() in the game
    std::optional<std::string> endpoint;               // the config's analytics_endpoint; none: files only
    std::filesystem::path caFile;                      // the config's analytics_ca_file; empty: the system's CAs
    bool enabled = true;                               // the start state, so that an opted-out run never uploads
    std::size_t batchSize = 50;                        // events in one POST at most
    std::chrono::milliseconds firstRetryDelay{5'000};  // doubled after each failure in a row ...
    std::chrono::milliseconds maxRetryDelay{600'000};  // ... up to this
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds timeout{30'000};  // a whole POST
  };
  /// Starts the upload worker when `endpoint` is set. An endpoint that is not an https:// address
  /// is reported (without its value) and the channel keeps to the files.
  explicit AnalyticsChannel(Options options);
  /// Stops the worker promptly, abandoning an upload under way; its batch stays in the outbox.
  ~AnalyticsChannel();
  AnalyticsChannel(const AnalyticsChannel&) = delete;
  AnalyticsChannel& operator=(const AnalyticsChannel&) = delete;

  /// Appends {"time": "<UTC, ISO 8601, ms>", "event", "params"}; `params` is an object (anything
  /// else is reported and recorded as {}). An I/O error is logged once and the game goes on.
  void Record(std::string_view event, const Json& params);
  /// While disabled, Record does nothing and nothing is uploaded (an upload under way is
  /// abandoned); what is in the outbox stays for when the channel is enabled again.
  void SetEnabled(bool enabled);
  bool Enabled() const;

  /// The file the lines go to.
  std::filesystem::path LogFile() const;
  /// The folder of the outbox.
  std::filesystem::path OutboxFolder() const;

 private:
  struct State;
  void AppendToLog(const std::string& line);
  void Upload();
  std::unique_ptr<State> state_;
};

}  // namespace Engine
