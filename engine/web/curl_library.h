#pragma once
// libcurl, opened with dlopen at the first transfer rather than linked: it brings the TLS,
// HTTP/2, LDAP, Kerberos and IDN stacks with it (about fifty shared libraries), which a run that
// never sends anything, and the first frame of every run, would otherwise wait for the dynamic
// linker to map. Internal to engine/web: https_transfer.cpp calls libcurl only through this.

#include <curl/curl.h>

#include <string>

namespace Engine::Libcurl {

/// The libcurl functions the transfers use, with libcurl's own signatures.
struct Functions {
  decltype(&::curl_easy_init) easyInit;
  decltype(&::curl_easy_setopt) easySetopt;
  decltype(&::curl_easy_getinfo) easyGetinfo;
  decltype(&::curl_easy_strerror) easyStrerror;
  decltype(&::curl_easy_cleanup) easyCleanup;
  decltype(&::curl_multi_init) multiInit;
  decltype(&::curl_multi_add_handle) multiAddHandle;
  decltype(&::curl_multi_remove_handle) multiRemoveHandle;
  decltype(&::curl_multi_perform) multiPerform;
  decltype(&::curl_multi_info_read) multiInfoRead;
  decltype(&::curl_multi_timeout) multiTimeout;
  decltype(&::curl_multi_cleanup) multiCleanup;
  decltype(&::curl_slist_append) slistAppend;
  decltype(&::curl_slist_free_all) slistFreeAll;
};

/// libcurl, opened and globally initialised by the first call (from any thread) and kept until
/// the program exits; null when it cannot be, with the reason in `*problem`.
const Functions* Load(std::string* problem);

}  // namespace Engine::Libcurl
