#pragma once
// The events of one analytics service that wait for upload, on disk: numbered segment files
// "<n>.jsonl" in one folder, one JSON line an event, each segment one batch of at most
// `batchSize` events. Lines go to the open segment (the highest number) as a LineFile, so a crash
// cuts at most its last line; a closed segment is never written again and goes once its batch is
// delivered or refused. A new outbox over the same folder closes every segment it finds, oldest
// first in the queue, and opens a new one after them.
//
// The outbox is bounded: Trim drops whole segments, oldest first, while it holds more than
// `maxBytes`. It spares the segment taken for upload and the open one, so it may stay over the
// bound by those two batches.
//
// Not thread-safe: the channel guards it. Only the worker reads the segment it took, so it may
// read it without the guard.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/analytics/line_file.h"
#include "engine/base/expected.h"

namespace Engine {

class AnalyticsOutbox {
 public:
  /// Lists the segments in `folder`, which need not exist yet; a folder that cannot be listed is
  /// reported and read as empty.
  AnalyticsOutbox(std::filesystem::path folder, std::size_t batchSize, std::uintmax_t maxBytes);
  AnalyticsOutbox(const AnalyticsOutbox&) = delete;
  AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

  /// Appends `line` (one JSON object, no newline) to the open segment, making the folder (0700)
  /// and the segment as needed; closes the segment when it holds a whole batch.
  [[nodiscard]] Status Append(std::string_view line);
  /// Drops the oldest closed segments but the taken one while the outbox holds more than its
  /// bound. Returns how many events they held: their lines, cut or corrupt ones included.
  std::size_t Trim();
  /// The oldest closed segment, after closing the open one when no other waits; none when empty.
  /// The segment is taken until ReleaseBatch: Trim leaves it alone.
  std::optional<std::filesystem::path> TakeBatch();
  /// Gives back the segment TakeBatch gave last; removes it when `remove` (its batch was
  /// delivered, or refused for good), or else keeps it first in the queue.
  void ReleaseBatch(bool remove);
  bool Empty() const { return closed_.empty() && openCount_ == 0; }
  /// The bytes of every segment, the open one included.
  std::uintmax_t Bytes() const { return closedBytes_ + open_->Size(); }

 private:
  struct Segment {
    uint64_t number;
    std::uintmax_t bytes;
    std::optional<std::size_t> events;  // unknown for the segments of an earlier run
  };
  std::filesystem::path SegmentFile(uint64_t number) const;
  void CloseOpenSegment();
  void Remove(std::deque<Segment>::iterator segment);

  std::filesystem::path folder_;
  std::size_t batchSize_;
  std::uintmax_t maxBytes_;
  std::deque<Segment> closed_;  // oldest first
  std::uintmax_t closedBytes_ = 0;
  std::optional<uint64_t> taken_;
  uint64_t openNumber_ = 1;
  std::optional<LineFile> open_;
  std::size_t openCount_ = 0;
};

/// What one segment uploads.
struct OutboxBatch {
  std::string body;  // {"service": service, "events": [...]}
  std::size_t events = 0;
};

/// The upload of the segment `file`. Each event goes with its "id" when it has one (lines written
/// before events had ids have none). Lines that are not events (cut by a crash, or corrupt) are
/// reported, naming the file and the line, and left out. Fails only when the file cannot be read.
[[nodiscard]] Expected<OutboxBatch> ReadOutboxBatch(const std::filesystem::path& file, std::string_view service);

}  // namespace Engine
