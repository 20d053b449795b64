#pragma once

#include <filesystem>
#include <string>

#include "engine/base/expected.h"
#include "engine/core/component.h"
#include "game/CommonTools/SaveSystem/PersistableObject.h"

namespace Tarnwick::CommonTools::SaveSystem {

/// Owns one versioned save file, "saveFile" in the data folder: the negated version as an int,
/// then the saved object's data. A save replaces the file atomically (a temporary file written,
/// synced and renamed over it), so a crash or a full disk mid-save keeps the previous save whole.
/// Beside it, "saveFile.check" holds the fingerprints of the saves the file may hold (the new
/// one and, while a save is under way, the old one too), so that a file damaged on the device is
/// reported rather than loaded; the save file's own layout is untouched.
class PersistentStorage : public Engine::Component {
 public:
  static constexpr const char* kFileName = "saveFile";
  static constexpr const char* kCheckFileName = "saveFile.check";

  /// Sets the path; where no file is there yet, writes one holding version 0 and no data.
  void Awake() override;

  /// Writes -`version`, then `o`'s data. On any error (reported, and returned) the old file stays.
  Engine::Status Save(PersistableObject& o, int version);
  /// Reads the whole file, then hands `o` a reader with the file's version. A missing or unreadable
  /// file, one whose fingerprint is not among the check file's, a version that is no negated int,
  /// and data cut short are reported and returned; `o` changes only when its whole record was
  /// read. Without a check file (deleted, or from before it) the file is loaded with a warning.
  Engine::Status Load(PersistableObject& o);

  const std::filesystem::path& SavePath() const { return savePath_; }

 private:
  /// Writes `bytes` as the save, the check file naming the old save too until it is in place.
  Engine::Status Replace(const std::string& bytes);
  std::filesystem::path CheckPath() const;

  std::filesystem::path savePath_;
};

}  // namespace Tarnwick::CommonTools::SaveSystem
