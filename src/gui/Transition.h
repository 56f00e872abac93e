#pragma once
// A named timeline of a component: items that tween or set properties of its children (or of
// the component itself) at given times, plus labelled hooks. Described as data (from the
// package), stepped by the toolkit each frame with an explicit dt. A hook fires every time the
// timeline passes its label, on every loop.

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "gui/Ease.h"
#include "gui/Types.h"

namespace gui {

enum class TransitionAction {
  XY,          // a, b = x, y
  Size,        // a, b = width, height
  Scale,       // a, b = scaleX, scaleY
  Pivot,       // a, b = pivot x, y (0..1)
  Rotation,    // a = degrees
  Alpha,       // a = 0..1
  Visible,     // flag
  Color,       // color
  Animation,   // movie clip: flag = playing, frame = frame to show (-1 keeps it)
  Controller,  // text = controller name, text2 = page name (or frame = page index)
  Sound,       // text = effect name
  Shake,       // a = amplitude px, duration = seconds
  Label,       // nothing but a hook label at `time`
};

struct TransitionValue {
  float a = 0, b = 0;
  bool aSet = true, bSet = true;  // an unset component keeps the target's current value
  bool flag = true;
  int frame = -1;
  Color color;
  std::string text, text2;
};

struct TransitionItem {
  float time = 0;           // seconds from the timeline's start
  std::string target;       // child name; empty = the owner component
  TransitionAction action = TransitionAction::Label;
  std::string label;        // hook label fired when the timeline reaches `time`
  bool tween = false;       // tween from `start` to `end` over `duration`, else set `start` at `time`
  float duration = 0;
  Ease ease = kDefaultEase;
  int repeat = 0;           // extra plays of this tween; -1 endless
  bool yoyo = false;
  TransitionValue start, end;
};

class Transition : public std::enable_shared_from_this<Transition> {
 public:
  Transition(WeakRef<Component> owner, std::string name);
  ~Transition();

  const std::string& name() const { return name_; }
  Component* owner() const;

  // Items are added by the package loader (or tests) before the first play.
  void addItem(TransitionItem item);
  const std::vector<TransitionItem>& items() const { return items_; }
  // Length of one play in seconds (the end of the last item; an endlessly repeating tween
  // counts once here, but keeps the play from ever ending).
  float totalDuration() const;

  // Plays `times` times (any negative number: endlessly; 0 counts as 1) after `delay` seconds;
  // onComplete runs after the last play (never for endless plays, nor when stopped without
  // processing it). Playing while playing restarts without the old callback. The timeline
  // starts on the next step, so a hook at 0 never fires inside this call. May be called from a
  // hook or a handler; a disposed owner makes it do nothing.
  void play(int times = 1, float delay = 0, Callback onComplete = {});
  // Stops; with setToComplete the items not yet over jump to their final values (no hook
  // fires, no sound plays); with processCallback the completion callback runs. Shakes are
  // always taken back. Safe from a hook; stopping a stopped transition does nothing.
  void stop(bool setToComplete = true, bool processCallback = false);
  bool playing() const { return playing_; }
  // Playing, never to end by itself, and with nothing ahead but the loop: endless plays, or an
  // item that repeats endlessly once every other item and hook of the timeline has been passed.
  bool onlyLoopsOn() const {
    if (!playing_) return false;
    if (timesLeft_ < 0) return true;
    return !std::isfinite(playLength()) && time_ >= totalDuration();
  }

  // Auto-play: the transition plays by itself whenever its owner is put on stage, and stops
  // when the owner leaves the stage. Switched on (or given other times or delay) while the
  // owner is on stage, it plays at once, replacing a play in progress.
  void setAutoPlay(bool on, int times = -1, float delay = 0);
  bool autoPlay() const { return autoPlay_; }
  int autoPlayTimes() const { return autoPlayTimes_; }
  float autoPlayDelay() const { return autoPlayDelay_; }

  // Speeds up (above 1) or slows down the timeline, delay included; negative or bad values are ignored.
  void setTimeScale(float s);
  float timeScale() const { return timeScale_; }

  // Sets the callback of a hook label, replacing any earlier one for it. The callback keeps
  // only weak references to what it touches; it is dropped when the owner is disposed.
  void setHook(const std::string& label, Callback cb);
  void clearHooks();
  bool hasLabel(std::string_view label) const;

  // Steps the timeline by dt game seconds (the toolkit calls this for playing transitions).
  // Everything the step passes happens in time order: sets, tween starts and ends, hooks, and
  // loops back to 0. A hook may stop, restart or play this or any transition, dispose the
  // owner or change scenes: the step then ends at once, touching nothing more.
  void advance(float dt);

  // The owner was put on stage or taken off it: an auto-play transition plays or stops.
  // Called by the owner component.
  void ownerStageChanged(bool onStage);

 private:
  // What one item does in the current play.
  struct ItemState {
    bool started = false, done = false;
    bool resolved = false;  // start and end values taken from the target
    Vec2 from, to;
    Color fromColor, toColor;
    Vec2 shakeOffset;  // how far a shake has moved the target from where it stands
  };
  // At one time, tweens end, then items start, then hooks fire (seeing all of that time's
  // values); each phase in the order the items were added.
  enum class Phase { End, Start, Hook };
  struct Event {
    float time;
    Phase phase;
    std::size_t item;
  };

  // One play's length; infinite while an item repeats endlessly.
  float playLength() const;
  // The time after an item's start at which it is over (0 for sets).
  float spanOf(const TransitionItem& item) const;
  // Runs what lies in (from, to] (or [from, to] at the start of a play); false when a hook
  // or an action stopped, restarted or disposed things so that the step must end.
  bool stepRange(float from, float to, const Ref<Component>& owner);
  bool runEvent(const Event& e, const Ref<Component>& owner, std::uint64_t generation);
  // Ends one play: counts it, then loops (true) or completes (false).
  bool finishPlay();
  void beginPlay();
  void halt();
  void fireHook(const std::string& label);

  Ref<Object> findTarget(Component& owner, const std::string& name) const;
  void startItem(std::size_t i, Component& owner);
  void endItem(std::size_t i, Component& owner);
  void updateTween(std::size_t i, float localTime, Component& owner);
  void resolve(std::size_t i, Object& target);
  void applySet(const TransitionItem& item, const TransitionValue& v, Object& target, Component& owner);
  void writeTween(std::size_t i, Object& target, float progress);
  void moveShake(std::size_t i, Object& target, Vec2 offset);
  // Takes back every shake offset still on a target.
  void clearShakes(Component& owner);
  // Brings every item not yet over to its final value (stop with setToComplete).
  void completeItems(Component& owner);

  WeakRef<Component> owner_;
  std::string name_;
  std::vector<TransitionItem> items_;
  std::vector<std::size_t> order_;  // item indexes by time (stable)
  std::vector<ItemState> state_;
  std::unordered_map<std::string, Callback> hooks_;
  Callback onComplete_;
  bool playing_ = false;
  bool autoPlay_ = false;
  int autoPlayTimes_ = -1;
  float autoPlayDelay_ = 0;
  int timesLeft_ = 0;  // plays still to run, this one included; negative = endless
  float delayLeft_ = 0;
  float time_ = 0;
  bool atPlayStart_ = false;  // the next step includes time 0
  float timeScale_ = 1;
  std::uint64_t generation_ = 0;  // changes on every play and stop
};

}  // namespace gui
