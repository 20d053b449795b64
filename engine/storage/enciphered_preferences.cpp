/*
 * Keeps a game's values in a Preferences store under hashed names and sealed texts. Init only
 * starts a Derivation on the worker pool. The first use after it goes through KeyReady, which
 * waits for the job, copies the two keys and checks the sealed entries. From then on a write
 * passes through StoredName and Seal into the store, and a read through StoredName, Open and
 * Unseal back out. The key members are mutable because const getters may be the first use.
 */
#include "engine/storage/enciphered_preferences.h"

#include <sodium.h>

#include <cstdint>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/game_config.h"
#include "engine/base/job_pool.h"
#include "engine/base/log.h"
#include "engine/storage/preferences.h"

namespace Engine {
namespace {

// The key arrays are passed to libsodium as bare pointers, so nothing at the calls would notice a
// length other than kKeyBytes.
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == 32);
static_assert(crypto_generichash_KEYBYTES == 32);
static_assert(crypto_kdf_KEYBYTES == 32);

// Changing any of these makes every stored value unreadable.
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "Stillrun";
// Two different subkey numbers give two independent keys from one master key, so the key that
// hashes names never seals a value.
constexpr std::uint64_t kNameKeyId = 1;
constexpr std::uint64_t kValueKeyId = 2;
// Marks the entries that belong to this store, since the Preferences below may hold plain ones
// too. CheckEntries judges only names that start with it.
constexpr std::string_view kNamePrefix = "e:";
// The tag is the first byte of the sealed plain text, so a value's type is protected together with
// its content.
constexpr char kIntTag = 'i';
constexpr char kStringTag = 's';

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// The encoded length counts a closing NUL: 32 bytes without padding need 43 characters, so the
// buffer is 44 long and one is dropped.
std::string ToBase64(const unsigned char* bytes, std::size_t size, int variant) {
  std::string text(sodium_base64_encoded_len(size, variant), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes, size, variant);
  text.pop_back();  // the terminating NUL that sodium writes
  return text;
}

// Accepts a text only when the whole of it is base64. The decoder can stop early at a foreign
// character and still report success, so the end pointer is compared as well.
std::optional<std::vector<unsigned char>> FromBase64(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // The decoded bytes are fewer than the characters, so the text's length is a sufficient
  // capacity; the vector shrinks to the real size afterwards.
  std::vector<unsigned char> bytes(text.size());
  std::size_t size = 0;
  const char* end = nullptr;
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &size, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  bytes.resize(size);
  return bytes;
}

// Ints are sealed as four little-endian bytes, so every int has the same sealed length.
std::string EncodeInt(int value) {
  // Going through the unsigned type keeps the shifts well defined for negative values. For example
  // 258 becomes the bytes 02 01 00 00, and -2 becomes fe ff ff ff.
  const auto bits = static_cast<std::uint32_t>(value);
  return {char(bits & 0xff), char((bits >> 8) & 0xff), char((bits >> 16) & 0xff), char((bits >> 24) & 0xff)};
}

// Needs at least four bytes, which GetInt checks first. It starts at the highest byte: 02 01 00 00
// gives 0, 0, 1 and then 1 * 256 + 2 = 258. The cast to unsigned char stops bytes from 0x80 up
// from being sign-extended.
int DecodeInt(std::string_view bytes) {
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
  return static_cast<int>(bits);
}

}  // namespace

// One derivation of the two keys, run by a job of the worker pool. The job touches nothing but
// this; what it wrote is read once the job is done.
struct EncipheredPreferences::Derivation {
  std::string password;  // the job's copy, wiped as soon as it is used
  // Argon2id takes a salt of exactly crypto_pwhash_SALTBYTES; hashing lets the salt text be of
  // any length.
  std::array<unsigned char, crypto_pwhash_SALTBYTES> salt{};
  std::array<unsigned char, kKeyBytes> nameKey{};
  std::array<unsigned char, kKeyBytes> valueKey{};
  bool derived = false;
  Job job;  // last: it goes first, so that the job never outlives what it writes

  // The job starts last, once the password and salt it reads are in place. It holds a bare `this`,
  // so the object must stay at one address; that is why copying is deleted and the owner keeps it
  // in a unique_ptr.
  Derivation(std::string_view passwordText, std::string_view saltText) : password(passwordText) {
    crypto_generichash(salt.data(), salt.size(), Bytes(saltText), saltText.size(), nullptr, 0);
    job = JobPool::Shared().Run([this] { Derive(); });
  }
  ~Derivation() {
    job.Cancel();  // before the wipe: a run under way still writes here
    // Derive wipes the password itself, but it may not have run by the time the object goes.
    sodium_memzero(password.data(), password.size());
    sodium_memzero(nameKey.data(), nameKey.size());
    sodium_memzero(valueKey.data(), valueKey.size());
  }
  Derivation(const Derivation&) = delete;
  Derivation& operator=(const Derivation&) = delete;

  // Stretches the password into a master key and splits that into the two keys. Both the password
  // and the master key are wiped on failure too. `derived` carries the outcome to KeyReady, which
  // reads it only after waiting for the job.
  void Derive() {
    unsigned char master[crypto_kdf_KEYBYTES];
    derived = crypto_pwhash(master, sizeof master, password.data(), password.size(), salt.data(),
                            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) == 0;
    sodium_memzero(password.data(), password.size());
    if (derived) {
      crypto_kdf_derive_from_key(nameKey.data(), nameKey.size(), kNameKeyId, kKdfContext, master);
      crypto_kdf_derive_from_key(valueKey.data(), valueKey.size(), kValueKeyId, kKdfContext, master);
    }
    sodium_memzero(master, sizeof master);
  }
};

EncipheredPreferences::EncipheredPreferences(Preferences& store) : store_(store) {}

EncipheredPreferences::~EncipheredPreferences() {
  sodium_memzero(nameKey_.data(), nameKey_.size());
  sodium_memzero(valueKey_.data(), valueKey_.size());
}

// The store counts as initialised before its key exists; a non-null opening_ marks that interval.
// The order matters: sodium_init must come before Derivation, whose constructor already hashes the
// salt. sodium_init returns 1 when the library was started earlier, so only a negative result is a
// failure.
Status EncipheredPreferences::Init(std::string_view password, std::string_view salt) {
  if (initialized_) {
    Log::Warning("the enciphered preferences are already initialised; the new password is ignored");
    return {};
  }
  if (password.empty()) {
    Error error{"the enciphered preferences need a password that is not empty"};
    Log::Error(error.message);
    return error;
  }
  if (sodium_init() < 0) {
    Error error{"libsodium cannot start, so the enciphered preferences stay closed"};
    Log::Error(error.message);
    return error;
  }
  opening_ = std::make_unique<Derivation>(password, salt);
  initialized_ = true;
  return {};
}

// With opening_ set, the key is still to be collected; without it, initialized_ alone is the
// answer. Moving opening_ out makes the collection happen once, and the local owner wipes its
// copies of the keys on return. A failed derivation clears initialized_, so Init may be tried
// again.
bool EncipheredPreferences::KeyReady() const {
  if (!opening_) return initialized_;
  opening_->job.Wait();
  const std::unique_ptr<Derivation> opened = std::move(opening_);
  if (!opened->derived) {
    initialized_ = false;
    Log::Error("not enough memory to derive the enciphered preferences' key; the store stays closed");
    return false;
  }
  nameKey_ = opened->nameKey;
  valueKey_ = opened->valueKey;
  // Must follow the two assignments, because the check opens the entries with valueKey_.
  CheckEntries();
  return true;
}

bool EncipheredPreferences::IsInitialized() const { return KeyReady(); }

Status EncipheredPreferences::SetInt(std::string_view key, int value) { return Seal(key, kIntTag, EncodeInt(value)); }

Status EncipheredPreferences::SetString(std::string_view key, std::string_view value) {
  return Seal(key, kStringTag, value);
}

int EncipheredPreferences::GetInt(std::string_view key, int defaultValue) const {
  if (!CheckInitialized("GetInt")) return defaultValue;
  const auto opened = Open(key);
  // A sealed int is exactly five bytes, the tag and four of payload; DecodeInt relies on this
  // length.
  if (!opened || opened->size() != 1 + sizeof(std::uint32_t) || (*opened)[0] != kIntTag) {
    return defaultValue;
  }
  return DecodeInt(std::string_view(*opened).substr(1));
}

std::string EncipheredPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  if (!CheckInitialized("GetString")) return std::string(defaultValue);
  const auto opened = Open(key);
  // Reading the first byte needs no length check, because Unseal rejects anything without at least
  // one byte of plain text.
  if (!opened || (*opened)[0] != kStringTag) return std::string(defaultValue);
  return opened->substr(1);
}

// Opens the value instead of just looking up its name, so HasKey agrees with the getters about an
// entry that was altered.
bool EncipheredPreferences::HasKey(std::string_view key) const {
  return CheckInitialized("HasKey") && Open(key).has_value();
}

Status EncipheredPreferences::DeleteKey(std::string_view key) {
  if (!CheckInitialized("DeleteKey")) {
    return Error{"the enciphered preferences are used before Init"};
  }
  // The entry is removed without being opened, so one that no longer opens can be deleted too.
  return store_.DeleteKey(StoredName(key));
}

bool EncipheredPreferences::CheckInitialized(std::string_view operation) const {
  if (KeyReady()) return true;
  Log::Error("EncipheredPreferences::" + std::string(operation) +
             " called before Init; the store is treated as empty and nothing is written");
  return false;
}

// The hash has no random part: the same key must give the same name each time, or a stored value
// could not be found again. A name is 45 characters long, the prefix and 43 of base64.
std::string EncipheredPreferences::StoredName(std::string_view key) const {
  unsigned char hash[crypto_generichash_BYTES];
  crypto_generichash(hash, sizeof hash, Bytes(key), key.size(), nameKey_.data(), nameKey_.size());
  return std::string(kNamePrefix) + ToBase64(hash, sizeof hash, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}

Status EncipheredPreferences::Seal(std::string_view key, char type, std::string_view payload) {
  if (!CheckInitialized(type == kIntTag ? "SetInt" : "SetString")) {
    return Error{"the enciphered preferences are used before Init"};
  }
  const std::string name = StoredName(key);
  std::string plain;
  // With the full size reserved, the appends do not reallocate and leave plain text in freed
  // memory that the wipe below would miss.
  plain.reserve(1 + payload.size());
  plain.push_back(type);
  plain.append(payload);

  // Stored as nonce, then ciphertext with its tag.
  constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
  std::vector<unsigned char> sealed(kNonceBytes + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
  // A nonce must not repeat under one key. As it is drawn anew each time, sealing an unchanged
  // value gives a different text, so the store below sees a change and writes its file.
  randombytes_buf(sealed.data(), kNonceBytes);
  unsigned long long cipherSize = 0;
  // The stored name goes in as associated data and must be the same text when opening. An int
  // gives 24 bytes of nonce, 5 of ciphertext and 16 of tag, 45 in all, or 60 characters of base64.
  crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + kNonceBytes, &cipherSize, Bytes(plain), plain.size(),
                                             Bytes(name), name.size(), nullptr, sealed.data(), valueKey_.data());
  sodium_memzero(plain.data(), plain.size());
  return store_.SetString(name, ToBase64(sealed.data(), kNonceBytes + cipherSize, sodium_base64_VARIANT_ORIGINAL));
}

std::optional<std::string> EncipheredPreferences::Open(std::string_view key) const {
  const std::string name = StoredName(key);
  // Separates an absent key, which is normal and silent, from one whose value does not open, which
  // is worth a warning.
  if (!store_.HasKey(name)) return std::nullopt;
  std::optional<std::string> plain = Unseal(name, store_.GetString(name));
  // Once per store: a game reading every frame would otherwise fill the log.
  if (!plain && !reportedUnopened_) {
    reportedUnopened_ = true;
    Log::Warning("an enciphered preference does not open (the file was altered); it reads as absent");
  }
  return plain;
}

std::optional<std::string> EncipheredPreferences::Unseal(std::string_view storedName, std::string_view sealed) const {
  constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
  constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
  const auto bytes = FromBase64(sealed);
  // More than 40 bytes are required, 24 of nonce and 16 of tag, so at least the type byte is left
  // over. This also keeps the subtraction below from wrapping around.
  if (!bytes || bytes->size() <= kNonceBytes + kTagBytes) return std::nullopt;
  std::string plain(bytes->size() - kNonceBytes - kTagBytes, '\0');
  unsigned long long plainSize = 0;
  // Fails alike for another key, an altered byte or another stored name, since the tag covers all
  // of them. The plain text is used only after success.
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(
          reinterpret_cast<unsigned char*>(plain.data()), &plainSize, nullptr, bytes->data() + kNonceBytes,
          bytes->size() - kNonceBytes, Bytes(storedName), storedName.size(), bytes->data(), valueKey_.data()) != 0) {
    return std::nullopt;
  }
  return plain;
}

void EncipheredPreferences::CheckStore() {
  // The store checks itself as it takes the key.
  const bool opening = opening_ != nullptr;
  // The flag is taken before CheckInitialized, which collects the key and clears opening_. Without
  // it the first call would check every entry twice.
  if (!CheckInitialized("CheckStore") || opening) return;
  CheckEntries();
}

// Calls Unseal directly: the callback receives stored names, from which the original key cannot be
// recovered for Open. An entry with the prefix that is not a string fails the check; one without
// the prefix passes.
void EncipheredPreferences::CheckEntries() const {
  store_.CheckEntries([this](const std::string& key, const Preferences::Value& value) {
    if (!key.starts_with(kNamePrefix)) return true;
    const std::string* sealed = std::get_if<std::string>(&value);
    return sealed && Unseal(key, *sealed).has_value();
  });
}

EncipheredPreferences& SecurePreferences() {
  // The device store is created while this object is being constructed, so it is also destroyed
  // after it, as the reference held here requires.
  static EncipheredPreferences secure(DevicePreferences());
  return secure;
}

Expected<PreferencesSecret> PreferencesSecretFromConfig(const GameConfig& config) {
  constexpr std::string_view kSetting = "preferences_password";
  std::optional<std::string> password = config.GetString(kSetting);
  if (!password || password->empty()) {
    return Error{"the setting " + std::string(kSetting) +
                 " is missing or empty; set it in assets/config/game.json or in " +
                 GameConfig::EnvironmentVariableFor(kSetting)};
  }
  // The salt has to be built before the password is moved out in the next statement.
  std::string salt = std::string(Application::ProductName()) + "-" + *password;
  return PreferencesSecret{std::move(*password), std::move(salt)};
}

}  // namespace Engine
