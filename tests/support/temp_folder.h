#pragma once

#include <filesystem>
#include <string_view>

namespace Engine::Testing {

/// A new, empty folder under the system's temporary folder, named `prefix-` and six random
/// characters so that test programs running side by side never share one; removed with all it
/// holds when the object goes. Throws std::system_error when the folder cannot be made, which
/// fails the test that wanted it.
class TempFolder {
 public:
  explicit TempFolder(std::string_view prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace Engine::Testing
