#pragma once

#include <filesystem>
#include <string>

#include "engine/base/expected.h"
#include "engine/base/file_io.h"
#include "engine/core/component.h"
#include "game/CommonTools/SaveSystem/PersistableObject.h"

namespace Tarnwick::CommonTools::SaveSystem {

/// Owns one versioned save file, "saveFile" in the data folder: the negated version as an int,
/// then the saved object's data. A save replaces the file atomically (a temporary file written,
/// synced and renamed over it), so a crash or a full disk mid-save keeps the previous save whole.
class PersistentStorage : public Engine::Component {
 public:
  static constexpr const char* kFileName = "saveFile";

  /// Sets the path; where no file is there yet, writes one holding version 0 and no data.
  void Awake() override;

  /// Writes -`version`, then `o`'s data. On any error (reported, and returned) the old file stays.
  /// `faults` lets crash-safety tests stop the write where a crash would.
  Engine::Status Save(PersistableObject& o, int version, const Engine::WriteFaults& faults = {});
  /// Reads the whole file, then hands `o` a reader with the file's version. A missing or unreadable
  /// file, a version that is no negated int, and data cut short are reported and returned; `o`
  /// changes only when its whole record was read.
  Engine::Status Load(PersistableObject& o);

  const std::filesystem::path& SavePath() const { return _savePath; }

 private:
  std::filesystem::path _savePath;
};

}  // namespace Tarnwick::CommonTools::SaveSystem
