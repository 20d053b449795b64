#include "engine/base/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>

#include "engine/base/write_faults.h"

namespace Engine {
namespace {

std::string Reason(const std::filesystem::path& path, std::string_view what, int error) {
  return path.string() + ": " + std::string(what) + ": " + std::strerror(error);
}

// Makes a rename in `folder` durable. Some file systems cannot sync a folder and say EINVAL;
// nothing better can be done there, so that is not an error.
int SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  ::close(fd);
  return error;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// WriteFileAtomically names its temporary for `path` with this prefix and six letters or digits
// that mkostemp chooses.
std::string TemporaryPrefix(const std::filesystem::path& path) { return "." + path.filename().string() + ".tmp-"; }
constexpr std::size_t kTemporaryUniqueChars = 6;

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kTemporaryUniqueChars || !name.starts_with(prefix)) return false;
  name.remove_prefix(prefix.size());
  return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

std::string UtcTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Renames without replacing: 0, EEXIST when `to` is taken, or another errno.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system cannot rename without replacing. Checking first is racy only against
  // another process choosing the same name in the same second.
  struct stat existing;
  if (::lstat(to.c_str(), &existing) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The faults tests set, by file. `anyFaults` is true while the table holds one, so that a write
// with none set takes no lock.
struct FaultTable {
  std::atomic<bool> anyFaults{false};
  std::mutex mutex;
  std::map<std::filesystem::path, WriteFaults> byFile;
};

FaultTable& Faults() {
  static FaultTable table;
  return table;
}

WriteFaults FaultsFor(const std::filesystem::path& file) {
  FaultTable& table = Faults();
  if (!table.anyFaults.load(std::memory_order_acquire)) return {};
  const std::lock_guard lock(table.mutex);
  const auto found = table.byFile.find(file);
  return found == table.byFile.end() ? WriteFaults{} : found->second;
}

}  // namespace

void SetWriteFaults(const std::filesystem::path& file, std::optional<WriteFaults> faults) {
  FaultTable& table = Faults();
  const std::lock_guard lock(table.mutex);
  if (faults) {
    table.byFile.insert_or_assign(file, *faults);
  } else {
    table.byFile.erase(file);
  }
  table.anyFaults.store(!table.byFile.empty(), std::memory_order_release);
}

Expected<std::string> ReadFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Error{Reason(path, "cannot open", errno)};
  std::string content;
  // Grown once to the size the file has now: a large file (a font) is then not copied again at
  // each doubling, nor its fresh pages touched twice.
  struct stat info;
  if (::fstat(fd, &info) == 0 && info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return Error{Reason(path, "cannot read", error)};
    }
    if (count == 0) break;
    content.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  return content;
}

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const std::filesystem::path& keptAs) {
  const WriteFaults faults = FaultsFor(path);
  // A step the faults make fail is not made: errno is set as the system call would set it. A
  // kill point before a step kills as the step is reached; one after it, as the next is.
  const auto killIfAt = [&faults](WriteFaults::Step step, bool after) {
    if (faults.killAt && faults.killAt->step == step && faults.killAt->after == after) ::raise(SIGKILL);
  };
  std::optional<WriteFaults::Step> previous;
  const auto fault = [&](WriteFaults::Step step) {
    if (previous) killIfAt(*previous, true);
    killIfAt(step, false);
    previous = step;
    if (faults.failAt != step) return false;
    errno = faults.error;
    return true;
  };
  const std::filesystem::path folder = FolderOf(path);
  std::string temporary = (folder / (TemporaryPrefix(path) + std::string(kTemporaryUniqueChars, 'X'))).string();
  int fd = fault(WriteFaults::Step::Create) ? -1 : ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Error{Reason(path, "cannot create a temporary file", errno)};

  const auto abandon = [&](std::string_view what) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    return Error{Reason(path, what, error)};
  };

  if (faults.crashAfterBytes) {
    const std::size_t kept = std::min(*faults.crashAfterBytes, bytes.size());
    if (!WriteAll(fd, bytes.substr(0, kept))) return abandon("cannot write");
    ::close(fd);
    return Error{path.string() + ": simulated crash after " + std::to_string(kept) + " bytes"};
  }
  if (fault(WriteFaults::Step::Write) || !WriteAll(fd, bytes)) return abandon("cannot write");
  if (fault(WriteFaults::Step::Sync) || ::fsync(fd) != 0) return abandon("cannot sync");
  if (fault(WriteFaults::Step::Close)) return abandon("cannot write");
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return abandon("cannot write");
  bool kept = false;
  if (!keptAs.empty()) {
    if (fault(WriteFaults::Step::KeepPrevious)) return abandon("cannot keep the previous version");
    if (::rename(path.c_str(), keptAs.c_str()) == 0) {
      kept = true;
    } else if (errno != ENOENT) {
      return abandon("cannot keep the previous version");
    }
  }
  if (fault(WriteFaults::Step::Rename) || ::rename(temporary.c_str(), path.c_str()) != 0) {
    // The old content goes back to its place, so that a failed write leaves `path` as it was.
    const int error = errno;
    if (kept) ::rename(keptAs.c_str(), path.c_str());
    errno = error;
    return abandon("cannot replace");
  }

  if (faults.crashBeforeFolderSync) {
    return Error{path.string() + ": simulated crash before the folder sync"};
  }
  const int error = fault(WriteFaults::Step::FolderSync) ? errno : SyncFolder(folder);
  killIfAt(WriteFaults::Step::FolderSync, true);
  if (error != 0) return Error{Reason(folder, "cannot sync the folder", error)};
  return {};
}

Expected<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
  const std::string base = path.string() + ".corrupt-" + UtcTimestamp();
  for (int attempt = 1;; ++attempt) {
    const std::filesystem::path aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    const int error = RenameNoReplace(path, aside);
    if (error == EEXIST) continue;
    if (error != 0) return Error{Reason(path, "cannot move the file aside", error)};
    // Losing the new name to a power cut would only bring the corrupt file back, so a failed
    // folder sync is not worth failing for.
    SyncFolder(FolderOf(path));
    return aside;
  }
}

Expected<int> RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::filesystem::path folder = FolderOf(path);
  const std::string prefix = TemporaryPrefix(path);
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error == std::errc::no_such_file_or_directory) return 0;
  if (error) return Error{Reason(folder, "cannot list the folder", error.value())};
  int removed = 0;
  for (const std::filesystem::directory_entry& entry : entries) {
    if (!IsTemporaryName(entry.path().filename().string(), prefix)) continue;
    // Only regular files: mkostemp never makes anything else, so anything else is not ours.
    if (entry.symlink_status(error).type() != std::filesystem::file_type::regular) continue;
    if (::unlink(entry.path().c_str()) != 0) {
      if (errno == ENOENT) continue;
      return Error{Reason(entry.path(), "cannot remove a stale temporary file", errno)};
    }
    ++removed;
  }
  return removed;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace Engine
