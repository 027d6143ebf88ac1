/*
 * Converts loop kinds to and from their names for scripts and documents, using the shared helpers.
 */
#include <array>

#include "EnumNames.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {
// Positions must match the LoopType values, since lookups cast between index and enumerator.
constexpr std::array<std::string_view, 3> kLoopTypeNames = {"none", "loop", "pingPong"};
}

std::optional<LoopType> LoopTypeFromName(std::string_view name) { return FromName<LoopType>(kLoopTypeNames, name); }
std::string_view LoopTypeName(LoopType loop) { return NameOf(kLoopTypeNames, static_cast<size_t>(loop)); }
void Field(FieldVisitor& v, std::string_view name, LoopType& loop) { VisitByName(v, name, loop, kLoopTypeNames); }

}  // namespace engine
