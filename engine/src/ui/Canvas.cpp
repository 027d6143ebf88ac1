#include "engine/ui/Canvas.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

// Graphics cache the canvas above them; a canvas coming or going changes that.
void Canvas::Awake() { RectTransform::InvalidateLayout(); }
void Canvas::OnDestroy() { RectTransform::InvalidateLayout(); }

}  // namespace engine
