#pragma once
// The analytics files hold what the player did, so their folders are the owner's alone.

#include <filesystem>

#include "engine/base/expected.h"

namespace Engine {

/// Makes `folder` and each missing folder above it with mode 0700; folders that exist are left
/// as they are. Fails naming the folder it could not make.
[[nodiscard]] Status MakePrivateFolders(const std::filesystem::path& folder);

}  // namespace Engine
