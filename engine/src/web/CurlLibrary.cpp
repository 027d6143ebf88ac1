#include "CurlLibrary.h"

#include "SharedLibrary.h"

namespace engine {

namespace {

CurlLibrary* LoadCurl() {
  static const SharedLibrary curl("libcurl.so.4", "Network");  // the soname of libcurl's 7.x and 8.x
  if (!curl.ok()) return nullptr;
  static CurlLibrary functions;
  bool complete = true;
#define RAILRUN_CURL_LOAD(name) complete = curl.Find(#name, functions.name) && complete;
  RAILRUN_CURL_FUNCTIONS(RAILRUN_CURL_LOAD)
#undef RAILRUN_CURL_LOAD
  return complete ? &functions : nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
  static const CurlLibrary* loaded = LoadCurl();
  return loaded;
}

}  // namespace engine
