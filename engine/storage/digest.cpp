/*
 * Hashes bytes with libsodium and returns the hash as hex text.
 */
#include "engine/storage/digest.h"

#include <sodium.h>

#include <array>

namespace Engine {

std::string Digest(std::string_view bytes) {
  std::array<unsigned char, crypto_generichash_BYTES> hash{};
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                     nullptr, 0);
  std::string hex(hash.size() * 2, '0');
  // The extra byte is sodium's terminating NUL, which lands on the string's own terminator.
  sodium_bin2hex(hex.data(), hex.size() + 1, hash.data(), hash.size());
  return hex;
}

}  // namespace Engine
