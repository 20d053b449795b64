/*
 * Keeps one save file and the check file beside it in step, so that a load can tell a whole save
 * from a damaged one. Saving builds the record in memory, the negated version first and then the
 * object's own bytes, and Replace puts it on disk in ordered writes. Loading goes the other way:
 * read, compare the fingerprint, decode the version, hand the rest to the object. Awake has to run
 * first, since it sets the path the others use.
 */
#include "game/CommonTools/SaveSystem/PersistentStorage.h"

#include <cstdint>
#include <limits>

#include "engine/base/application.h"
#include "engine/base/file_io.h"
#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/storage/digest.h"

namespace Tarnwick::CommonTools::SaveSystem {
namespace {

Engine::Status Reported(const Engine::Status& status, const Engine::Component& by) {
  if (!status) Engine::Log::Error(status.error().message, by.GetEntity().GetName());
  return status;
}

}  // namespace

void PersistentStorage::Awake() {
  savePath_ = Engine::Application::DataFolder() / kFileName;
  std::error_code error;
  // A failed existence check counts as a file being there: writing the empty save then could
  // replace progress that merely could not be seen.
  if (std::filesystem::exists(savePath_, error) || error) return;
  std::string empty;
  GameDataWriter(empty).Write(0);
  Reported(Replace(empty), *this);
}

std::filesystem::path PersistentStorage::CheckPath() const { return savePath_.parent_path() / kCheckFileName; }

// The order of the three writes matters. Stopped after the first, the old save still matches the
// check file's second line; stopped after the second, the new save matches its first line. The
// last write drops the old fingerprint, so from then on only the new bytes pass.
Engine::Status PersistentStorage::Replace(const std::string& bytes) {
  const std::string fingerprint = Engine::Digest(bytes);
  // While the save is replaced the file holds the old save or the new one: both are good.
  std::string both = fingerprint + "\n";
  if (Engine::Expected<std::string> old = Engine::ReadFile(savePath_)) both += Engine::Digest(old.value()) + "\n";
  if (Engine::Status checked = Engine::WriteFileAtomically(CheckPath(), both); !checked) return checked;
  if (Engine::Status saved = Engine::WriteFileAtomically(savePath_, bytes); !saved) return saved;
  return Engine::WriteFileAtomically(CheckPath(), fingerprint + "\n");
}

Engine::Status PersistentStorage::Save(PersistableObject& o, int version) {
  // The lowest int has no negation; its file could never be read back as the version saved.
  if (version == std::numeric_limits<int>::min())
    return Reported(Engine::Error{savePath_.string() + ": the version " + std::to_string(version) +
                                  " cannot be stored (its negation is not an int)"},
                    *this);
  std::string bytes;
  GameDataWriter writer(bytes);
  writer.Write(-version);
  o.Save(writer);
  return Reported(Replace(bytes), *this);
}

Engine::Status PersistentStorage::Load(PersistableObject& o) {
  Engine::Expected<std::string> bytes = Engine::ReadFile(savePath_);
  if (!bytes) return Reported(bytes.error(), *this);
  if (Engine::Expected<std::string> check = Engine::ReadFile(CheckPath()); !check) {
    Engine::Log::Warning(savePath_.string() + ": no fingerprint to check the save against (" + check.error().message +
                             "); loaded as it is",
                         GetEntity().GetName());
  } else if (check.value().find(Engine::Digest(bytes.value()) + "\n") == std::string::npos) {
    return Reported(Engine::Error{savePath_.string() + ": the save does not match its fingerprint in " +
                                  CheckPath().filename().string() + ": it was damaged on the device"},
                    *this);
  }
  try {
    GameDataReader header(bytes.value(), 0);
    // Widened before negating: a stored -3 gives version 3, but a stored -2147483648 gives
    // 2147483648, which an int cannot hold and the next check refuses.
    const int64_t version = -static_cast<int64_t>(header.ReadInt());
    if (version > std::numeric_limits<int>::max())
      return Reported(Engine::Error{savePath_.string() + ": the version field holds no negated version"}, *this);
    // Skipping 4 bytes stays in range, because ReadInt above has already thrown when fewer were
    // there.
    GameDataReader reader(std::string_view(bytes.value()).substr(4), static_cast<int>(version));
    o.Load(reader);
  } catch (const EndOfStreamError& cut) {
    return Reported(Engine::Error{savePath_.string() + ": " + cut.what()}, *this);
  }
  return {};
}

ENGINE_REFLECT(Tarnwick::CommonTools::SaveSystem::PersistentStorage, Engine::Component) {}

}  // namespace Tarnwick::CommonTools::SaveSystem
