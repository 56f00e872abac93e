/*
 * Plays a timeline of items on a component and its children: instant settings, tweens, shakes,
 * sounds and labelled hooks. A time-sorted index and per-item state sit beside the items, and the
 * state is reset for each play. An advance cuts its time step into ranges, turns a range into
 * ordered start, end and hook events, then updates the tweens still running. Events and setters
 * can run game code that stops, restarts or disposes the transition, so generation_ grows when
 * playing starts or ends, and a step gives up once it has changed.
 */
#include "gui/Transition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/App.h"
#include "engine/Audio.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/MovieClip.h"
#include "gui/Toolkit.h"

namespace gui {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A huge step on a short looping timeline runs this many plays at most and drops the rest of
// the time, so one bad step cannot hang the frame.
constexpr int kMaxPlaysPerStep = 1000;

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Actions whose values are numbers (one or two) or a colour, so they can tween.
bool tweenable(TransitionAction a) {
  switch (a) {
    case TransitionAction::XY:
    case TransitionAction::Size:
    case TransitionAction::Scale:
    case TransitionAction::Pivot:
    case TransitionAction::Rotation:
    case TransitionAction::Alpha:
    case TransitionAction::Color: return true;
    default: return false;
  }
}

Vec2 readPair(const Object& o, TransitionAction a) {
  switch (a) {
    case TransitionAction::XY: return o.position();
    case TransitionAction::Size: return {o.width(), o.height()};
    case TransitionAction::Scale: return {o.scaleX(), o.scaleY()};
    case TransitionAction::Pivot: return o.pivot();
    case TransitionAction::Rotation: return {o.rotation(), 0};
    case TransitionAction::Alpha: return {o.alpha(), 0};
    default: return {};
  }
}

void writePair(Object& o, TransitionAction a, Vec2 v) {
  switch (a) {
    case TransitionAction::XY: o.setPosition(v.x, v.y); break;
    case TransitionAction::Size: o.setSize(v.x, v.y); break;
    case TransitionAction::Scale: o.setScale(v.x, v.y); break;
    case TransitionAction::Pivot: o.setPivot(v.x, v.y, o.pivotAsAnchor()); break;
    case TransitionAction::Rotation: o.setRotation(v.x); break;
    case TransitionAction::Alpha: o.setAlpha(v.x); break;
    default: break;
  }
}

// A value's components, the unset ones taken from what the target has now.
Vec2 withCurrent(const TransitionValue& v, Vec2 current) {
  return {v.aSet ? v.a : current.x, v.bSet ? v.b : current.y};
}

Color mix(Color a, Color b, float k) {
  auto ch = [k](std::uint8_t x, std::uint8_t y) {
    // Clamped because an easing factor outside 0 to 1 would leave the byte range: from 0 to 255, k
    // 1.1 gives about 280 and is stored as 255.
    return static_cast<std::uint8_t>(std::clamp(std::lround(x + (y - x) * k), 0L, 255L));
  };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// A shake's offset at `u` seconds of `d`: a fixed wobble (so runs repeat exactly) fading out.
Vec2 shakeOffset(float amplitude, float u, float d) {
  // With amplitude 10 and d 2, u 0.5 leaves a fade of 0.75, so neither axis moves more than 7.5. A
  // zero length gives no offset and avoids the division.
  const float fade = d > 0 ? std::max(0.f, 1 - u / d) : 0;
  return {amplitude * fade * std::sin(u * 71.f), amplitude * fade * std::sin(u * 53.f + 1.3f)};
}

void sanitise(TransitionValue& v) {
  v.a = finiteOr(v.a, 0);
  v.b = finiteOr(v.b, 0);
}

}  // namespace

Transition::Transition(WeakRef<Component> owner, std::string name) : owner_(std::move(owner)), name_(std::move(name)) {}
Transition::~Transition() = default;

// A borrowed pointer: the temporary lock ends here, so it holds only while something else owns the
// component.
Component* Transition::owner() const { return owner_.lock().get(); }

void Transition::addItem(TransitionItem item) {
  // Package data is outside input: keep times and lengths finite and non-negative.
  item.time = std::max(0.f, finiteOr(item.time, 0));
  item.duration = std::max(0.f, finiteOr(item.duration, 0));
  item.repeat = std::max(-1, item.repeat);
  sanitise(item.start);
  sanitise(item.end);
  items_.push_back(std::move(item));
  // state_ and order_ share the indices of items_, so they grow with it. Items keep their place
  // and only order_ is sorted: times 2, 0, 2 give order 1, 0, 2, equal times staying in order of
  // adding.
  state_.resize(items_.size());
  order_.resize(items_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::stable_sort(order_.begin(), order_.end(),
                   [this](std::size_t a, std::size_t b) { return items_[a].time < items_[b].time; });
}

// Seconds from an item's start to its end: 0 for one applied at once, infinity for an endless
// tween. Duration 0.5 with repeat 2 is three cycles, 1.5 seconds. A shake lasts its duration
// whatever its repeat.
float Transition::spanOf(const TransitionItem& item) const {
  if (item.action == TransitionAction::Shake) return item.duration;
  if (!item.tween || !tweenable(item.action) || item.duration <= 0) return 0;
  if (item.repeat < 0) return kInfinity;
  return item.duration * static_cast<float>(item.repeat + 1);
}

float Transition::totalDuration() const {
  float total = 0;
  for (const auto& it : items_) {
    const float span = spanOf(it);
    total = std::max(total, it.time + (std::isfinite(span) ? span : it.duration));
  }
  return total;
}

float Transition::playLength() const {
  for (const auto& it : items_)
    if (!std::isfinite(spanOf(it))) return kInfinity;
  return totalDuration();
}

void Transition::setTimeScale(float s) {
  if (std::isfinite(s) && s >= 0) timeScale_ = s;
}

// ---- playing ------------------------------------------------------------------------------

void Transition::play(int times, float delay, Callback onComplete) {
  auto owner = lockAlive(owner_);
  if (!owner) return;
  // halt() drops the running play's completion callback uncalled and takes back its shakes. It
  // must come before the new callback is stored, since it clears onComplete_.
  if (playing_) halt();
  timesLeft_ = times < 0 ? -1 : std::max(1, times);
  delayLeft_ = std::max(0.f, finiteOr(delay, 0));
  onComplete_ = std::move(onComplete);
  beginPlay();
  playing_ = true;
  ++generation_;
  if (auto self = weak_from_this().lock(); self && Toolkit::current()) Toolkit::current()->addPlayingTransition(self);
}

void Transition::beginPlay() {
  time_ = 0;
  // Lets the first range include its own start; otherwise an item at time 0 would never be
  // reached.
  atPlayStart_ = true;
  for (auto& st : state_) st = ItemState{};
}

void Transition::halt() {
  playing_ = false;
  ++generation_;
  onComplete_ = {};
  if (auto owner = lockAlive(owner_)) clearShakes(*owner);
}

void Transition::stop(bool setToComplete, bool processCallback) {
  if (!playing_) return;
  auto keep = weak_from_this().lock();
  // halt() clears onComplete_, so the callback is taken out first. It runs last, once the
  // transition has stopped, and may start a new play.
  Callback cb = std::move(onComplete_);
  halt();
  if (auto owner = lockAlive(owner_); owner && setToComplete) completeItems(*owner);
  if (processCallback && cb) cb();
}

bool Transition::finishPlay() {
  // A count of 3 goes 2, 1, 0 and then playing ends; -1 is never decremented, so it loops for
  // ever. Looping keeps generation_, as it is still the same run.
  if (timesLeft_ > 0) --timesLeft_;
  if (timesLeft_ != 0) {
    beginPlay();
    return true;
  }
  playing_ = false;
  ++generation_;
  // Moved out before the call, because the callback may call play() and store a new one. The
  // result is false even then, so advance() leaves the new play for a later step.
  Callback cb = std::move(onComplete_);
  onComplete_ = {};
  if (cb) cb();
  return false;
}

void Transition::advance(float dt) {
  if (!playing_) return;
  // A hook may drop the last owner of this transition (by disposing its component).
  auto keep = weak_from_this().lock();
  auto owner = lockAlive(owner_);
  if (!owner) {
    playing_ = false;
    ++generation_;
    onComplete_ = {};
    return;
  }
  dt = std::max(0.f, finiteOr(dt, 0)) * timeScale_;
  if (delayLeft_ > 0) {
    if (dt < delayLeft_) {
      delayLeft_ -= dt;
      return;
    }
    dt -= delayLeft_;
    delayLeft_ = 0;
  }
  for (int plays = 0; plays < kMaxPlaysPerStep; ++plays) {
    const float length = playLength();
    // With length 1 and time_ 0.8, a dt of 0.5 gives 1.3: the range up to 1 runs, then the next
    // play gets the remaining 0.3. An infinite length always takes the branch below, so such a
    // play never finishes by itself.
    const float to = time_ + dt;
    if (to < length) {
      // On false the play was stopped, replaced or its owner disposed, and writing time_ could
      // overwrite the position of a new play.
      if (stepRange(time_, to, owner)) time_ = to;
      return;
    }
    if (!stepRange(time_, length, owner)) return;
    dt = to - length;
    if (!finishPlay()) return;
    if (length <= 0) return;  // a timeline of no length plays once per step
  }
}

// Runs what falls after from and up to and including to; the first range of a play includes from
// as well. Returns false when the caller must not go on with this play.
bool Transition::stepRange(float from, float to, const Ref<Component>& owner) {
  const bool withFrom = atPlayStart_;
  atPlayStart_ = false;
  auto reached = [&](float t) { return (withFrom ? t >= from : t > from) && t <= to; };
  std::vector<Event> events;
  for (std::size_t i : order_) {
    const auto& it = items_[i];
    const auto& st = state_[i];
    const bool starts = !st.started && reached(it.time);
    if (starts) events.push_back({it.time, Phase::Start, i});
    if (starts && !it.label.empty()) events.push_back({it.time, Phase::Hook, i});
    const float span = spanOf(it);
    // No event has run yet while they are gathered, so starts stands in for st.started. A tween at
    // 0.2 lasting 0.1 thus gets both its start and its end in one step from 0 to 0.5.
    if (span > 0 && std::isfinite(span) && !st.done && (st.started || starts) && it.time + span <= to)
      events.push_back({it.time + span, Phase::End, i});
  }
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.time < b.time || (a.time == b.time && a.phase < b.phase);
  });
  const auto generation = generation_;
  for (const auto& e : events)
    if (!runEvent(e, owner, generation)) return false;
  // Tweens still running take their value at the end of the range.
  for (std::size_t i : order_) {
    if (!state_[i].started || state_[i].done) continue;
    updateTween(i, to - items_[i].time, *owner);
    if (generation != generation_ || owner->isDisposed()) return false;
  }
  return true;
}

bool Transition::runEvent(const Event& e, const Ref<Component>& owner, std::uint64_t generation) {
  switch (e.phase) {
    case Phase::End: endItem(e.item, *owner); break;
    case Phase::Start: startItem(e.item, *owner); break;
    case Phase::Hook: fireHook(items_[e.item].label); break;
  }
  // Hooks and actions alike reach game code (a page change's listeners, a size's relations).
  return generation == generation_ && !owner->isDisposed();
}

void Transition::fireHook(const std::string& label) {
  auto it = hooks_.find(label);
  if (it == hooks_.end() || !it->second) return;
  // A copy: the hook may replace or clear itself while it runs.
  Callback cb = it->second;
  cb();
}

// ---- items --------------------------------------------------------------------------------

Ref<Object> Transition::findTarget(Component& owner, const std::string& name) const {
  if (name.empty()) return owner.isDisposed() ? nullptr : owner.self();
  auto child = owner.getChild(name);
  return child && !child->isDisposed() ? child : nullptr;
}

void Transition::startItem(std::size_t i, Component& owner) {
  const auto& it = items_[i];
  auto& st = state_[i];
  st.started = true;
  const bool spans = spanOf(it) > 0;
  if (!spans) st.done = true;
  if (it.action == TransitionAction::Label) return;
  if (it.action == TransitionAction::Sound) {
    if (auto* app = engine::App::current(); app && !it.start.text.empty()) app->audio().playEffect(it.start.text);
    return;
  }
  auto target = findTarget(owner, it.target);
  if (!target) return;  // a missing target is skipped; a tween finds it later if it comes
  if (!spans) {
    // A tween without length jumps to its end value; an item that is not a tween holds its value
    // in start.
    const bool useEnd = it.tween && tweenable(it.action);
    applySet(it, useEnd ? it.end : it.start, *target, owner);
    return;
  }
  if (it.action == TransitionAction::Shake) return;
  resolve(i, *target);
  writeTween(i, *target, 0);
}

void Transition::endItem(std::size_t i, Component& owner) {
  const auto& it = items_[i];
  state_[i].done = true;
  auto target = findTarget(owner, it.target);
  if (!target) return;
  if (it.action == TransitionAction::Shake) {
    moveShake(i, *target, {});
    return;
  }
  resolve(i, *target);
  // A yoyo with an odd number of repeats ends where it began.
  const bool backAtStart = it.yoyo && it.repeat >= 0 && it.repeat % 2 == 1;
  writeTween(i, *target, backAtStart ? 0.f : 1.f);
}

void Transition::updateTween(std::size_t i, float u, Component& owner) {
  const auto& it = items_[i];
  auto target = findTarget(owner, it.target);
  if (!target) return;
  if (it.action == TransitionAction::Shake) {
    moveShake(i, *target, shakeOffset(it.start.a, u, it.duration));
    return;
  }
  resolve(i, *target);
  const float d = it.duration;
  // With d 0.5, u 0.6 gives 1.2: cycle 1, frac 0.2, written as 0.8 when a yoyo runs that cycle
  // backwards. d is above 0 here, as items without a span are done as soon as they start.
  float cycle = std::floor(u / d);
  float frac = u / d - cycle;
  // Past the last cycle the tween holds that cycle's end: with repeat 1, u / d of 2 becomes cycle
  // 1, frac 1. For a yoyo that is progress 0, the same place endItem() leaves it.
  if (it.repeat >= 0 && cycle > static_cast<float>(it.repeat)) {
    cycle = static_cast<float>(it.repeat);
    frac = 1;
  }
  const bool backwards = it.yoyo && std::fmod(cycle, 2.f) == 1.f;
  writeTween(i, *target, backwards ? 1 - frac : frac);
}

void Transition::resolve(std::size_t i, Object& target) {
  auto& st = state_[i];
  // Endpoints are fixed once per play, because reading the target again would pick up the tween's
  // own writes. If start sets only a, to 100, and the target is at (20, 30), from is (100, 30).
  if (st.resolved) return;
  const auto& it = items_[i];
  st.resolved = true;
  if (it.action == TransitionAction::Color) {
    st.fromColor = it.start.color;
    st.toColor = it.end.color;
    return;
  }
  const Vec2 now = readPair(target, it.action);
  st.from = withCurrent(it.start, now);
  st.to = withCurrent(it.end, now);
}

void Transition::writeTween(std::size_t i, Object& target, float progress) {
  const auto& it = items_[i];
  const auto& st = state_[i];
  const float k = easeValue(it.ease, progress);
  if (it.action == TransitionAction::Color) {
    target.setColor(mix(st.fromColor, st.toColor, k));
    return;
  }
  writePair(target, it.action, st.from + (st.to - st.from) * k);
}

void Transition::applySet(const TransitionItem& item, const TransitionValue& v, Object& target, Component& owner) {
  switch (item.action) {
    case TransitionAction::Color: target.setColor(v.color); break;
    case TransitionAction::Visible: target.setVisible(v.flag); break;
    case TransitionAction::Animation:
      if (auto* clip = dynamic_cast<MovieClip*>(&target)) {
        if (v.frame >= 0) clip->setFrame(v.frame);
        clip->setPlaying(v.flag);
      }
      break;
    case TransitionAction::Controller: {
      // The named target's own controller first, else the owner's.
      Ref<Controller> c;
      if (auto* comp = dynamic_cast<Component*>(&target)) c = comp->getController(v.text);
      if (!c) c = owner.getController(v.text);
      if (!c) break;
      if (!v.text2.empty())
        c->setSelectedPage(v.text2);
      else
        c->setSelectedIndex(v.frame);
      break;
    }
    case TransitionAction::Sound:
    case TransitionAction::Shake:
    case TransitionAction::Label: break;
    default: writePair(target, item.action, withCurrent(v, readPair(target, item.action))); break;
  }
}

void Transition::moveShake(std::size_t i, Object& target, Vec2 offset) {
  auto& st = state_[i];
  // Moves by the change of offset only, so whatever else moves the target meanwhile stays.
  const Vec2 delta = offset - st.shakeOffset;
  // Stored before the move, so if code reached by setPosition() stops the play, clearShakes()
  // takes back the new offset.
  st.shakeOffset = offset;
  if (delta.x != 0 || delta.y != 0) target.setPosition(target.x() + delta.x, target.y() + delta.y);
}

void Transition::clearShakes(Component& owner) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    auto& st = state_[i];
    if (items_[i].action != TransitionAction::Shake || !st.started || st.done) continue;
    st.done = true;
    if (auto target = findTarget(owner, items_[i].target)) moveShake(i, *target, {});
  }
}

void Transition::completeItems(Component& owner) {
  // In time order, so of two items on one property the later one wins, as in a full play.
  for (std::size_t i : order_) {
    const auto& it = items_[i];
    auto& st = state_[i];
    if (st.done) continue;
    st.started = true;
    // Completing plays no sounds and fires no hooks; only lasting values are applied. An endless
    // tween goes to its end value below.
    if (it.action == TransitionAction::Label || it.action == TransitionAction::Sound ||
        it.action == TransitionAction::Shake) {
      st.done = true;
      continue;
    }
    if (spanOf(it) > 0) {
      endItem(i, owner);  // marks it done; an item not yet started takes its start values now
      continue;
    }
    st.done = true;
    auto target = findTarget(owner, it.target);
    if (!target) continue;
    const bool useEnd = it.tween && tweenable(it.action);
    applySet(it, useEnd ? it.end : it.start, *target, owner);
  }
}

// ---- auto-play and hooks ------------------------------------------------------------------

void Transition::setAutoPlay(bool on, int times, float delay) {
  // New settings take over a play in progress (a single play becomes the asked-for loop);
  // the same settings again leave a running play alone.
  const bool changed = !autoPlay_ || times != autoPlayTimes_ || delay != autoPlayDelay_;
  autoPlay_ = on;
  autoPlayTimes_ = times;
  autoPlayDelay_ = delay;
  // Turning auto-play off leaves a running play going. With the owner off stage nothing starts
  // here; ownerStageChanged() does it on arrival.
  if (!on || (playing_ && !changed)) return;
  if (auto owner = lockAlive(owner_); owner && owner->onStage()) play(times, delay);
}

// Entering the stage starts over from the beginning, even during a play. Leaving it stops without
// the completion callback and leaves tweened values where they are.
void Transition::ownerStageChanged(bool onStage) {
  if (!autoPlay_) return;
  if (onStage)
    play(autoPlayTimes_, autoPlayDelay_);
  else
    stop(false, false);
}

void Transition::setHook(const std::string& label, Callback cb) {
  if (!lockAlive(owner_)) return;  // a disposed owner keeps no hooks
  // Replaces an earlier hook for the label; fireHook() skips an empty callback.
  hooks_[label] = std::move(cb);
}

void Transition::clearHooks() { hooks_.clear(); }

bool Transition::hasLabel(std::string_view label) const {
  return std::any_of(items_.begin(), items_.end(), [&](const TransitionItem& it) { return it.label == label; });
}

}  // namespace gui
