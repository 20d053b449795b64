/*
 * Holds typed preferences in a map in memory and writes the whole map as JSON after each change.
 * Load fills the map from the main file or, failing that, from the previous generation, and moves
 * corrupt files aside. CheckEntries lets a caller judge the loaded entries and repeats that
 * fallback for damaged ones. Two members carry the state between calls: source_ names the file the
 * entries stand for, and a refusal_ that is not empty blocks every save. Setters and deletions go
 * through Change or DeleteAll, which undo the change in memory when Save fails.
 */
#include "engine/storage/preferences.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/application.h"
#include "engine/base/file_io.h"
#include "engine/base/log.h"

namespace Engine {
namespace {

// A file with any other number counts as corrupt and is moved aside, so raising this without
// reading the old format loses the stored preferences.
constexpr int kFormatVersion = 1;

using Json = nlohmann::json;
using Entries = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

// Building the pointer with the library escapes special characters: entry "a/b" with member "int"
// gives /entries/a~1b/int.
std::string PointerTo(const std::string& entry, const std::string& member = {}) {
  auto pointer = Json::json_pointer("/entries") / entry;
  if (!member.empty()) pointer /= member;
  return pointer.to_string();
}

// Unsigned numbers are compared first, as unsigned: converted to int64_t, 18446744073709551615
// would become -1 and pass the range test.
bool HoldsInt(const Json& value) {
  if (value.is_number_unsigned()) {
    return value.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()};
  }
  return value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int>::min() &&
         value.get<int64_t>() <= std::numeric_limits<int>::max();
}

// Whole numbers are accepted too, so a member "float": 3 reads as 3.0. The bound comes before the
// narrowing in ReadStore, where a double such as 1e39 has no float to become.
bool HoldsFloat(const Json& value) {
  return value.is_number() && std::isfinite(value.get<double>()) &&
         std::abs(value.get<double>()) <= double{std::numeric_limits<float>::max()};
}

// Fills `entries` from a parsed store file. Returns what is wrong with the file (with a JSON
// pointer, never a value), or an empty text when nothing is.
std::string ReadStore(const Json& json, Entries& entries) {
  if (!json.is_object()) return "expected an object at the document root";
  const auto version = json.find("version");
  // The type is tested before get, which would otherwise throw a type_error that ReadGeneration
  // does not catch.
  if (version == json.end() || !version->is_number_integer() || version->get<int64_t>() != kFormatVersion) {
    return "/version: expected " + std::to_string(kFormatVersion);
  }
  const auto found = json.find("entries");
  if (found == json.end() || !found->is_object()) return "/entries: expected an object";
  for (const auto& [key, value] : found->items()) {
    // The single member's name carries the type, so an int 3 and a float 3 stay distinct in the
    // file.
    if (!value.is_object() || value.size() != 1) {
      return PointerTo(key) + ": expected an object with one member, int, float or string";
    }
    const auto member = value.begin();
    if (member.key() == "int" && HoldsInt(*member)) {
      entries.emplace(key, member->get<int>());
    } else if (member.key() == "float" && HoldsFloat(*member)) {
      entries.emplace(key, static_cast<float>(member->get<double>()));
    } else if (member.key() == "string" && member->is_string()) {
      entries.emplace(key, member->get<std::string>());
    } else {
      // One bad entry rejects the whole file. Entries read before it are already in the map, and
      // ReadGeneration clears them.
      return PointerTo(key, member.key()) + ": expected an int, a float or a string as named";
    }
  }
  return {};
}

// What one generation's file holds.
struct Generation {
  // Load acts on each state differently: Missing moves on to the next file, Unreadable stops and
  // blocks saving, Corrupt is moved aside before moving on, and Read is used.
  enum class State { Missing, Unreadable, Corrupt, Read };
  State state = State::Missing;
  Entries entries;
  // Unreadable: the system's reason; Corrupt: what is wrong, with a JSON pointer, never a value.
  std::string problem;
};

Generation ReadGeneration(const std::filesystem::path& file) {
  Generation generation;
  Expected<std::string> text = ReadFile(file);
  if (!text) {
    std::error_code ignored;
    // Only a file that is certainly absent stays Missing. The link itself is examined, so a
    // dangling symbolic link counts as present, and so does a path whose status cannot be
    // determined.
    if (std::filesystem::symlink_status(file, ignored).type() != std::filesystem::file_type::not_found) {
      generation.state = Generation::State::Unreadable;
      generation.problem = text.error().message;
    }
    return generation;
  }
  try {
    generation.problem = ReadStore(Json::parse(text.value()), generation.entries);
  } catch (const Json::parse_error& e) {
    generation.problem = "not valid JSON (stopped at byte " + std::to_string(e.byte) + ")";
  } catch (const Json::out_of_range&) {
    // The parser names the number in its message, and values are never reported.
    generation.problem = "a number too large for its type";
  }
  if (generation.problem.empty()) {
    generation.state = Generation::State::Read;
  } else {
    generation.state = Generation::State::Corrupt;
    generation.entries.clear();
  }
  return generation;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

// The suffix is added to the whole name, so preferences.json gives preferences.json.previous.
std::filesystem::path Preferences::PreviousFile() const { return file_.string() + ".previous"; }

void Preferences::Load() {
  // A save killed before its rename leaves its temporary file, which nothing else would remove.
  if (Expected<int> removed = RemoveStaleTemporaries(file_); !removed) {
    Log::Warning(removed.error().message);
  } else if (removed.value() > 0) {
    Log::Info("removed " + std::to_string(removed.value()) + " temporary files left by interrupted saves of " +
              file_.string());
  }

  // What was wrong on the way to a generation that reads, reported once at the end.
  std::string report;
  // Newest first: the previous generation is looked at only when the main file is missing or was
  // corrupt and has been moved aside.
  for (const std::filesystem::path& candidate : {file_, PreviousFile()}) {
    Generation generation = ReadGeneration(candidate);
    if (generation.state == Generation::State::Missing) continue;
    if (generation.state == Generation::State::Unreadable) {
      // Whatever the file holds may be the player's progress: reading defaults is safe, and
      // overwriting it is not, so nothing is saved over it.
      refusal_ = candidate == file_ ? "the file there cannot be read"
                                    : "its previous generation " + candidate.string() + " cannot be read";
      // This applies to the previous generation as well, even when the main file is merely
      // missing. The map and source_ stay empty, so CheckEntries has nothing to do later. The text
      // in refusal_ completes the sentence that Refuse builds.
      Log::Error((report.empty() ? "" : report + "; ") + "the preferences file cannot be read (" + generation.problem +
                 "); preferences read as their defaults and no change is saved, so the file is kept");
      return;
    }
    if (generation.state == Generation::State::Corrupt) {
      report += "the preferences file " + candidate.string() + " is corrupt (" + generation.problem;
      // Moving the file keeps it for inspection and frees its name for the next save. If that
      // fails, saving is blocked, as a save would replace it.
      Expected<std::filesystem::path> aside = MoveAside(candidate);
      if (!aside) {
        refusal_ = "the corrupt file there could not be moved aside";
        Log::Error(report + ") and cannot be moved aside (" + aside.error().message +
                   "); preferences start empty and will not be saved, so the file is kept");
        return;
      }
      report += "); moved it to " + aside.value().string();
      continue;
    }
    // source_ is set only here during loading, so an empty one afterwards means that no file could
    // be used.
    entries_ = std::move(generation.entries);
    source_ = candidate;
    break;
  }
  if (!report.empty()) {
    Log::Error(report + (source_.empty() ? " and started with empty preferences"
                                         : " and read the previous generation " + source_.string()));
  } else if (!source_.empty() && source_ != file_) {
    Log::Info("the preferences file " + file_.string() + " is missing; read the previous generation " +
              source_.string() + ", which an interrupted save leaves");
  }
}

// Calls `check` on the loaded entries and returns without touching anything when all pass.
// Otherwise the damaged file is moved aside, and the map becomes either the whole previous
// generation or the entries that pass. The check may run more than once on an entry, so it must
// give the same answer each time.
void Preferences::CheckEntries(const EntryCheck& check) {
  if (!refusal_.empty() || source_.empty()) return;
  const auto fails = [&check](const auto& entry) { return !check(entry.first, entry.second); };
  const auto failed = std::count_if(entries_.begin(), entries_.end(), fails);
  if (failed == 0) return;

  std::string report = "the preferences file " + source_.string() + " is damaged (" + std::to_string(failed) +
                       " of its " + std::to_string(entries_.size()) + " entries fail their check)";
  const auto moveAside = [&report](const std::filesystem::path& file) {
    Expected<std::filesystem::path> aside = MoveAside(file);
    if (aside) report += "; moved it to " + aside.value().string();
    return aside;
  };
  // The file must be out of the way before anything is saved. If it cannot be moved, the passing
  // entries stay readable in memory while refusal_ protects the file.
  if (Expected<std::filesystem::path> aside = moveAside(source_); !aside) {
    std::erase_if(entries_, fails);
    refusal_ = "the damaged file there could not be moved aside";
    Log::Error(report + " and cannot be moved aside (" + aside.error().message +
               "); the entries that pass are read and no change is saved, so the file is kept");
    return;
  }
  // Entries that already came from the previous generation have no older one to fall back to.
  if (source_ == file_) {
    Generation previous = ReadGeneration(PreviousFile());
    // The previous generation is taken only whole. With 1 of 10 entries failing, a clean previous
    // file replaces all 10; if that file fails too, the 9 good ones are kept. Nothing is saved on
    // this path, so the main file stays absent until the next change, and a restart before then
    // reads the previous generation again.
    if (previous.state == Generation::State::Read &&
        std::none_of(previous.entries.begin(), previous.entries.end(), fails)) {
      entries_ = std::move(previous.entries);
      source_ = PreviousFile();
      Log::Error(report + " and read the previous generation " + source_.string());
      return;
    }
    // A missing previous file needs no move, and an unreadable one is left where it is.
    if (previous.state == Generation::State::Read || previous.state == Generation::State::Corrupt) {
      report += "; the previous generation " + PreviousFile().string() + " is damaged too";
      moveAside(PreviousFile());
    }
  }
  // Also reached when the entries came from the previous generation, so it works on whatever the
  // map holds now.
  std::erase_if(entries_, fails);
  // The file they came from is gone: saved now, they outlive the run.
  source_ = file_;
  Log::Error(report + " and kept the " + std::to_string(entries_.size()) + " entries that pass");
  (void)Save();
}

Status Preferences::SetInt(std::string_view key, int value) { return Change(key, value); }

// JSON has no notation for infinity or NaN. The library would write null, and ReadStore would then
// reject the entire file at the next start.
Status Preferences::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Error error{"cannot store a float that is not finite under \"" + std::string(key) + "\""};
    Log::Error(error.message, file_.string());
    return error;
  }
  return Change(key, value);
}

Status Preferences::SetString(std::string_view key, std::string value) { return Change(key, std::move(value)); }

// The type must match exactly: a key stored as a float gives the default here, with no conversion.
int Preferences::GetInt(std::string_view key, int defaultValue) const {
  const auto found = entries_.find(key);
  const int* value = found != entries_.end() ? std::get_if<int>(&found->second) : nullptr;
  return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  const auto found = entries_.find(key);
  const float* value = found != entries_.end() ? std::get_if<float>(&found->second) : nullptr;
  return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto found = entries_.find(key);
  const std::string* value = found != entries_.end() ? std::get_if<std::string>(&found->second) : nullptr;
  return value ? *value : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const { return entries_.contains(key); }

Status Preferences::DeleteKey(std::string_view key) { return Change(key, std::nullopt); }

// The refusal is tested first, so a blocked store reports an error even when it has nothing to
// delete.
Status Preferences::DeleteAll() {
  if (!refusal_.empty()) return Refuse();
  if (entries_.empty()) return {};
  auto previous = std::move(entries_);
  // A moved-from map is valid but its content is unspecified, so it is cleared before Save writes
  // it.
  entries_.clear();
  Status saved = Save();
  if (!saved) entries_ = std::move(previous);
  return saved;
}

// The names come in the map's sorted order, not in the order they were stored.
std::vector<std::string> Preferences::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& [key, value] : entries_) keys.push_back(key);
  return keys;
}

// The one path for setting and deleting a single key, where an empty `value` means delete. The map
// is changed first because Save writes the map, and it is put back when the save fails, so memory
// does not run ahead of the file.
Status Preferences::Change(std::string_view key, std::optional<Value> value) {
  if (!refusal_.empty()) return Refuse();
  const auto found = entries_.find(key);
  std::optional<Value> previous;
  if (found != entries_.end()) previous = found->second;
  // Equality covers the type as well, so replacing int 1 with float 1 is a change. Deleting an
  // absent key compares empty with empty and ends here, which guarantees that `found` is valid for
  // the erase below.
  if (previous == value) return {};

  if (value) {
    entries_.insert_or_assign(std::string(key), std::move(*value));
  } else {
    entries_.erase(found);
  }
  Status saved = Save();
  if (!saved) {
    if (previous) {
      entries_.insert_or_assign(std::string(key), std::move(*previous));
    } else {
      entries_.erase(entries_.find(key));
    }
  }
  return saved;
}

// Counts as a failed save, just like a write that goes wrong.
Status Preferences::Refuse() {
  ++failedSaves_;
  Error error{file_.string() + ": not saved, because " + refusal_};
  Log::Error("cannot save the preferences: " + error.message);
  return error;
}

// The inner function gathers each way of failing into one result, so counting and logging happen
// in one place.
Status Preferences::Save() {
  Status saved = [this]() -> Status {
    Json entries = Json::object();
    for (const auto& [key, value] : entries_) {
      if (const int* i = std::get_if<int>(&value)) {
        entries[key] = {{"int", *i}};
      } else if (const float* f = std::get_if<float>(&value)) {
        // The float is widened to a double and written with enough digits to come back unchanged:
        // 0.1f is written as 0.10000000149011612 and narrows to the same float.
        entries[key] = {{"float", *f}};
      } else {
        entries[key] = {{"string", std::get<std::string>(value)}};
      }
    }
    const Json document = {{"version", kFormatVersion}, {"entries", std::move(entries)}};
    std::string text;
    // dump throws on invalid UTF-8. This happens before the file is written, so what is on disk
    // stays as it was, and Change then takes the offending entry out again.
    try {
      text = document.dump(2) + "\n";
    } catch (const Json::type_error&) {
      return Error{file_.string() + ": not saved, because a key or string is not valid UTF-8"};
    }
    return WriteFileAtomically(file_, text, PreviousFile());
  }();
  if (saved) {
    // The map now matches the main file, even if it was loaded from the previous generation, so a
    // later CheckEntries judges the right file.
    source_ = file_;
  } else {
    ++failedSaves_;
    Log::Error("cannot save the preferences: " + saved.error().message);
  }
  return saved;
}

namespace {

// The optional lets the store be created at its first use, when the data folder is asked for, and
// not with the static itself.
std::optional<Preferences>& DeviceStore() {
  static std::optional<Preferences> store;
  return store;
}

std::filesystem::path DeviceStoreFile() { return Application::DataFolder() / "preferences.json"; }

}  // namespace

Preferences& DevicePreferences() {
  auto& store = DeviceStore();
  if (!store) store.emplace(DeviceStoreFile());
  return *store;
}

void ResetDevicePreferencesForTests() {
  // Assigns into the existing object, so references handed out earlier, such as the one
  // SecurePreferences holds, stay valid. A store not yet created is left alone and loads at its
  // first use.
  if (auto& store = DeviceStore()) *store = Preferences(DeviceStoreFile());
}

}  // namespace Engine
