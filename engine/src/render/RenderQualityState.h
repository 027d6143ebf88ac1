#pragma once
#include <string_view>

namespace engine::render {

// Told by the renderer once its context is made: whether the GL renderer string names a
// software rasteriser.
void NoteRenderer(std::string_view glRenderer);

}  // namespace engine::render
