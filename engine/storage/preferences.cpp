/*
 * Keeps typed values in a map and mirrors it in a JSON file that is rewritten whole on each real
 * change. Opening the store runs Load, which parses the text and has ReadStore check its shape and
 * fill entries_. Changes to a single key go through Change, which edits the map, calls Save and
 * undoes the edit when the save fails; DeleteAll does the same for the whole map. A non-empty
 * refusal_, set by Load when the file on disk must be kept, makes both turn back before they touch
 * anything.
 */
#include "engine/storage/preferences.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/application.h"
#include "engine/base/log.h"

namespace Engine {
namespace {

constexpr int kFormatVersion = 1;

using Json = nlohmann::json;
using Entries = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

// The pointer type escapes special characters, so the key a/b with member int is reported as
// /entries/a~1b/int.
std::string PointerTo(const std::string& entry, const std::string& member = {}) {
  auto pointer = Json::json_pointer("/entries") / entry;
  if (!member.empty()) pointer /= member;
  return pointer.to_string();
}

bool HoldsInt(const Json& value) {
  // Unsigned numbers are tested apart because reading a huge one as int64_t would wrap:
  // 18446744073709551615 would become -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    return value.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()};
  }
  return value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int>::min() &&
         value.get<int64_t>() <= std::numeric_limits<int>::max();
}

// Whole numbers pass too, so 3 is a valid float. The range check comes before ReadStore's cast to
// float, which is undefined for a value beyond the float range, such as 1e39.
bool HoldsFloat(const Json& value) {
  return value.is_number() && std::isfinite(value.get<double>()) &&
         std::abs(value.get<double>()) <= double{std::numeric_limits<float>::max()};
}

// Fills `entries` from a parsed store file. Returns what is wrong with the file (with a JSON
// pointer, never a value), or an empty text when nothing is.
std::string ReadStore(const Json& json, Entries& entries) {
  if (!json.is_object()) return "expected an object at the document root";
  const auto version = json.find("version");
  if (version == json.end() || !version->is_number_integer() || version->get<int64_t>() != kFormatVersion) {
    return "/version: expected " + std::to_string(kFormatVersion);
  }
  const auto found = json.find("entries");
  if (found == json.end() || !found->is_object()) return "/entries: expected an object";
  // Each entry is an object with one member named after its type, such as {"int": 5}, so an int
  // and a float stay distinct in the file. Entries read before a faulty one remain in the map;
  // Load clears them.
  for (const auto& [key, value] : found->items()) {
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
      return PointerTo(key, member.key()) + ": expected an int, a float or a string as named";
    }
  }
  return {};
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void Preferences::Load() {
  // A save killed before its rename leaves its temporary file, which nothing else would remove.
  if (Expected<int> removed = RemoveStaleTemporaries(file_); !removed) {
    Log::Warning(removed.error().message);
  } else if (removed.value() > 0) {
    Log::Info("removed " + std::to_string(removed.value()) + " temporary files left by interrupted saves of " +
              file_.string());
  }

  Expected<std::string> text = ReadFile(file_);
  if (!text) {
    std::error_code ignored;
    // symlink_status does not follow links, so a link whose target is gone counts as present and
    // leads to the refusal below, not to an empty store that would be saved.
    if (std::filesystem::symlink_status(file_, ignored).type() == std::filesystem::file_type::not_found) {
      return;
    }
    // Whatever the file holds may be the player's progress: reading defaults is safe, and
    // overwriting it is not, so nothing is saved over it.
    refusal_ = "the file there cannot be read";
    Log::Error("the preferences file cannot be read (" + text.error().message +
               "); preferences read as their defaults and no change is saved, so the file is kept");
    return;
  }
  std::string problem;
  try {
    problem = ReadStore(Json::parse(text.value()), entries_);
  } catch (const Json::parse_error& e) {
    // Only the position is taken from the exception, as its own message can quote text from the
    // file.
    problem = "not valid JSON (stopped at byte " + std::to_string(e.byte) + ")";
  } catch (const Json::out_of_range&) {
    // The parser names the number in its message, and values are never reported.
    problem = "a number too large for its type";
  }
  if (problem.empty()) return;

  // ReadStore may have added some entries before it met the problem, and a half-read store must
  // not pass for a whole one.
  entries_.clear();
  const std::string report = "the preferences file " + file_.string() + " is corrupt (" + problem;
  // Once the file is out of the way refusal_ stays empty, so the next change creates a new file.
  if (Expected<std::filesystem::path> aside = MoveAside(file_)) {
    Log::Error(report + "); moved it to " + aside.value().string() + " and started with empty preferences");
  } else {
    refusal_ = "the corrupt file there could not be moved aside";
    Log::Error(report + ") and cannot be moved aside (" + aside.error().message +
               "); preferences start empty and will not be saved, so the file is kept");
  }
}

Status Preferences::SetInt(std::string_view key, int value) { return Change(key, value); }

Status Preferences::SetFloat(std::string_view key, float value) {
  // The JSON library writes NaN and infinity as null, which ReadStore would reject at the next
  // start, condemning the whole file for one value.
  if (!std::isfinite(value)) {
    Error error{"cannot store a float that is not finite under \"" + std::string(key) + "\""};
    Log::Error(error.message, file_.string());
    return error;
  }
  return Change(key, value);
}

Status Preferences::SetString(std::string_view key, std::string value) { return Change(key, std::move(value)); }

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  const auto found = entries_.find(key);
  // get_if gives null when the entry holds another type, so a float stored under the key yields
  // the default and is not converted.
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

Status Preferences::DeleteAll() {
  if (!refusal_.empty()) return Refuse();
  if (entries_.empty()) return {};
  // The old entries are held until the save succeeds. A moved-from map has no specified content,
  // hence the explicit clear.
  auto previous = std::move(entries_);
  entries_.clear();
  Status saved = Save();
  if (!saved) entries_ = std::move(previous);
  return saved;
}

std::vector<std::string> Preferences::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& [key, value] : entries_) keys.push_back(key);
  return keys;
}

Status Preferences::Change(std::string_view key, std::optional<Value> value) {
  if (!refusal_.empty()) return Refuse();
  const auto found = entries_.find(key);
  std::optional<Value> previous;
  if (found != entries_.end()) previous = found->second;
  // Covers both a value set again and the removal of an absent key, where both sides are empty.
  // Variants are equal only if their types match too, so int 1 over float 1.0 is a change and is
  // saved.
  if (previous == value) return {};

  if (value) {
    entries_.insert_or_assign(std::string(key), std::move(*value));
  } else {
    // found is a real entry here: value is empty and differs from previous, so previous was filled
    // from it.
    entries_.erase(found);
  }
  Status saved = Save();
  if (!saved) {
    // Puts the map back as it was: a replaced or deleted value returns, and a key that was new is
    // taken out again.
    if (previous) {
      entries_.insert_or_assign(std::string(key), std::move(*previous));
    } else {
      entries_.erase(entries_.find(key));
    }
  }
  return saved;
}

Status Preferences::Refuse() const {
  Error error{file_.string() + ": not saved, because " + refusal_};
  Log::Error("cannot save the preferences: " + error.message);
  return error;
}

Status Preferences::Save() const {
  // The lambda gives its failures one way out, so each is logged once, below, whether it came from
  // the text or from the write.
  Status saved = [this]() -> Status {
    Json entries = Json::object();
    for (const auto& [key, value] : entries_) {
      if (const int* i = std::get_if<int>(&value)) {
        entries[key] = {{"int", *i}};
      } else if (const float* f = std::get_if<float>(&value)) {
        // The float is widened to double exactly, so 0.1f is written as 0.10000000149011612 and
        // becomes the same float when Load narrows it.
        entries[key] = {{"float", *f}};
      } else {
        entries[key] = {{"string", std::get<std::string>(value)}};
      }
    }
    const Json document = {{"version", kFormatVersion}, {"entries", std::move(entries)}};
    std::string text;
    // dump throws on invalid UTF-8. Caught here, it becomes an ordinary failed save, so Change and
    // DeleteAll still run their rollback.
    try {
      text = document.dump(2) + "\n";
    } catch (const Json::type_error&) {
      return Error{file_.string() + ": not saved, because a key or string is not valid UTF-8"};
    }
    return WriteFileAtomically(file_, text, faults_);
  }();
  if (!saved) Log::Error("cannot save the preferences: " + saved.error().message);
  return saved;
}

namespace {

// Starts empty, so the file is opened on the first DevicePreferences() call, when the data folder
// is looked up.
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
  // Assigning into the existing object keeps its address, so references held elsewhere see the
  // reopened store. A store not opened yet is left for the first use to open.
  if (auto& store = DeviceStore()) *store = Preferences(DeviceStoreFile());
}

}  // namespace Engine
