#pragma once

#include <filesystem>
#include <utility>

#include "engine/base/write_faults.h"

namespace Engine::Testing {

/// Makes every WriteFileAtomically of `file` meet `faults` for the life of the object, whoever
/// writes it (a store's save, the save file's), and clears them when the object goes. `file` is
/// the path as its writer names it (Preferences::File(), PersistentStorage::SavePath()).
class ScopedWriteFaults {
 public:
  ScopedWriteFaults(std::filesystem::path file, const WriteFaults& faults) : file_(std::move(file)) {
    SetWriteFaults(file_, faults);
  }
  ~ScopedWriteFaults() { SetWriteFaults(file_, std::nullopt); }
  ScopedWriteFaults(const ScopedWriteFaults&) = delete;
  ScopedWriteFaults& operator=(const ScopedWriteFaults&) = delete;

 private:
  std::filesystem::path file_;
};

}  // namespace Engine::Testing
