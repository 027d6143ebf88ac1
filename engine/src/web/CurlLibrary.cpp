#include "CurlLibrary.h"

#include "SharedLibrary.h"

namespace engine {

const CurlLibrary* CurlLibrary::Get() {
  static const SharedLibrary curl("libcurl.so.4", "Network");  // the soname of libcurl's 7.x and 8.x
  static CurlLibrary functions;
#define RAILRUN_CURL_LOAD(name) &&curl.Find(#name, functions.name)
  static const bool complete = curl.ok() RAILRUN_CURL_FUNCTIONS(RAILRUN_CURL_LOAD);
#undef RAILRUN_CURL_LOAD
  return complete ? &functions : nullptr;
}

}  // namespace engine
