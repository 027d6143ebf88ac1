/*
 * Turns each tween call into a Request, an object's property with a mode and a value packed into a
 * Vector4, and hands it to the current TweenSystem's Add. The returned handle carries only the
 * tween's id, which is looked up again on each use, so it may outlive the tween. Stopping merely
 * marks tweens as done; the system drops them at the end of its next step.
 */
#include "engine/tween/Tween.h"

#include "TweenSystemImpl.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {
namespace {

using Impl = TweenSystem::Impl;
using Property = Impl::Property;
using Mode = Impl::Mode;

// The error is logged once per process, so later calls without a system fail silently with an
// empty handle.
Impl* CurrentTweens() {
  Impl* impl = Impl::Current();
  if (!impl) {
    static bool warned = false;
    if (!warned) Log::Error("Tween requested but the world has no TweenSystem");
    warned = true;
  }
  return impl;
}

// The channels matter to colour tweens only; for the transform properties Add takes its mask from
// options.axes. An object with no colour to drive makes Add return 0, and the handle then holds
// that id.
TweenHandle Start(Object& obj, Property property, Mode mode, const Vector4& value, const TweenOptions& options,
                  uint8_t channels = 0xF) {
  Impl* impl = CurrentTweens();
  if (!impl) return TweenHandle();
  Impl::Request request;
  request.property = property;
  request.mode = mode;
  request.value = value;
  request.channels = channels;
  return TweenHandle(impl->Add(obj, std::move(request), options));
}

// Bit 3 stands for the fourth component, alpha, in the channel mask.
constexpr uint8_t kAlpha = 8;

}  // namespace

// Ids start at 1, so 0 means no tween. A tween still waiting out its delay counts as running.
bool TweenHandle::IsRunning() const {
  Impl* impl = Impl::Current();
  const Impl::Running* t = impl && id_ ? impl->Find(id_) : nullptr;
  return t && !t->done;
}

// Leaves the property at its present value and doesn't call onComplete.
void TweenHandle::Stop() const {
  Impl* impl = Impl::Current();
  if (Impl::Running* t = impl && id_ ? impl->Find(id_) : nullptr) t->done = true;
}

TweenHandle Tween::MoveTo(Object& obj, const Vector3& target, const TweenOptions& options) {
  return Start(obj, Property::Position, Mode::To, Vector4(target, 0.0f), options);
}
// The object jumps to the start at once, even with a delay: from x = 5, MoveFrom with x = 2 puts
// it at 2 and later brings it back to 5.
TweenHandle Tween::MoveFrom(Object& obj, const Vector3& from, const TweenOptions& options) {
  return Start(obj, Property::Position, Mode::From, Vector4(from, 0.0f), options);
}
// The offset is added to the position the object has when the delay ends, not to the one it has
// now.
TweenHandle Tween::MoveAdd(Object& obj, const Vector3& offset, const TweenOptions& options) {
  return Start(obj, Property::Position, Mode::Add, Vector4(offset, 0.0f), options);
}
TweenHandle Tween::RotateTo(Object& obj, const Vector3& eulerDegrees, const TweenOptions& options) {
  return Start(obj, Property::Rotation, Mode::To, Vector4(eulerDegrees, 0.0f), options);
}
TweenHandle Tween::ScaleTo(Object& obj, const Vector3& target, const TweenOptions& options) {
  return Start(obj, Property::Scale, Mode::To, Vector4(target, 0.0f), options);
}
TweenHandle Tween::ScaleFrom(Object& obj, const Vector3& from, const TweenOptions& options) {
  return Start(obj, Property::Scale, Mode::From, Vector4(from, 0.0f), options);
}
TweenHandle Tween::ScaleAdd(Object& obj, const Vector3& amount, const TweenOptions& options) {
  return Start(obj, Property::Scale, Mode::Add, Vector4(amount, 0.0f), options);
}
TweenHandle Tween::ColorTo(Object& obj, const Color& target, const TweenOptions& options) {
  return Start(obj, Property::Color, Mode::To, target, options);
}
TweenHandle Tween::FadeTo(Object& obj, float alpha, const TweenOptions& options) {
  // The zeros for red, green and blue are never written, as the mask lets only alpha through.
  return Start(obj, Property::Color, Mode::To, Vector4(0.0f, 0.0f, 0.0f, alpha), options, kAlpha);
}
TweenHandle Tween::FadeFrom(Object& obj, float alpha, const TweenOptions& options) {
  return Start(obj, Property::Color, Mode::From, Vector4(0.0f, 0.0f, 0.0f, alpha), options, kAlpha);
}

TweenHandle Tween::ValueTo(Object& obj, float from, float to, std::function<void(float)> onValue,
                           const TweenOptions& options) {
  Impl* impl = CurrentTweens();
  if (!impl) return TweenHandle();
  Impl::Request request;
  // The mode stays at its default because the system sets both ends of a Value tween itself. The
  // object isn't changed, but the tween pauses when it is inactive and ends when it is destroyed.
  request.property = Property::Value;
  request.value = Vector4(to, 0.0f, 0.0f, 0.0f);
  request.valueFrom = from;
  request.onValue = std::move(onValue);
  return TweenHandle(impl->Add(obj, std::move(request), options));
}

void Tween::Stop(Object& obj) {
  if (Impl* impl = CurrentTweens()) impl->StopIf([&](const Impl::Running& t) { return t.object == &obj; });
}

void Tween::StopByName(std::string_view name) {
  if (Impl* impl = CurrentTweens()) impl->StopIf([&](const Impl::Running& t) { return t.options.name == name; });
}

void Tween::Stop(Object& obj, std::string_view name) {
  if (Impl* impl = CurrentTweens())
    impl->StopIf([&](const Impl::Running& t) { return t.object == &obj && t.options.name == name; });
}

int Tween::Count(const Object& obj) {
  const Impl* impl = Impl::Current();
  if (!impl) return 0;
  int n = 0;
  // Both lists are searched, since tweens made during a step wait in added until it ends.
  for (const auto* list : {&impl->tweens, &impl->added})
    for (const Impl::Running& t : *list)
      if (!t.done && t.object == &obj) ++n;
  return n;
}

}  // namespace engine
