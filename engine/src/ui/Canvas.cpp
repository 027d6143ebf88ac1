#include "engine/ui/Canvas.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

void Canvas::Awake() {
  // Graphics cache the canvas above them; a canvas coming or going changes that.
  RectTransform::InvalidateLayout();
  if (RectTransform* rt = GetComponent<RectTransform>(); rt && rt->IsRootCanvas()) rt->CoverScreen();
}
void Canvas::OnDestroy() { RectTransform::InvalidateLayout(); }

}  // namespace engine
