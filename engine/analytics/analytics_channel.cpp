#include "engine/analytics/analytics_channel.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "engine/analytics/analytics_outbox.h"
#include "engine/analytics/event_id.h"
#include "engine/analytics/line_file.h"
#include "engine/analytics/upload_backoff.h"
#include "engine/base/job_pool.h"
#include "engine/base/log.h"
#include "engine/base/log_rotation.h"
#include "engine/web/https_transfer.h"

namespace Engine {
namespace {

std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Taken from the same instant as the seconds, so the two parts can't disagree: 1,700,000,000,045
  // ms since the epoch ends in ".045Z".
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(milliseconds));
  return text;
}

// The keys in this order, which a sorted JSON object would not keep. Invalid UTF-8 in a name or
// a value is replaced rather than thrown about: an event is never worth a failed call.
std::string EventLine(std::string_view event, const Json& params) {
  const auto dump = [](const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); };
  return "{\"id\":\"" + NewEventId() + "\",\"time\":\"" + UtcNow() + "\",\"event\":" + dump(Json(event)) +
         ",\"params\":" + dump(params) + "}";
}

// Delivered and Refused remove the batch from the outbox; Retry and Abandoned keep it, but only
// Retry counts as a failure and sets a delay.
enum class Verdict { Delivered, Refused, Retry, Abandoned };

// A 4xx other than 408 (timeout) and 429 (too many requests) says the batch itself is wrong, so
// it would never go through; every other failure may pass later.
Verdict Judge(const HttpsResult& result) {
  if (result.outcome == HttpsResult::Outcome::Failed) return Verdict::Retry;
  const long status = result.status;
  if (status >= 200 && status < 300) return Verdict::Delivered;
  if (status >= 400 && status < 500 && status != 408 && status != 429) return Verdict::Refused;
  return Verdict::Retry;
}

std::string Describe(const HttpsResult& result) {
  return result.outcome == HttpsResult::Outcome::Answered ? "status " + std::to_string(result.status) : result.failure;
}

}  // namespace

struct AnalyticsChannel::State {
  Options options;
  std::optional<LineFile> logFile;  // main thread only
  bool logFailureReported = false;  // main thread only
  bool outboxFullReported = false;  // main thread only

  std::mutex mutex;  // guards what follows, unless said otherwise
  std::atomic<bool> enabled;
  bool stopping = false;
  // Disabled: what the upload under way asks to know whether to give up at once.
  std::atomic<bool> abandon{false};
  // Stopping: the POST under way may finish until settleBy, which is set before settling.
  std::atomic<bool> settling{false};
  std::chrono::steady_clock::time_point settleBy;
  std::unique_ptr<AnalyticsOutbox> outbox;  // when uploading
  bool outboxFailureReported = false;
  bool uploading = false;  // the upload job is queued or running and will look at the outbox again
  // The upload job's own, between its steps.
  struct Sending {
    std::unique_ptr<HttpsTransfer> transfer;  // the job's own
  };
  std::optional<Sending> sending;  // a batch taken and its POST under way
  int failures = 0;                // the job's own: failed uploads in a row
  std::chrono::steady_clock::time_point retryAt = std::chrono::steady_clock::time_point::min();  // the job's own
  Job upload;  // last: it goes first, so that the job never outlives the state it works on
};

AnalyticsChannel::AnalyticsChannel(Options options) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.options = std::move(options);
  s.logFile.emplace(LogFile(), kLogRotation);
  s.enabled = s.options.enabled;
  s.abandon = !s.options.enabled;
  if (s.options.endpoint && s.options.endpoint->empty()) s.options.endpoint.reset();
  if (s.options.endpoint && !s.options.endpoint->starts_with("https://")) {
    Log::Error("analytics_endpoint is not an https:// address; the events stay on this device", s.options.name);
    s.options.endpoint.reset();
  }
  if (!s.options.endpoint) return;
  s.outbox = std::make_unique<AnalyticsOutbox>(OutboxFolder(), s.options.batchSize, s.options.outboxMaxBytes);
  StartUpload();
}

AnalyticsChannel::~AnalyticsChannel() {
  State& s = *state_;
  bool settle = false;
  {
    std::lock_guard lock(s.mutex);
    s.stopping = true;
    s.settleBy = std::chrono::steady_clock::now() + s.options.settleTimeout;
    s.settling = true;
    settle = s.sending.has_value();
  }
  // A POST under way goes on until it ends or its settling time is up; a job that is only waiting
  // out a backoff has nothing to finish.
  if (settle)
    s.upload.Wait();
  else
    s.upload.Cancel();
}

std::filesystem::path AnalyticsChannel::LogFile() const {
  return state_->options.dataFolder / "analytics" / (state_->options.name + ".jsonl");
}

std::filesystem::path AnalyticsChannel::OutboxFolder() const {
  return state_->options.dataFolder / "analytics" / "outbox" / state_->options.name;
}

bool AnalyticsChannel::Enabled() const { return state_->enabled; }

void AnalyticsChannel::SetEnabled(bool enabled) {
  State& s = *state_;
  {
    std::lock_guard lock(s.mutex);
    s.enabled = enabled;
    s.abandon = !enabled;
  }
  if (enabled) StartUpload();
}

void AnalyticsChannel::Record(std::string_view event, const Json& params) {
  State& s = *state_;
  if (!s.enabled) return;
  if (!params.is_object())
    Log::Warning("The params of the analytics event \"" + std::string(event) + "\" are not an object; recorded as {}",
                 s.options.name);
  const std::string line = EventLine(event, params.is_object() ? params : Json::object());
  AppendToLog(line);
  if (!s.outbox) return;
  const auto keep = [&](const std::string& kept) {
    if (Status appended = s.outbox->Append(kept); !appended && !s.outboxFailureReported) {
      s.outboxFailureReported = true;
      Log::Error("An analytics event cannot be kept for upload: " + appended.error().message, s.options.name);
    }
  };
  std::optional<std::string> dropped;
  {
    std::lock_guard lock(s.mutex);
    keep(line);
    if (const std::size_t count = s.outbox->Trim(); count > 0) {
      dropped = EventLine("analytics_events_dropped", {{"count", count}});
      keep(*dropped);
    }
  }
  StartUpload();
  if (!dropped) return;
  AppendToLog(*dropped);
  if (s.outboxFullReported) return;
  s.outboxFullReported = true;
  Log::Warning("The analytics outbox is full (" + std::to_string(s.options.outboxMaxBytes) +
                   " bytes): its oldest events are dropped, each time counted in an analytics_events_dropped event",
               s.options.name);
}

void AnalyticsChannel::AppendToLog(const std::string& line) {
  State& s = *state_;
  if (Status appended = s.logFile->Append(line); !appended && !s.logFailureReported) {
    s.logFailureReported = true;
    Log::Error("Analytics events cannot be written: " + appended.error().message, s.options.name);
  }
}

void AnalyticsChannel::StartUpload() {
  State& s = *state_;
  if (!s.outbox) return;
  {
    std::lock_guard lock(s.mutex);
    if (s.uploading || s.stopping || !s.enabled) return;
    s.uploading = true;
  }
  s.upload = JobPool::Shared().Poll([this] { return UploadStep(); });
}

// The upload job: one batch at a time, oldest first, each POST a transfer moved on a step per
// run, so that a slow server holds no worker (there are only a few, and the level loads need
// them) and the settling at exit is checked between steps. A batch leaves the outbox only when it
// was delivered or refused for good, so a crash at any point sends it again rather than lose it.
JobPoll AnalyticsChannel::UploadStep() {
  State& s = *state_;
  if (!s.sending) {
    std::unique_lock lock(s.mutex);
    if (s.stopping || !s.enabled || s.outbox->Empty()) {
      s.uploading = false;
      return JobPoll::Finished();
    }
    if (const auto now = std::chrono::steady_clock::now(); now < s.retryAt) return JobPoll::Again(s.retryAt - now);
    const std::optional<std::filesystem::path> file = s.outbox->TakeBatch();
    if (!file) {
      s.uploading = false;
      return JobPoll::Finished();
    }
    // Taken is under way: an exit from now on lets the batch settle.
    s.sending.emplace();
    lock.unlock();
    Expected<OutboxBatch> batch = ReadOutboxBatch(*file, s.options.name);
    if (!batch || batch.value().events == 0) {
      if (!batch)
        Log::Warning("An analytics batch cannot be read and is dropped: " + batch.error().message, s.options.name);
      lock.lock();
      s.sending.reset();
      s.outbox->ReleaseBatch(true);
      return JobPoll::Again({});
    }
    s.sending->transfer = std::make_unique<HttpsTransfer>(HttpsRequest{.url = *s.options.endpoint,
                                                                       .body = std::move(batch.value().body),
                                                                       .caFile = s.options.caFile,
                                                                       .connectTimeout = s.options.connectTimeout,
                                                                       .timeout = s.options.timeout});
  }

  const bool abandoned = s.abandon.load() || (s.settling.load() && std::chrono::steady_clock::now() >= s.settleBy);
  std::optional<HttpsResult> result;
  if (!abandoned) {
    result = s.sending->transfer->Step();
    if (!result) return JobPoll::Again(s.sending->transfer->NextStepIn());
  }
  bool remove = true;
  switch (abandoned ? Verdict::Abandoned : Judge(*result)) {
    case Verdict::Delivered:
      s.failures = 0;
      break;
    case Verdict::Refused:
      s.failures = 0;
      Log::Warning(
          "The analytics server refused a batch with status " + std::to_string(result->status) + "; it is dropped",
          s.options.name);
      break;
    case Verdict::Abandoned:
      remove = false;
      if (!s.abandon)
        Log::Info("An analytics upload did not finish within " + std::to_string(s.options.settleTimeout.count()) +
                      " ms of the exit; its batch goes again next run",
                  s.options.name);
      break;
    case Verdict::Retry:
      remove = false;
      if (s.failures++ == 0)
        Log::Warning("An analytics upload failed (" + Describe(*result) + "); it is retried with backoff",
                     s.options.name);
      s.retryAt = std::chrono::steady_clock::now() +
                  UploadRetryDelay(s.options.firstRetryDelay, s.options.maxRetryDelay, s.failures);
      break;
  }
  std::unique_ptr<HttpsTransfer> spent = std::move(s.sending->transfer);
  std::lock_guard lock(s.mutex);
  s.sending.reset();
  s.outbox->ReleaseBatch(remove);
  return JobPoll::Again({});
}

}  // namespace Engine
