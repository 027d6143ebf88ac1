#include <array>

#include "EnumNames.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {
constexpr std::array<std::string_view, 3> kNames = {"none", "loop", "pingPong"};
}

std::optional<LoopType> LoopTypeFromName(std::string_view name) { return FromName<LoopType>(kNames, name); }
std::string_view LoopTypeName(LoopType loop) { return NameOf(kNames, static_cast<size_t>(loop)); }
void Field(FieldVisitor& v, std::string_view name, LoopType& loop) { VisitByName(v, name, loop, kNames); }

}  // namespace engine
