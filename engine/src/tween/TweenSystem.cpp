/*
 * Runs the tweens: Add resolves what a request drives and queues it, and Step, called after each
 * update, counts down delays, advances time, applies eased values and fires callbacks. A tween's
 * start value is read when its delay ends, and at that moment it takes its axes or channels away
 * from started tweens on the same property. Tweens are only marked as done while others may be
 * looking at them and are erased at the end of a step. New ones made during a step are kept in a
 * second list until then.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "TweenSystemImpl.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// The system constructed last; destroying an older one leaves it alone.
TweenSystem* gCurrent = nullptr;

// The channel holds a Ref instead of a pointer, so once the graphic is destroyed it reads as zero
// and writes do nothing.
std::optional<TweenSystem::ColorChannel> GraphicColor(Object& obj) {
  Graphic* graphic = obj.GetComponent<Graphic>();
  if (!graphic) return std::nullopt;
  Ref<Graphic> ref(graphic);
  return TweenSystem::ColorChannel{[ref] { return ref ? ref->color : Color(0.0f); },
                                   [ref](const Color& c) {
                                     if (ref) ref->color = c;
                                   }};
}

// A mesh's colour is its renderer's own material's: tinting it leaves the renderers that
// shared the material as they were.
std::optional<TweenSystem::ColorChannel> MaterialColor(Object& obj) {
  MeshRenderer* renderer = obj.GetComponent<MeshRenderer>();
  if (!renderer) return std::nullopt;
  renderer->material();
  Ref<MeshRenderer> ref(renderer);
  return TweenSystem::ColorChannel{[ref] { return ref ? ref->material().color : Color(0.0f); },
                                   [ref](const Color& c) {
                                     if (ref) ref->material().color = c;
                                   }};
}

// A UI graphic wins, then the providers from the newest to the oldest, and the mesh material comes
// last. A provider added later can thus override an earlier one, but not a graphic.
std::optional<TweenSystem::ColorChannel> FindColor(Object& obj) {
  if (auto channel = GraphicColor(obj)) return channel;
  auto& providers = TweenSystem::Impl::Providers();
  for (auto it = providers.rbegin(); it != providers.rend(); ++it)
    if (auto channel = (*it)(obj)) return channel;
  return MaterialColor(obj);
}

// Takes the components whose bit is set from value and the rest from current. With mask 8, (1, 0,
// 0, 1) and (0, 0, 0, 0.5) give (1, 0, 0, 0.5).
Vector4 Masked(const Vector4& current, const Vector4& value, uint8_t mask) {
  Vector4 out = current;
  for (int i = 0; i < 4; ++i)
    if (mask & (1u << i)) out[i] = value[i];
  return out;
}

}  // namespace

// A function-local static, so providers can be added before any TweenSystem exists; all systems
// share the list.
std::vector<TweenSystem::ColorProvider>& TweenSystem::Impl::Providers() {
  static std::vector<ColorProvider> providers;
  return providers;
}

TweenSystem::TweenSystem() : impl_(std::make_unique<Impl>()) { gCurrent = this; }
TweenSystem::~TweenSystem() {
  if (gCurrent == this) gCurrent = nullptr;
}

TweenSystem* TweenSystem::Current() { return gCurrent; }
TweenSystem::Impl* TweenSystem::Impl::Current() { return gCurrent ? gCurrent->impl_.get() : nullptr; }

void TweenSystem::AddColorProvider(ColorProvider provider) { Impl::Providers().push_back(std::move(provider)); }

void TweenSystem::AfterUpdate() { impl_->Step(); }

// Includes tweens that are still waiting or whose object is inactive.
size_t TweenSystem::runningCount() const {
  auto live = [](const Impl::Running& t) { return !t.done; };
  return static_cast<size_t>(std::count_if(impl_->tweens.begin(), impl_->tweens.end(), live) +
                             std::count_if(impl_->added.begin(), impl_->added.end(), live));
}

// Looping tweens don't finish by themselves, so waiting for them could last forever; they are left
// out.
bool TweenSystem::transitionRunning() const {
  auto ends = [](const Impl::Running& t) { return !t.done && t.options.loop == LoopType::None; };
  return std::any_of(impl_->tweens.begin(), impl_->tweens.end(), ends) ||
         std::any_of(impl_->added.begin(), impl_->added.end(), ends);
}

uint64_t TweenSystem::Impl::Add(Object& obj, Request request, const TweenOptions& options) {
  Running t;
  t.id = nextId++;
  t.object = &obj;
  t.options = options;
  t.wait = std::max(0.0f, options.delay);
  switch (request.property) {
    case Property::Color:
      t.mask = request.channels;
      t.color = FindColor(obj);
      if (!t.color) {
        Log::Warning("Tween: " + obj.name() + " has no UI graphic or material to colour");
        // Nothing has been queued yet, so 0 tells the caller that there is no tween.
        return 0;
      }
      break;
    case Property::Value: t.mask = 1; break;
    default: t.mask = static_cast<uint8_t>(options.axes); break;
  }
  t.request = std::move(request);
  // The present value has to be read before Apply overwrites it, as it becomes the target. Apply
  // at 0 then writes the start value exactly.
  if (t.request.mode == Mode::From) {
    // Jump to the start now and head back to where the object is.
    t.to = Read(t);
    t.from = t.request.value;
    Apply(t, 0.0f);
  }
  // During a step new tweens go to added: growing tweens could move its elements and break the
  // reference that Step holds to the current one.
  const uint64_t id = t.id;
  (stepping ? added : tweens).push_back(std::move(t));
  return id;
}

// Needs a live object, and for Color a channel that Add has found. Scale is local whatever
// options.local says.
Vector4 TweenSystem::Impl::Read(Running& t) const {
  Object& obj = *t.object.get();
  Transform& tr = obj.transform();
  const bool local = t.options.local;
  switch (t.request.property) {
    case Property::Position: return Vector4(local ? tr.localPosition() : tr.position(), 0.0f);
    case Property::Rotation: return Vector4(local ? tr.localEulerAngles() : tr.eulerAngles(), 0.0f);
    case Property::Scale: return Vector4(tr.localScale(), 0.0f);
    case Property::Color: return t.color->get();
    case Property::Value: return Vector4(t.request.valueFrom, 0.0f, 0.0f, 0.0f);
  }
  return Vector4(0.0f);
}

bool TweenSystem::Impl::Start(Running& t) {
  // Take the property over from the other tweens of the object that drive it.
  if (t.request.property != Property::Value) {
    // Only the shared bits are taken. When a FadeTo (mask 8) starts during a ColorTo (mask 15),
    // the latter keeps 15 & ~8 = 7 and goes on driving red, green and blue. A tween left with no
    // bits ends without onComplete. Those not yet started are skipped, as they will take over in
    // turn when they start.
    for (auto* list : {&tweens, &added}) {
      for (Running& other : *list) {
        if (other.id == t.id || other.done || !other.started || other.request.property != t.request.property ||
            other.object != t.object)
          continue;
        other.mask = static_cast<uint8_t>(other.mask & ~t.mask);
        if (other.mask == 0) other.done = true;
      }
    }
  }
  const Vector4 current = Read(t);
  switch (t.request.mode) {
    case Mode::To: t.from = current; t.to = t.request.value; break;
    case Mode::From: t.from = t.request.value; break;  // t.to was read when the tween was made
    case Mode::Add: t.from = current; t.to = current + t.request.value; break;
  }
  // Replaces whatever the mode chose, since a Value tween has no property to start from.
  if (t.request.property == Property::Value) {
    t.from = Vector4(t.request.valueFrom, 0.0f, 0.0f, 0.0f);
    t.to = Vector4(t.request.value.x, 0.0f, 0.0f, 0.0f);
  }
  // From 350 to 10 degrees the difference is 20, so the target becomes 370 and the object turns 20
  // degrees forward instead of 340 back.
  if (t.request.property == Property::Rotation)  // each angle the short way round
    for (int i = 0; i < 3; ++i) t.to[i] = t.from[i] + math::DeltaAngle(t.from[i], t.to[i]);
  t.started = true;
  return true;
}

// The property is read afresh each time, so axes or channels outside the mask keep what other
// tweens or code have set. The blend isn't clamped: an eased value above 1 overshoots the target.
void TweenSystem::Impl::Apply(Running& t, float eased) {
  const Vector4 value = t.from + (t.to - t.from) * eased;
  Transform& tr = t.object->transform();
  const bool local = t.options.local;
  switch (t.request.property) {
    case Property::Position: {
      const Vector3 p(Masked(Read(t), value, t.mask));
      if (local) tr.setLocalPosition(p);
      else tr.setPosition(p);
      break;
    }
    case Property::Rotation: {
      const Vector3 e(Masked(Read(t), value, t.mask));
      if (local) tr.setLocalEulerAngles(e);
      else tr.setEulerAngles(e);
      break;
    }
    case Property::Scale: tr.setLocalScale(Vector3(Masked(Read(t), value, t.mask))); break;
    case Property::Color: t.color->set(Masked(Read(t), value, t.mask)); break;
    case Property::Value:
      if (t.request.onValue) t.request.onValue(value.x);
      break;
  }
}

void TweenSystem::Impl::Complete(Running& t) {
  // Set before the callbacks, so that they already see this tween as finished.
  t.done = true;
  const TweenOptions options = t.options;  // callbacks may start tweens that take this slot
  if (options.onComplete) options.onComplete();
  if (options.onCompleteMethod.empty()) return;
  Object* target = options.onCompleteTarget ? options.onCompleteTarget.get() : t.object.get();
  if (!target) return;
  // Refs to the components are collected first because a called method may add or destroy some;
  // those destroyed meanwhile are skipped.
  std::vector<Ref<Component>> components;
  for (const auto& c : target->components()) components.emplace_back(c.get());
  bool called = false;
  for (const Ref<Component>& c : components)
    if (c) called = c->CallMethod(options.onCompleteMethod) || called;
  if (!called) Log::Warning("Tween: " + target->name() + " has no operation '" + options.onCompleteMethod + "'");
}

void TweenSystem::Impl::Step() {
  stepping = true;
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  for (size_t i = 0; i < tweens.size(); ++i) {
    Running& t = tweens[i];
    if (t.done) continue;
    Object* obj = t.object.get();
    if (!obj) {
      // Ends without onComplete, as the object is gone.
      t.done = true;
      continue;
    }
    if (!obj->activeInHierarchy()) continue;  // paused with its object
    float dt = t.options.ignoreTimeScale ? unscaled : scaled;
    if (!t.started) {
      t.wait -= dt;
      if (t.wait > 0.0f) continue;
      // With 0.10 s of delay left and a frame of 0.16 s, wait becomes -0.06 and the tween begins
      // 0.06 s in. Without a delay the whole frame counts.
      dt = -t.wait;  // what is left of this frame after the delay
      Start(t);
    }
    t.elapsed += dt;
    const float duration = t.options.time;
    float progress = 1.0f;
    bool finished = false;
    // Without a duration progress stays at 1, so the end value is applied at once; a looping tween
    // keeps applying it every frame.
    if (duration <= 0.0f) {
      finished = t.options.loop == LoopType::None;
    } else if (t.elapsed >= duration) {
      if (t.options.loop == LoopType::None) {
        finished = true;
      } else {
        // A long frame can cover several runs. With a duration of 0.5 and 1.75 elapsed, runs is 3,
        // 0.25 is left and progress is 0.5. A ping-pong tween turns round only after an odd number
        // of runs, as an even number cancels out.
        const float runs = std::floor(t.elapsed / duration);
        t.elapsed -= runs * duration;
        if (t.options.loop == LoopType::PingPong && std::fmod(runs, 2.0f) == 1.0f) t.forward = !t.forward;
        progress = t.elapsed / duration;
      }
    } else {
      progress = t.elapsed / duration;
    }
    // The way back feeds the easing 1 - progress, so it retraces the same curve in reverse.
    Apply(t, Evaluate(t.options.ease, t.forward ? progress : 1.0f - progress));
    if (t.options.onUpdate) t.options.onUpdate();
    // onValue or onUpdate may have stopped the tween, in which case it must not complete.
    if (finished && !t.done) Complete(tweens[i]);
  }
  // Erasing waits until the loop is over, so indices and references hold during it. The added
  // tweens join afterwards and get their first step next time.
  std::erase_if(tweens, [](const Running& t) { return t.done; });
  for (Running& t : added) tweens.push_back(std::move(t));
  added.clear();
  stepping = false;
}

// Only marks tweens, which makes it usable from callbacks during a step.
void TweenSystem::Impl::StopIf(const std::function<bool(const Running&)>& which) {
  for (auto* list : {&tweens, &added})
    for (Running& t : *list)
      if (!t.done && which(t)) t.done = true;
}

// Also finds tweens that are done but not yet erased, so callers check done themselves. The
// pointer is good only until the lists next change.
TweenSystem::Impl::Running* TweenSystem::Impl::Find(uint64_t id) {
  for (auto* list : {&tweens, &added})
    for (Running& t : *list)
      if (t.id == id) return &t;
  return nullptr;
}

}  // namespace engine
