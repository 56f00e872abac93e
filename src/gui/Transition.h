#pragma once
// A named timeline of a component: items that tween or set properties of its children (or of
// the component itself) at given times, plus labelled hooks. Described as data (from the
// package), stepped by the toolkit each frame with an explicit dt. A hook fires every time the
// timeline passes its label, on every loop.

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
  // Length of one play in seconds (the end of the last item).
  float totalDuration() const;

  // Plays `times` times (-1 endlessly) after `delay` seconds; onComplete runs after the last
  // play (never for endless plays, nor when stopped without processing it). Playing while
  // playing restarts. May be called from a hook or a handler.
  void play(int times = 1, float delay = 0, Callback onComplete = {});
  // Stops; with setToComplete the targets jump to their final values; with processCallback
  // the completion callback runs.
  void stop(bool setToComplete = true, bool processCallback = false);
  bool playing() const { return playing_; }

  // Auto-play: the transition plays by itself whenever its owner is put on stage.
  void setAutoPlay(bool on, int times = -1, float delay = 0);
  bool autoPlay() const { return autoPlay_; }
  int autoPlayTimes() const { return autoPlayTimes_; }
  float autoPlayDelay() const { return autoPlayDelay_; }

  void setTimeScale(float s) { timeScale_ = s; }
  float timeScale() const { return timeScale_; }

  // Sets the callback of a hook label, replacing any earlier one for it. The callback keeps
  // only weak references to what it touches; it is dropped when the owner is disposed.
  void setHook(const std::string& label, Callback cb);
  void clearHooks();
  bool hasLabel(std::string_view label) const;

  // Steps the timeline by dt game seconds (the toolkit calls this for playing transitions).
  void advance(float dt);

 private:
  void applyAt(float from, float to);
  void finishPlay();

  WeakRef<Component> owner_;
  std::string name_;
  std::vector<TransitionItem> items_;
  std::unordered_map<std::string, Callback> hooks_;
  Callback onComplete_;
  bool playing_ = false;
  bool autoPlay_ = false;
  int autoPlayTimes_ = -1;
  float autoPlayDelay_ = 0;
  int timesLeft_ = 0;
  float delayLeft_ = 0;
  float time_ = 0;
  float timeScale_ = 1;
};

}  // namespace gui
