/*
 * Queues analytics lines on disk as numbered segment files. Append fills the open segment and
 * closes it at batchSize lines; the worker then loops over NextBatch, ReadOutboxBatch and
 * RemoveBatch, oldest segment first. The queue lives in the folder itself, so the constructor
 * rebuilds it from the file names alone. A segment number moves one way, from open_ to closed_ to
 * removed, and is not appended to once it is closed.
 */
#include "engine/analytics/analytics_outbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/analytics/private_folders.h"
#include "engine/base/file_io.h"
#include "engine/base/log.h"

namespace Engine {
namespace {

constexpr std::string_view kSegmentExtension = ".jsonl";

// The number of a segment file's name, or none for any other file.
std::optional<uint64_t> SegmentNumber(const std::string& name) {
  // The whole stem must be digits: "12.jsonl" gives 12, while "12a.jsonl" stops before `last` and
  // ".jsonl" has nothing to parse, so both are passed over.
  if (!name.ends_with(kSegmentExtension)) return std::nullopt;
  const char* first = name.data();
  const char* last = name.data() + name.size() - kSegmentExtension.size();
  uint64_t number = 0;
  const auto [end, error] = std::from_chars(first, last, number);
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return number;
}

// The contains checks must come before the lookups, because operator[] on a const json object is
// undefined for a key that is absent.
bool IsEvent(const nlohmann::json& line) {
  return line.is_object() && line.contains("time") && line["time"].is_string() && line.contains("event") &&
         line["event"].is_string() && line.contains("params") && line["params"].is_object();
}

}  // namespace

AnalyticsOutbox::AnalyticsOutbox(std::filesystem::path folder, std::size_t batchSize)
    : folder_(std::move(folder)), batchSize_(std::max<std::size_t>(batchSize, 1)) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder_, error);
  // A folder that does not exist yet is the normal first start, so it is not reported; Append
  // makes it later.
  if (error && error != std::errc::no_such_file_or_directory)
    Log::Warning("The analytics outbox cannot be listed: " + error.message(), folder_.string());
  std::vector<uint64_t> found;
  if (!error)
    for (const std::filesystem::directory_entry& entry : entries)
      if (auto number = SegmentNumber(entry.path().filename().string())) found.push_back(*number);
  // Directory order is unspecified, so sorting is what makes the queue oldest first. Segments 7
  // and 3 give closed_ = {3, 7} and open_ = 8, so new lines cannot land in an old file.
  std::sort(found.begin(), found.end());
  closed_.assign(found.begin(), found.end());
  if (!found.empty()) open_ = found.back() + 1;
}

AnalyticsOutbox::~AnalyticsOutbox() {
  // Only the descriptor goes; a partly filled segment stays on disk and the next outbox over this
  // folder queues it.
  if (openFd_ >= 0) ::close(openFd_);
}

std::filesystem::path AnalyticsOutbox::SegmentFile(uint64_t number) const {
  return folder_ / (std::to_string(number) + std::string(kSegmentExtension));
}

Status AnalyticsOutbox::Append(std::string_view line) {
  // The file is opened at the first line after a close, so an idle outbox leaves no empty segment
  // behind.
  if (openFd_ < 0) {
    if (Status made = MakePrivateFolders(folder_); !made) return made;
    const std::filesystem::path file = SegmentFile(open_);
    openFd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (openFd_ < 0) {
      // errno is saved first, since building the message may change it. open_ is unchanged, so the
      // next Append tries the same segment again.
      const int error = errno;
      return Error{file.string() + ": cannot open: " + std::strerror(error)};
    }
  }
  std::string text(line);
  text += '\n';
  if (!WriteAll(openFd_, text)) {
    const int error = errno;
    // A later line starts a segment of its own rather than follow a half-written one.
    CloseOpenSegment();
    // CloseOpenSegment has already moved open_ on, so the segment that failed is open_ - 1.
    return Error{SegmentFile(open_ - 1).string() + ": cannot write: " + std::strerror(error)};
  }
  if (++openCount_ >= batchSize_) CloseOpenSegment();
  return {};
}

void AnalyticsOutbox::CloseOpenSegment() {
  if (openFd_ >= 0) ::close(openFd_);
  openFd_ = -1;
  closed_.push_back(open_);
  ++open_;
  openCount_ = 0;
}

std::optional<std::filesystem::path> AnalyticsOutbox::NextBatch() {
  // The partial segment is closed only when nothing else waits, which lets it keep filling while
  // older batches upload. Until RemoveBatch is called, repeated calls return the same file.
  if (closed_.empty() && openCount_ > 0) CloseOpenSegment();
  if (closed_.empty()) return std::nullopt;
  return SegmentFile(closed_.front());
}

void AnalyticsOutbox::RemoveBatch() {
  // Append adds to the back of closed_ only, so the front is still the segment NextBatch returned.
  // It leaves the queue even when unlink fails, so this outbox does not offer it twice.
  if (closed_.empty()) return;
  const std::filesystem::path file = SegmentFile(closed_.front());
  closed_.pop_front();
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
    const int error = errno;
    Log::Warning(std::string("A delivered analytics batch cannot be removed: ") + std::strerror(error), file.string());
  }
}

Expected<OutboxBatch> ReadOutboxBatch(const std::filesystem::path& file, std::string_view service) {
  Expected<std::string> content = ReadFile(file);
  if (!content) return content.error();
  OutboxBatch batch;
  batch.body = "{\"service\":" + nlohmann::json(service).dump() + ",\"events\":[";
  std::string_view rest = content.value();
  // `number` counts empty lines too, so the warning gives the line's real place in the file. A
  // last line without a newline is still read, because npos takes all that remains.
  for (int number = 1; !rest.empty(); ++number) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (line.empty()) continue;
    // With exceptions off, a bad line parses to a discarded value, which IsEvent refuses because
    // it is not an object.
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
  batch.body += "]}";
  return batch;
}

}  // namespace Engine
