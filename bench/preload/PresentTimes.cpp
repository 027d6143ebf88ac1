// Preloaded into the game by bench_frame_targets: the time of every present, written to the
// file RAILRUN_PRESENT_LOG names, so that the gaps between frames are measured the same way
// in any build of the game, one without a frame log of its own included.
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Window;

namespace {
FILE* Out() {
  static FILE* const out = [] {
    const char* path = std::getenv("RAILRUN_PRESENT_LOG");
    return path ? std::fopen(path, "w") : nullptr;
  }();
  return out;
}
}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  using Swap = void (*)(SDL_Window*);
  static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  real(window);
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  if (FILE* out = Out()) std::fprintf(out, "%.3f\n", static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6);
}
