/*
 * Queues analytics events on disk and turns a queued segment into an upload body. Append fills the
 * open segment, which moves to the back of closed_ once full; TakeBatch hands out the front one,
 * ReadOutboxBatch makes JSON of that file, and ReleaseBatch deletes it or leaves it for another
 * try. closedBytes_ has to change with every push to or erase from closed_, since Trim's loop
 * rests on it.
 */
#include "engine/analytics/analytics_outbox.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/base/file_io.h"
#include "engine/base/log.h"

namespace Engine {
namespace {

constexpr std::string_view kSegmentExtension = ".jsonl";

// The number of a segment file's name, or none for any other file.
std::optional<uint64_t> SegmentNumber(const std::string& name) {
  if (!name.ends_with(kSegmentExtension)) return std::nullopt;
  const char* first = name.data();
  const char* last = name.data() + name.size() - kSegmentExtension.size();
  uint64_t number = 0;
  const auto [end, error] = std::from_chars(first, last, number);
  // The whole stem has to be digits: "12.jsonl" gives 12, while "12a.jsonl" stops at the "a", and
  // ".jsonl" or a number beyond 64 bits fails.
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return number;
}

// An "id" is optional: lines written before events had ids are events all the same.
bool IsEvent(const nlohmann::json& line) {
  return line.is_object() && line.contains("time") && line["time"].is_string() && line.contains("event") &&
         line["event"].is_string() && line.contains("params") && line["params"].is_object() &&
         (!line.contains("id") || line["id"].is_string());
}

// The lines of a segment of an earlier run, which is all that is known of its events.
std::size_t CountLines(const std::filesystem::path& file) {
  Expected<std::string> content = ReadFile(file);
  if (!content) return 0;
  std::size_t lines = 0;
  std::string_view rest = content.value();
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    // Empty lines do not count, as ReadOutboxBatch skips them too, but a last line without a
    // newline does: "a\n\nb" gives 2.
    if (end != 0) ++lines;
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return lines;
}

}  // namespace

AnalyticsOutbox::AnalyticsOutbox(std::filesystem::path folder, std::size_t batchSize, std::uintmax_t maxBytes)
    : folder_(std::move(folder)), batchSize_(std::max<std::size_t>(batchSize, 1)), maxBytes_(maxBytes) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder_, error);
  // A missing folder is the normal first start, so it is not reported.
  if (error && error != std::errc::no_such_file_or_directory)
    Log::Warning("The analytics outbox cannot be listed: " + error.message(), folder_.string());
  if (!error)
    for (const std::filesystem::directory_entry& entry : entries)
      if (auto number = SegmentNumber(entry.path().filename().string())) {
        std::error_code unsized;
        const std::uintmax_t bytes = entry.file_size(unsized);
        // A segment whose size cannot be read still queues for upload; it just weighs nothing
        // against the bound.
        closed_.push_back({*number, unsized ? 0 : bytes, std::nullopt});
      }
  // Directory order is unspecified, and sorting by number puts 10 after 9, which sorting by name
  // would not.
  std::sort(closed_.begin(), closed_.end(), [](const Segment& a, const Segment& b) { return a.number < b.number; });
  for (const Segment& segment : closed_) closedBytes_ += segment.bytes;
  // One past the highest number found, so segments 3 and 7 give 8 and no earlier run's file is
  // appended to.
  if (!closed_.empty()) openNumber_ = closed_.back().number + 1;
  open_.emplace(SegmentFile(openNumber_));
}

std::filesystem::path AnalyticsOutbox::SegmentFile(uint64_t number) const {
  return folder_ / (std::to_string(number) + std::string(kSegmentExtension));
}

Status AnalyticsOutbox::Append(std::string_view line) {
  if (Status appended = open_->Append(line); !appended) return appended;
  if (++openCount_ >= batchSize_) CloseOpenSegment();
  return {};
}

void AnalyticsOutbox::CloseOpenSegment() {
  // The size has to be read before emplace below destroys this LineFile, which also closes its
  // descriptor.
  closed_.push_back({openNumber_, open_->Size(), openCount_});
  closedBytes_ += open_->Size();
  ++openNumber_;
  open_.emplace(SegmentFile(openNumber_));
  openCount_ = 0;
}

void AnalyticsOutbox::Remove(std::deque<Segment>::iterator segment) {
  const std::filesystem::path file = SegmentFile(segment->number);
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
    // Saved first, as building the message may change errno.
    const int error = errno;
    Log::Warning(std::string("An analytics batch cannot be removed: ") + std::strerror(error), file.string());
  }
  // The entry goes even when the unlink failed, so that Trim's loop always ends; a file left
  // behind is queued again by the next outbox over this folder.
  closedBytes_ -= segment->bytes;
  closed_.erase(segment);
}

std::size_t AnalyticsOutbox::Trim() {
  std::size_t dropped = 0;
  while (Bytes() > maxBytes_) {
    auto oldest = closed_.begin();
    // At most one segment is taken, so one step past it is enough; an empty taken_ equals no
    // number.
    if (oldest != closed_.end() && oldest->number == taken_) ++oldest;
    if (oldest == closed_.end()) break;
    // Counted before Remove, since the count may have to be read from the file.
    dropped += oldest->events ? *oldest->events : CountLines(SegmentFile(oldest->number));
    Remove(oldest);
  }
  return dropped;
}

std::optional<std::filesystem::path> AnalyticsOutbox::TakeBatch() {
  // A part-filled segment goes only when no closed one waits: with a batch size of 20 and 3 events
  // recorded, those 3 become a batch.
  if (closed_.empty() && openCount_ > 0) CloseOpenSegment();
  if (closed_.empty()) return std::nullopt;
  // Kept as a number, because a push to the deque while the batch is out would invalidate an
  // iterator.
  taken_ = closed_.front().number;
  return SegmentFile(*taken_);
}

void AnalyticsOutbox::ReleaseBatch(bool remove) {
  if (!taken_) return;
  const auto segment =
      std::find_if(closed_.begin(), closed_.end(), [&](const Segment& s) { return s.number == *taken_; });
  taken_.reset();
  if (remove && segment != closed_.end()) Remove(segment);
}

Expected<OutboxBatch> ReadOutboxBatch(const std::filesystem::path& file, std::string_view service) {
  Expected<std::string> content = ReadFile(file);
  if (!content) return content.error();
  OutboxBatch batch;
  batch.body = "{\"service\":" + nlohmann::json(service).dump() + ",\"events\":[";
  std::string_view rest = content.value();
  // Counts empty lines as well, so that the number in the warning matches the file.
  for (int number = 1; !rest.empty(); ++number) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (line.empty()) continue;
    // With exceptions off, a line that does not parse gives a discarded value, which IsEvent turns
    // down as no object.
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (!IsEvent(event)) {
      Log::Warning(
          "Line " + std::to_string(number) + " of the analytics outbox is not an event (cut or corrupt); skipped",
          file.string());
      continue;
    }
    if (batch.events++ > 0) batch.body += ',';
    // Written anew rather than copied: a line the parser took may still carry bytes after its
    // object (a NUL ends the parse), which would make the batch no JSON.
    batch.body += event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  // A segment without one valid event still gives valid JSON, with an empty array and an event
  // count of 0.
  batch.body += "]}";
  return batch;
}

}  // namespace Engine
