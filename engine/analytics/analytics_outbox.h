#pragma once
// The events of one analytics service that wait for upload, on disk: numbered segment files
// "<n>.jsonl" in one folder, one JSON line an event, each segment one batch of at most
// `batchSize` events. Lines go to the open segment (the highest number) with O_APPEND, so a crash
// cuts at most its last line; a closed segment is never written again and goes once its batch is
// delivered or refused. A new outbox over the same folder closes every segment it finds, oldest
// first in the queue, and opens a new one after them.
//
// Not thread-safe: the channel guards it. Only the worker reads closed segments, so it may read
// them without the guard.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/expected.h"

namespace Engine {

class AnalyticsOutbox {
 public:
  /// Lists the segments in `folder`, which need not exist yet; a folder that cannot be listed is
  /// reported and read as empty.
  AnalyticsOutbox(std::filesystem::path folder, std::size_t batchSize);
  ~AnalyticsOutbox();
  AnalyticsOutbox(const AnalyticsOutbox&) = delete;
  AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

  /// Appends `line` (one JSON object, no newline) to the open segment, making the folder (0700)
  /// and the segment as needed; closes the segment when it holds a whole batch.
  [[nodiscard]] Status Append(std::string_view line);
  /// The oldest closed segment, after closing the open one when no other waits; none when empty.
  std::optional<std::filesystem::path> NextBatch();
  /// Removes the segment NextBatch gave last, whose batch was delivered or refused.
  void RemoveBatch();
  bool Empty() const { return closed_.empty() && openCount_ == 0; }

 private:
  std::filesystem::path SegmentFile(uint64_t number) const;
  void CloseOpenSegment();

  std::filesystem::path folder_;
  std::size_t batchSize_;
  std::deque<uint64_t> closed_;  // oldest first
  uint64_t open_ = 1;
  std::size_t openCount_ = 0;
  int openFd_ = -1;
};

/// What one segment uploads.
struct OutboxBatch {
  std::string body;  // {"service": service, "events": [...]}
  std::size_t events = 0;
};

/// The upload of the segment `file`. Lines that are not events (cut by a crash, or corrupt) are
/// reported, naming the file and the line, and left out. Fails only when the file cannot be read.
[[nodiscard]] Expected<OutboxBatch> ReadOutboxBatch(const std::filesystem::path& file, std::string_view service);

}  // namespace Engine
