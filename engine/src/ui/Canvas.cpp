#include "engine/ui/Canvas.h"

#include "engine/ComponentRegistry.h"
#include "ui/RectLayout.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

void Canvas::Awake() {
  // Graphics cache the canvas above them; a canvas coming or going changes that.
  RectTransform::Layout::Invalidate();
  if (RectTransform* rt = GetComponent<RectTransform>(); rt && RectTransform::Layout::IsRootCanvas(*rt))
    RectTransform::Layout::CoverScreen(*rt);
}
void Canvas::OnDestroy() { RectTransform::Layout::Invalidate(); }

}  // namespace engine
