#pragma once
// A file's fingerprint: BLAKE2b-256 (libsodium's generic hash) as 64 lower-case hex digits, to
// tell a stored file from one damaged on the device.

#include <string>
#include <string_view>

namespace Engine {

std::string Digest(std::string_view bytes);

}  // namespace Engine
