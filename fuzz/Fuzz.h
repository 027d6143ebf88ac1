#pragma once
#include <engine/Log.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Shared by the fuzz targets (one per reader of outside input, fuzz/<name>.cpp).
namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Bad input is meant to be logged; millions of log lines would only slow the fuzzer down.
inline void QuietLog() {
  static const bool quiet = [] {
    engine::Log::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
}

// A broken promise of a reader is a finding, like a crash.
inline void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace fuzz
