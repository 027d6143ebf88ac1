#include "services/bridge/NativeDialogButton.h"

#include <engine/ComponentRegistry.h>
#include <engine/ui/Image.h>

#include "services/bridge/NativeDialog.h"

ENGINE_REGISTER_COMPONENT(NativeDialogButton);

void NativeDialogButton::OnPointerUp(const engine::PointerEventData& event) {
  const engine::Image* image = GetComponent<engine::Image>();
  if (!image || !image->HitTest(event.position)) return;  // slid off the button: no answer
  if (NativeDialog* dialog = GetComponentInParent<NativeDialog>()) dialog->Answer(answer);
}
