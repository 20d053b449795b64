#include "engine/web/curl_library.h"

#include <dlfcn.h>

#include <cstdint>

namespace Engine::Libcurl {
namespace {

// The SONAME libcurl4 (and libcurl4-openssl-dev's link) has had since 2006.
constexpr const char* kSoname = "libcurl.so.4";

// OPENSSL_INIT_NO_ATEXIT of <openssl/crypto.h> (OpenSSL 1.1.1 on); libssl's headers are the tests'
// alone.
constexpr std::uint64_t kOpenSslNoAtExit = 0x00080000;
using OpenSslInit = int (*)(std::uint64_t, const void*);

struct Loaded {
  Functions library{};
  std::string problem;  // empty once loaded
};

template <typename Function>
bool Resolve(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

Loaded Open() {
  Loaded loaded;
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    loaded.problem = std::string("libcurl cannot be loaded: ") + dlerror();
    return loaded;
  }
  Functions& l = loaded.library;
  const bool complete =
      Resolve(handle, "curl_easy_init", l.easyInit) && Resolve(handle, "curl_easy_setopt", l.easySetopt) &&
      Resolve(handle, "curl_easy_getinfo", l.easyGetinfo) && Resolve(handle, "curl_easy_strerror", l.easyStrerror) &&
      Resolve(handle, "curl_easy_cleanup", l.easyCleanup) && Resolve(handle, "curl_multi_init", l.multiInit) &&
      Resolve(handle, "curl_multi_add_handle", l.multiAddHandle) &&
      Resolve(handle, "curl_multi_remove_handle", l.multiRemoveHandle) &&
      Resolve(handle, "curl_multi_perform", l.multiPerform) &&
      Resolve(handle, "curl_multi_info_read", l.multiInfoRead) &&
      Resolve(handle, "curl_multi_timeout", l.multiTimeout) && Resolve(handle, "curl_multi_cleanup", l.multiCleanup) &&
      Resolve(handle, "curl_slist_append", l.slistAppend) && Resolve(handle, "curl_slist_free_all", l.slistFreeAll);
  decltype(&::curl_global_init) globalInit = nullptr;
  if (!complete || !Resolve(handle, "curl_global_init", globalInit)) {
    loaded.problem = std::string(kSoname) + " lacks a function the transfers use";
    return loaded;
  }
  // OpenSSL frees the state it keeps for each thread as that thread ends, but only until its exit
  // handler has run, and exit handlers run in the reverse order of their setting up: set up now,
  // after the worker pool, it would run before the pool ends its workers and leave their state
  // behind. So it sets up none; the process's exit frees its memory anyway. (Another TLS backend,
  // or an OpenSSL the process set up before, is left as it is.)
  OpenSslInit openSslInit = nullptr;
  if (Resolve(handle, "OPENSSL_init_crypto", openSslInit)) openSslInit(kOpenSslNoAtExit, nullptr);
  // Held for the program's life.
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    loaded.problem = "libcurl cannot start (curl_global_init failed)";
    return loaded;
  }
  // The handle is never closed: libcurl and its TLS stack stay mapped for the rest of the run.
  return loaded;
}

}  // namespace

const Functions* Load(std::string* problem) {
  static const Loaded loaded = Open();
  if (!loaded.problem.empty()) {
    *problem = loaded.problem;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace Engine::Libcurl
