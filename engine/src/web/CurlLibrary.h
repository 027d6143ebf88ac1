#pragma once

// Called through the pointers below, not as the functions the checking macros stand for.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace engine {

// libcurl, opened with the first request: with its TLS, Kerberos and LDAP libraries it is some
// five megabytes resident, which a game that plays offline never needs.
#define RAILRUN_CURL_FUNCTIONS(X)                                                                      \
  X(curl_global_init) X(curl_easy_init) X(curl_easy_cleanup) X(curl_easy_setopt) X(curl_easy_getinfo) \
  X(curl_easy_strerror) X(curl_slist_append) X(curl_slist_free_all) X(curl_multi_init)                \
  X(curl_multi_cleanup) X(curl_multi_add_handle) X(curl_multi_remove_handle) X(curl_multi_perform)    \
  X(curl_multi_info_read) X(curl_multi_poll) X(curl_multi_wakeup)

struct CurlLibrary {
#define RAILRUN_CURL_POINTER(name) decltype(&::name) name = nullptr;
  RAILRUN_CURL_FUNCTIONS(RAILRUN_CURL_POINTER)
#undef RAILRUN_CURL_POINTER

  // The functions, loaded once and kept for the program's life; null (logged once) when the
  // library is missing.
  static const CurlLibrary* Get();
};

}  // namespace engine
