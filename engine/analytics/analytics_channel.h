#pragma once
// One analytics service's events on this device. Record gives the event an id of its own
// (event_id.h) and appends it as one JSON line to <data folder>/analytics/<name>.jsonl, which
// rotates as the game log does, and, when an endpoint is set, to an on-disk outbox
// (<data folder>/analytics/outbox/<name>/, see analytics_outbox.h) that a polling job of the worker
// pool uploads in batches as HTTPS POSTs with libcurl (peer and host verified, https only). A 2xx answer removes
// the batch; a failed connection, a timeout, 408, 429, 5xx or any other answer keeps it and
// retries with exponential backoff; any other 4xx drops it with a warning, as it would never
// succeed. Batches go one at a time, oldest first; what is in the outbox survives a restart, and
// a batch sent again carries the ids it had, so that the server can drop the copy. The outbox is
// bounded: past its limit the oldest batches go, and an "analytics_events_dropped" event
// {"count"} says how many events went with them.
// Nothing here ever blocks a frame: Record only appends to files (and hands the job the outbox),
// and the job logs its own failures (the log is safe from any thread). The job holds a worker
// only for one step of its POST at a time, never while the server is silent or a backoff runs.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/serialization_context.h"

namespace Engine {

struct JobPoll;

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
    // At destruction (a clean exit) an upload under way gets this long to finish, so that a batch
    // the server took is removed rather than sent again; past it the upload is abandoned and its
    // batch goes next run. A POST to a server in good health takes well under a second, and a
    // longer wait would hold a closed game on screen; an exit with both services waits at most
    // twice this.
    std::chrono::milliseconds settleTimeout{1'000};
    // The most the outbox keeps, the config's analytics_outbox_max_bytes. An event line takes 110
    // to 170 bytes and a race records two a service, so 256 KiB holds some 1,900 events: about
    // twelve hours of play while the server is away (two weeks at an hour a day), in a sixteenth
    // of the 4 MiB the event file and its rotated copies may take.
    std::uintmax_t outboxMaxBytes = 256 * 1024;
  };
  /// Starts uploading what the outbox holds when `endpoint` is set. An endpoint that is not an https:// address
  /// is reported (without its value) and the channel keeps to the files.
  explicit AnalyticsChannel(Options options);
  /// Stops uploading, starting no other upload: one under way is given settleTimeout to finish
  /// (a batch delivered then is removed), then abandoned, its batch staying in the outbox.
  ~AnalyticsChannel();
  AnalyticsChannel(const AnalyticsChannel&) = delete;
  AnalyticsChannel& operator=(const AnalyticsChannel&) = delete;

  /// Appends {"id": "<random UUID>", "time": "<UTC, ISO 8601, ms>", "event", "params"}; `params`
  /// is an object (anything else is reported and recorded as {}). An I/O error is logged once and
  /// the game goes on.
  void Record(std::string_view event, const Json& params);
  /// While disabled, Record does nothing and nothing is uploaded (an upload under way is
  /// abandoned); what is in the outbox stays for when the channel is enabled again.
  void SetEnabled(bool enabled);
  bool Enabled() const;

  /// The file the lines go to; the full ones rotated out of it are RotatedLogFile(LogFile(), n).
  std::filesystem::path LogFile() const;
  /// The folder of the outbox.
  std::filesystem::path OutboxFolder() const;

 private:
  struct State;
  void AppendToLog(const std::string& line);
  /// Starts the upload job unless it is running, the channel is disabled or it has no endpoint.
  void StartUpload();
  JobPoll UploadStep();
  std::unique_ptr<State> state_;
};

}  // namespace Engine
