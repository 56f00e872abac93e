/*
 * Checks how a transition plays its timeline: items set or tween properties of named children,
 * fire label hooks, switch controllers or play sounds at given times. The usual path is to add
 * items to a Timeline, call play, which only arms the playback, and then advance it by hand while
 * watching the box and the journal. Hooks may stop, replay or dispose what is running, so several
 * tests check that nothing from the old play leaks through. Tests that need a stage, audio or
 * toolkit stepping use GuiFixture.
 */
#include "gui/Transition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "gui/Controller.h"
#include "gui/MovieClip.h"
#include "gui/Root.h"
#include "support/GuiFixture.h"

namespace gui {
namespace {

// A label names no target; what happens at its time is up to the hook set under the same label.
TransitionItem labelAt(float time, std::string label) {
  TransitionItem it;
  it.time = time;
  it.action = TransitionAction::Label;
  it.label = std::move(label);
  return it;
}

// A plain set carries its value in start; end matters once moveXY turns the item into a tween.
TransitionItem setXY(float time, Vec2 xy, std::string target = "box") {
  TransitionItem it;
  it.time = time;
  it.target = std::move(target);
  it.action = TransitionAction::XY;
  it.start.a = xy.x;
  it.start.b = xy.y;
  return it;
}

TransitionItem moveXY(float time, float duration, Vec2 from, Vec2 to, std::string target = "box") {
  TransitionItem it = setXY(time, from, std::move(target));
  it.tween = true;
  it.duration = duration;
  // Linear easing keeps expected positions simple: a tween halfway through its time is halfway
  // along its path.
  it.ease = Ease::Linear;
  it.end.a = to.x;
  it.end.b = to.y;
  return it;
}

// A component with a child "box" and one transition "t0", stepped by hand.
struct Timeline {
  // Must stay before t, whose initialiser takes it: members are initialised in the order they are
  // declared.
  Ref<Component> owner = std::make_shared<Component>();
  Ref<Object> box = std::make_shared<Object>();
  Ref<Transition> t = std::make_shared<Transition>(owner, "t0");
  std::vector<std::string> journal;

  Timeline() {
    // Items find their targets by name, so without it the box would never move.
    box->setName("box");
    owner->addChild(box);
    owner->addTransition(t);
  }
  // A hook that writes its label into the journal.
  void note(const std::string& label) {
    // The hook captures this, so a Timeline must stay in place for as long as its hooks can fire.
    t->setHook(label, [this, label] { journal.push_back(label); });
  }
  // Sums of 1/60 are not exact in floating point, so tests go a few steps past a boundary, or stop
  // short of it, when the exact step would matter.
  void steps(int n, float dt = 1.f / 60) {
    for (int i = 0; i < n; ++i) t->advance(dt);
  }
};

TEST(Transition, aTweenMovesItsTargetOverItsDurationAndASetWaitsForItsTime) {
  Timeline tl;
  tl.t->addItem(moveXY(0, 1, {0, 0}, {100, 50}));
  tl.t->addItem(setXY(1.5f, {7, 7}));
  // The set at 1.5 s outlasts the tween, which ends at 1 s, and so decides the length.
  EXPECT_FLOAT_EQ(tl.t->totalDuration(), 1.5f);
  tl.t->play();
  tl.t->advance(0.5f);
  EXPECT_EQ(tl.box->position(), (Vec2{50, 25}));
  tl.t->advance(0.5f);
  EXPECT_EQ(tl.box->position(), (Vec2{100, 50}));
  // Now at 1.4 s: the tween is over and the set is not yet due, so the box rests at the tween's
  // end.
  tl.t->advance(0.4f);
  EXPECT_EQ(tl.box->position(), (Vec2{100, 50}));
  EXPECT_TRUE(tl.t->playing());
  tl.t->advance(0.2f);
  EXPECT_EQ(tl.box->position(), (Vec2{7, 7}));
  EXPECT_FALSE(tl.t->playing());
}

TEST(Transition, aHookFiresOncePerLoop) {
  Timeline tl;
  tl.t->addItem(moveXY(0, 1, {0, 0}, {100, 0}));
  tl.t->addItem(labelAt(0.5f, "mid"));
  tl.note("mid");
  int completed = 0;
  tl.t->play(3, 0, [&] { ++completed; });
  // About one second, the length of one loop, with the label crossed once at its middle.
  tl.steps(60);
  EXPECT_EQ(tl.journal.size(), 1u);
  // Two more loops, with five extra steps so that rounding cannot leave the third one unfinished.
  tl.steps(2 * 60 + 5);
  EXPECT_EQ(tl.journal.size(), 3u);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tl.t->playing());
  tl.steps(120);
  EXPECT_EQ(tl.journal.size(), 3u);
}

TEST(Transition, anEndlessLoopFiresItsHooksOnEveryLoopAndNeverCompletes) {
  Timeline tl;
  tl.t->addItem(labelAt(0.25f, "quarter"));
  // As the last item it makes a loop 0.5 s long, or 30 steps. Ten loops with two hooks each give
  // the 20 journal entries.
  tl.t->addItem(labelAt(0.5f, "end"));
  tl.note("quarter");
  tl.note("end");
  bool completed = false;
  tl.t->play(-1, 0, [&] { completed = true; });
  tl.steps(10 * 30);  // ten loops of half a second
  ASSERT_EQ(tl.journal.size(), 20u);
  for (std::size_t i = 0; i < tl.journal.size(); ++i) EXPECT_EQ(tl.journal[i], i % 2 ? "end" : "quarter");
  EXPECT_TRUE(tl.t->playing());
  EXPECT_FALSE(completed);
}

TEST(Transition, aHookAtZeroFiresAtTheStartOfEachPlay) {
  Timeline tl;
  tl.t->addItem(labelAt(0, "start"));
  tl.t->addItem(moveXY(0, 1, {0, 0}, {10, 0}));
  tl.note("start");
  tl.t->play(2);
  EXPECT_TRUE(tl.journal.empty()) << "play itself fires nothing";
  // A step of zero length is enough to fire what stands at time 0.
  tl.t->advance(0);
  EXPECT_EQ(tl.journal.size(), 1u);
  // 59/60 s: still inside the first play, so the hook must not fire again. The next two steps
  // cross the one-second mark.
  tl.steps(59);
  EXPECT_EQ(tl.journal.size(), 1u);
  tl.steps(2);
  EXPECT_EQ(tl.journal.size(), 2u) << "the second play starts with its hook";
  tl.steps(120);
  EXPECT_EQ(tl.journal.size(), 2u);
}

TEST(Transition, aLargeStepRunsEveryCrossedItemAndHookInTimeOrderAcrossLoops) {
  Timeline tl;
  // Added out of order: the timeline sorts them.
  tl.t->addItem(labelAt(1, "c"));
  tl.t->addItem(setXY(0.5f, {50, 0}));
  tl.t->addItem(labelAt(0.5f, "b"));
  tl.t->addItem(labelAt(0.2f, "a"));
  // Added after label "a" of the same time, yet the journal expects "a20": at equal times a set
  // goes before a hook, whichever was added first.
  tl.t->addItem(setXY(0.2f, {20, 0}));
  // Each hook appends the box's x, so the journal shows both the order of the hooks and what had
  // been set when they ran. No set stands at 1 s, so "c" still sees 50.
  for (const char* l : {"a", "b", "c"})
    tl.t->setHook(l, [&tl, l] { tl.journal.push_back(l + std::to_string(int(tl.box->x()))); });
  int completed = 0;
  tl.t->play(2, 0, [&] {
    ++completed;
    tl.journal.push_back("done");
  });
  // One step far longer than both one-second plays. It must walk through each of them, not jump to
  // the end, and complete once.
  tl.t->advance(10);
  // Each hook sees the set at its own time already made.
  EXPECT_EQ(tl.journal, (std::vector<std::string>{"a20", "b50", "c50", "a20", "b50", "c50", "done"}));
  EXPECT_EQ(completed, 1);
}

TEST(Transition, theCompletionCallbackRunsOnlyAfterTheLastOfAFinitePlay) {
  struct Case {
    int times;
    int completionsAfterFourSeconds;
    bool playingAfter;
  };
  // Zero times plays once, just as one does. Eight plays of 0.5 s need 4 s and are still running
  // at the check; -1 never finishes.
  for (const Case c : {Case{1, 1, false}, Case{0, 1, false}, Case{3, 1, false}, Case{8, 0, true}, Case{-1, 0, true}}) {
    SCOPED_TRACE(c.times);
    Timeline tl;
    tl.t->addItem(moveXY(0, 0.5f, {0, 0}, {10, 0}));
    int completed = 0;
    tl.t->play(c.times, 0, [&] { ++completed; });
    // 234 steps, about 3.9 s: well past three plays and just short of eight.
    tl.steps(4 * 60 - 6);
    EXPECT_EQ(completed, c.completionsAfterFourSeconds);
    EXPECT_EQ(tl.t->playing(), c.playingAfter);
  }
}

TEST(Transition, aHookThatStopsItsOwnTransitionEndsThePlayThere) {
  struct Case {
    bool setToComplete;
    Vec2 expected;
  };
  // Stopping at 0.2 s leaves the box where the first set put it, at 10; with setToComplete it
  // jumps to the last set's 90.
  for (const Case c : {Case{false, {10, 0}}, Case{true, {90, 0}}}) {
    SCOPED_TRACE(c.setToComplete);
    Timeline tl;
    tl.t->addItem(setXY(0.1f, {10, 0}));
    tl.t->addItem(labelAt(0.2f, "stop"));
    tl.t->addItem(labelAt(0.2f, "never"));
    tl.t->addItem(setXY(0.5f, {90, 0}));
    tl.note("never");
    tl.t->setHook("stop", [&tl, c] { tl.t->stop(c.setToComplete); });
    int completed = 0;
    tl.t->play(2, 0, [&] { ++completed; });
    // Long enough to cross both plays in one call, so the stop has to take effect in the middle of
    // the step: neither the second label nor the second play may run.
    tl.t->advance(3);
    EXPECT_FALSE(tl.t->playing());
    EXPECT_TRUE(tl.journal.empty());
    EXPECT_EQ(tl.box->position(), c.expected);
    EXPECT_EQ(completed, 0);
  }
}

TEST(Transition, aHookThatReplaysItsOwnTransitionStartsItAgainFromZero) {
  Timeline tl;
  tl.t->addItem(labelAt(0, "start"));
  tl.t->addItem(labelAt(0.5f, "replay"));
  tl.t->addItem(labelAt(0.5f, "after"));
  tl.t->addItem(labelAt(1, "end"));
  tl.note("start");
  tl.note("after");
  tl.note("end");
  int replays = 0;
  std::vector<int> completions;
  tl.t->setHook("replay", [&] {
    tl.journal.push_back("replay");
    // Replays the first time only, otherwise the timeline would restart for ever at 0.5 s. The new
    // play replaces the callback of the one it interrupts.
    if (replays++ == 0) tl.t->play(1, 0, [&] { completions.push_back(2); });
  });
  tl.t->play(1, 0, [&] { completions.push_back(1); });
  tl.steps(5 * 60);
  // "after" shares its time with "replay" but is missing from the interrupted play; it appears
  // once the second play gets past 0.5 s.
  EXPECT_EQ(tl.journal, (std::vector<std::string>{"start", "replay", "start", "replay", "after", "end"}));
  EXPECT_EQ(completions, std::vector<int>{2}) << "the first play's callback went with it";
}

TEST(Transition, aHookThatDisposesTheOwnerEndsEverythingWithoutTouchingFreedMemory) {
  test_support::GuiFixture ui;
  std::vector<std::string> journal;
  WeakRef<Component> weakOwner;
  WeakRef<Transition> weakT;
  int completed = 0;
  {
    auto owner = std::make_shared<Component>();
    auto box = std::make_shared<Object>();
    box->setName("box");
    owner->addChild(box);
    auto t = std::make_shared<Transition>(owner, "t0");
    owner->addTransition(t);
    t->addItem(moveXY(0, 1, {0, 0}, {100, 0}));
    t->addItem(labelAt(0.5f, "bye"));
    t->addItem(labelAt(0.5f, "later"));
    t->addItem(setXY(0.5f, {1, 1}));
    weakOwner = owner;
    weakT = t;
    // Holds the owner weakly, so that the hook itself does not keep alive the component whose
    // release is checked below.
    t->setHook("bye", [weakOwner, &journal] {
      journal.push_back("bye");
      if (auto o = lockAlive(weakOwner)) o->dispose();
    });
    t->setHook("later", [&journal] { journal.push_back("later"); });
    t->play(-1, 0, [&completed] { ++completed; });
    ui.root().addChild(owner);  // the root now holds the only reference
  }
  // Crosses 0.5 s, where "bye" disposes the owner in the middle of a step. The "later" hook at the
  // same time and the remaining loops must be dropped.
  ui.step(2);
  EXPECT_EQ(journal, std::vector<std::string>{"bye"});
  EXPECT_TRUE(weakOwner.expired());
  EXPECT_TRUE(weakT.expired());
  EXPECT_EQ(completed, 0);
}

TEST(Transition, disposingTheOwnerStopsItsTransitionsAndDropsTheirHooks) {
  Timeline tl;
  tl.t->addItem(labelAt(0.5f, "x"));
  tl.note("x");
  tl.t->play(-1);
  tl.owner->dispose();
  EXPECT_FALSE(tl.t->playing());
  // play on a disposed owner's transition has to be harmless and start nothing; the same goes for
  // the new hook set next.
  tl.t->play(-1);
  EXPECT_FALSE(tl.t->playing()) << "a disposed owner's transitions stay inert";
  tl.t->setHook("x", [] {});
  tl.steps(120);
  EXPECT_TRUE(tl.journal.empty());
}

TEST(Transition, stopWithSetToCompleteJumpsToTheFinalValuesWithoutHooks) {
  Timeline tl;
  auto other = std::make_shared<Object>();
  other->setName("other");
  tl.owner->addChild(other);
  tl.t->addItem(moveXY(0, 1, {0, 0}, {100, 0}));
  TransitionItem alpha;
  alpha.time = 2;
  alpha.target = "other";
  alpha.action = TransitionAction::Alpha;
  alpha.tween = true;
  alpha.duration = 1;
  alpha.start.a = 1;
  alpha.end.a = 0.25f;
  alpha.repeat = 2;
  alpha.yoyo = true;  // forth, back, forth: ends at its end value
  tl.t->addItem(alpha);
  TransitionItem hide;
  hide.time = 2.5f;
  hide.target = "other";
  hide.action = TransitionAction::Visible;
  hide.start.flag = false;
  tl.t->addItem(hide);
  tl.t->addItem(labelAt(2.5f, "hook"));
  tl.note("hook");
  int completed = 0;
  tl.t->play(1, 0, [&] { ++completed; });
  tl.t->advance(0.5f);
  // Without arguments, stop jumps to the final values and leaves out the completion callback. At
  // 0.5 s the alpha and visibility items have not even started, yet their final values are
  // applied.
  tl.t->stop();
  EXPECT_EQ(tl.box->position(), (Vec2{100, 0}));
  EXPECT_FLOAT_EQ(other->alpha(), 0.25f);
  EXPECT_FALSE(other->visible());
  EXPECT_TRUE(tl.journal.empty());
  EXPECT_EQ(completed, 0);

  // With processCallback the completion runs.
  tl.t->play(1, 0, [&] { ++completed; });
  tl.t->advance(0.1f);
  // The first argument turns off the jump to the final values, the second asks for the completion
  // callback.
  tl.t->stop(false, true);
  EXPECT_EQ(completed, 1);
  tl.t->stop(true, true);
  EXPECT_EQ(completed, 1) << "stopping a stopped transition does nothing";
}

TEST(Transition, repeatsAndYoyoPlayAnItemBackAndForth) {
  Timeline tl;
  TransitionItem it = moveXY(0, 1, {0, 0}, {100, 0});
  // One repeat means one extra run after the first, so the item lasts 2 s: there and, with yoyo,
  // back again.
  it.repeat = 1;
  it.yoyo = true;
  tl.t->addItem(it);
  EXPECT_FLOAT_EQ(tl.t->totalDuration(), 2);
  tl.t->play();
  tl.t->advance(0.5f);
  EXPECT_FLOAT_EQ(tl.box->x(), 50);
  // 1.25 s in all: a quarter of the way back from 100.
  tl.t->advance(0.75f);
  EXPECT_FLOAT_EQ(tl.box->x(), 75) << "on the way back";
  tl.t->advance(1);
  EXPECT_FLOAT_EQ(tl.box->x(), 0) << "an odd repeat of a yoyo ends at its start";
  EXPECT_FALSE(tl.t->playing());
}

TEST(Transition, unsetStartComponentsTakeTheTargetsValueWhenTheItemStarts) {
  Timeline tl;
  TransitionItem it = moveXY(1, 1, {0, 0}, {100, 100});
  it.start.bSet = false;  // y starts where the box is at 1 s
  it.end.aSet = false;    // x keeps the box's x
  tl.t->addItem(it);
  tl.box->setPosition(40, 0);
  tl.t->play();
  tl.t->advance(0.5f);
  // Moved while the item is still waiting. It must read y when it starts at 1 s and find 60, not
  // the 0 it had when play was called.
  tl.box->setPosition(40, 60);
  tl.t->advance(1);
  // At 1.5 s the tween is half done: x runs from the given 0 to the box's own 40 and is at 20, y
  // runs from 60 to 100 and is at 80.
  EXPECT_FLOAT_EQ(tl.box->x(), 0 + (40 - 0) * 0.5f);
  EXPECT_FLOAT_EQ(tl.box->y(), 60 + (100 - 60) * 0.5f);
}

TEST(Transition, aTargetDisposedMidPlayIsSkippedAndThePlayGoesOn) {
  Timeline tl;
  auto other = std::make_shared<Object>();
  other->setName("other");
  tl.owner->addChild(other);
  tl.t->addItem(moveXY(0, 1, {0, 0}, {100, 0}));
  tl.t->addItem(moveXY(0, 1, {0, 0}, {100, 0}, "other"));
  tl.t->addItem(setXY(0.8f, {5, 5}));
  tl.t->addItem(setXY(0.9f, {1, 1}, "nobody"));  // never there at all
  bool completed = false;
  tl.t->play(1, 0, [&] { completed = true; });
  tl.t->advance(0.5f);
  // Ends the box's tween and leaves the later set at 0.8 s without a target. Neither may disturb
  // the other child's tween or the completion.
  tl.box->dispose();
  tl.t->advance(0.2f);
  EXPECT_FLOAT_EQ(other->x(), 70);
  tl.t->advance(1);
  EXPECT_FLOAT_EQ(other->x(), 100);
  EXPECT_TRUE(completed);
}

TEST(Transition, aDelayWaitsAndTheTimeScaleSpeedsEverythingUp) {
  Timeline tl;
  tl.t->addItem(moveXY(0, 1, {0, 0}, {100, 0}));
  tl.t->setTimeScale(2);
  tl.t->play(1, 1);  // a delay of one second, run at double speed
  // At double speed this uses 0.8 s of the one-second delay: the time scale applies to the delay
  // too.
  tl.t->advance(0.4f);
  EXPECT_FLOAT_EQ(tl.box->x(), 0);
  tl.t->advance(0.35f);  // 0.2 s of delay left, then 0.5 s of timeline
  EXPECT_FLOAT_EQ(tl.box->x(), 50);
  tl.t->setTimeScale(-3);  // ignored
  EXPECT_FLOAT_EQ(tl.t->timeScale(), 2);
}

TEST(Transition, aShakeWobblesItsTargetAndPutsItBack) {
  Timeline tl;
  tl.box->setPosition(200, 100);
  TransitionItem shake;
  shake.target = "box";
  shake.action = TransitionAction::Shake;
  // How far the shake may move the target on each axis, in pixels; the check in the loop adds 0.01
  // for rounding.
  shake.start.a = 8;
  shake.duration = 0.5f;
  tl.t->addItem(shake);
  tl.t->play();
  bool moved = false;
  // Twenty steps are a third of a second, so the whole loop stays inside the 0.5 s shake.
  for (int i = 0; i < 20; ++i) {
    tl.t->advance(1.f / 60);
    moved = moved || tl.box->position() != Vec2{200, 100};
    EXPECT_LE(std::abs(tl.box->x() - 200), 8.01f);
  }
  EXPECT_TRUE(moved);
  tl.t->advance(1);
  EXPECT_EQ(tl.box->position(), (Vec2{200, 100}));
  // Stopped mid-shake it goes back too.
  tl.t->play();
  tl.t->advance(0.1f);
  // Even without the jump to the final values, a shake must give the target back the position it
  // had before.
  tl.t->stop(false);
  EXPECT_EQ(tl.box->position(), (Vec2{200, 100}));
}

TEST(Transition, aTimelineOfNoLengthLoopsOncePerStepInsteadOfHanging) {
  Timeline tl;
  tl.t->addItem(labelAt(0, "tick"));
  tl.note("tick");
  // The one item stands at 0, so a loop takes no time and an endless play could go round for ever
  // within one step. Each advance is held to a single loop.
  tl.t->play(-1);
  tl.t->advance(100);
  tl.t->advance(100);
  EXPECT_EQ(tl.journal.size(), 2u);
}

TEST(Transition, controllerVisibleColourAndAnimationItemsSetTheirTargets) {
  Timeline tl;
  auto c1 = std::make_shared<Controller>("c1", std::vector<std::string>{"up", "down", "over"});
  tl.owner->addController(c1);
  auto clip = std::make_shared<MovieClip>();
  clip->setName("clip");
  std::vector<ImageSource> frames(4);
  clip->setFrames(frames);
  tl.owner->addChild(clip);

  TransitionItem byName;
  byName.time = 0.1f;
  byName.action = TransitionAction::Controller;
  // The controller is named in text and its page in text2. No target is set, and the controller is
  // found on the transition's owner.
  byName.start.text = "c1";
  byName.start.text2 = "over";
  TransitionItem byIndex = byName;
  byIndex.time = 0.2f;
  // With no page name the index in frame decides, here page 1, "down".
  byIndex.start.text2.clear();
  byIndex.start.frame = 1;
  TransitionItem stopAt;
  stopAt.time = 0.1f;
  stopAt.target = "clip";
  stopAt.action = TransitionAction::Animation;
  stopAt.start.flag = false;
  // The last of the four frames. With flag false the clip stands still on it.
  stopAt.start.frame = 3;
  TransitionItem hide;
  hide.time = 0.1f;
  hide.target = "box";
  hide.action = TransitionAction::Visible;
  hide.start.flag = false;
  for (const auto& it : {byName, byIndex, stopAt, hide}) tl.t->addItem(it);

  std::vector<int> pages;
  // Falls between the two controller items, so the hook sees "over", index 2, before the item at
  // 0.2 s switches to index 1.
  tl.t->addItem(labelAt(0.15f, "look"));
  tl.t->setHook("look", [&] { pages.push_back(c1->selectedIndex()); });
  tl.t->play();
  tl.t->advance(1);
  EXPECT_EQ(pages, std::vector<int>{2});
  EXPECT_EQ(c1->selectedIndex(), 1);
  EXPECT_FALSE(tl.box->visible());
  EXPECT_FALSE(clip->playing());
  EXPECT_EQ(clip->frame(), 3);
}

TEST(Transition, soundItemsPlayTheirEffect) {
  // Supplies the running app whose audio the sound item plays through and which records the
  // effects played.
  test_support::GuiFixture ui;
  ui.app().audio().registerClip("itemClicked", engine::AudioClip{std::vector<std::int16_t>(100), 44100, 1});
  Timeline tl;
  TransitionItem sound;
  sound.time = 0.2f;
  sound.action = TransitionAction::Sound;
  sound.start.text = "itemClicked";
  tl.t->addItem(sound);
  tl.t->play();
  tl.t->advance(0.1f);
  EXPECT_TRUE(ui.app().audio().effectsPlayed().empty());
  tl.t->advance(0.2f);
  EXPECT_EQ(ui.app().audio().effectsPlayed(), std::vector<std::string>{"itemClicked"});
}

TEST(Transition, anAutoPlayTransitionPlaysOnStageAndStopsOffIt) {
  test_support::GuiFixture ui;
  Timeline tl;
  tl.t->addItem(labelAt(0.5f, "tick"));
  tl.note("tick");
  tl.t->setAutoPlay(true, -1, 0);
  EXPECT_FALSE(tl.t->playing()) << "not on stage yet";
  ui.root().addChild(tl.owner);
  EXPECT_TRUE(tl.t->playing());
  // The loop is 0.5 s long, so 1.05 s gives two ticks, with a little to spare for rounding.
  ui.step(1.05);
  EXPECT_EQ(tl.journal.size(), 2u);
  tl.owner->removeFromParent();
  EXPECT_FALSE(tl.t->playing());
  ui.step(1);
  EXPECT_EQ(tl.journal.size(), 2u);
  // Switched on while on stage, it plays at once.
  tl.t->setAutoPlay(false);
  // Back on stage with auto-play switched off, so being added must not start it.
  ui.root().addChild(tl.owner);
  EXPECT_FALSE(tl.t->playing());
  tl.t->setAutoPlay(true, 1, 0);
  EXPECT_TRUE(tl.t->playing());
  // Looping it now turns the single play into an endless one.
  tl.t->setAutoPlay(true, -1, 0);
  // A single play would end after 0.5 s; still playing after 3 s proves the change to endless
  // reached the running play. The two old ticks plus about six new ones satisfy the loose bound of
  // five.
  ui.step(3);
  EXPECT_TRUE(tl.t->playing());
  EXPECT_GE(tl.journal.size(), 5u);
}

TEST(Transition, theToolkitStepsPlayingTransitionsEachFrame) {
  test_support::GuiFixture ui;
  Timeline tl;
  ui.root().addChild(tl.owner);
  tl.t->addItem(moveXY(0, 1, {0, 0}, {120, 0}));
  bool completed = false;
  tl.t->play(1, 0, [&] { completed = true; });
  // Nothing here calls advance on the transition: being stepped through the fixture is what moves
  // it.
  ui.step(0.5);
  EXPECT_NEAR(tl.box->x(), 60, 0.5f);
  ui.step(0.55);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(tl.box->x(), 120);
}

TEST(Transition, badPackageNumbersAreTamed) {
  Timeline tl;
  // The negative time and the NaN duration both become 0 when the item is added, as the stored
  // item shows.
  TransitionItem it = moveXY(-5, std::numeric_limits<float>::quiet_NaN(), {0, 0}, {10, 0});
  it.start.a = std::numeric_limits<float>::infinity();
  // A negative repeat must not be taken for an endless one: the play has to be over after one
  // step.
  it.repeat = -40;
  tl.t->addItem(it);
  EXPECT_FLOAT_EQ(tl.t->items()[0].time, 0);
  EXPECT_FLOAT_EQ(tl.t->items()[0].duration, 0);
  tl.t->play();
  tl.t->advance(1);
  EXPECT_FLOAT_EQ(tl.box->x(), 10) << "a tween of no length sets its end value";
  EXPECT_FALSE(tl.t->playing());
}

}  // namespace
}  // namespace gui
