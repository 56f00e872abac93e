/*
 * Pins down when a sequence's callbacks fire and what ends it: completion, a kill, or the loss of
 * its linked owner. The fixture owns a manager, so sequences created in a test body attach to it,
 * and step() numbers each update before running it, which lets record() note the frame of each
 * firing. A table of timelines checks exact frames; the tests after it cover long runs, pausing,
 * wall time, bad steps and the release of captured objects. The last test uses no fixture, because
 * it needs a process without a current manager.
 */
#include "tween/Sequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tween/Manager.h"

namespace {

// One sixtieth has no exact binary form, so timelines that end right on a frame, such as 0.5 s at
// frame 30, test the handling of rounding as well.
constexpr double kFrame = 1.0 / 60.0;

// Steps the manager frame by frame and records on which frame each callback fired.
class SequenceTest : public ::testing::Test {
 protected:
  // Built anew for each test before its body runs, and gone before the next test builds its own,
  // since two managers may not live at once.
  tween::Manager manager;
  int frame = 0;
  std::vector<std::string> fired;
  // Matches `fired` entry for entry as long as callbacks come from record(); lambdas that push to
  // `fired` themselves add nothing here.
  std::vector<int> firedAt;

  // The callback keeps its own copy of the name but points at the fixture, so it must not run
  // after the fixture is gone.
  tween::Callback record(std::string name) {
    return [this, name] {
      fired.push_back(name);
      firedAt.push_back(frame);
    };
  }
  void step(double dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // Raised before the update, so a callback in the first update records frame 1, not 0.
      ++frame;
      manager.update(dt, dt);
    }
  }
};

TEST_F(SequenceTest, TheManagerKeepsASequencePlayingAfterTheCallerDropsItsReference) {
  tween::WeakSequenceRef weak;
  {
    auto seq = tween::Sequence::create();
    seq->appendInterval(0.5).appendCallback(record("late"));
    weak = seq;
  }
  // Thirty steps of 1/60 s reach the 0.5 s callback. With the local reference gone, the manager
  // alone has kept the sequence alive until then.
  step(kFrame, 30);
  EXPECT_EQ(fired, std::vector<std::string>{"late"});
  EXPECT_TRUE(weak.expired()) << "a finished sequence is released by the manager";
}

TEST_F(SequenceTest, ASequenceStartsPlayingAtTheNextUpdateAndNotBefore) {
  auto seq = tween::Sequence::create();
  seq->appendCallback(record("now"));
  EXPECT_TRUE(seq->isActive());
  EXPECT_TRUE(seq->isPlaying());
  EXPECT_TRUE(fired.empty()) << "nothing fires on creation";
  // A zero step is enough, because the callback sits at time zero.
  step(0.0);
  EXPECT_EQ(fired, std::vector<std::string>{"now"});
}

// Marks a callback in a timeline layout; every other entry is an interval in seconds.
constexpr double CB = -1;

// A timeline, the step every frame, and the frames its callbacks must fire on.
struct TimingCase {
  const char* what;
  // Read from left to right: CB appends a callback, any other number goes to appendInterval(),
  // including negative and non-finite ones.
  std::vector<double> layout;
  double dt;
  // One frame number per CB, in firing order and counted from 1. The last one also sets how long
  // the test runs.
  std::vector<int> expectedFrames;
};

// GoogleTest picks this up by argument lookup and prints the description instead of the struct's
// raw bytes.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.what; }

class SequenceTimingTest : public SequenceTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SequenceTimingTest, EachCallbackFiresInTheUpdateThatCrossesItsTime) {
  const TimingCase& c = GetParam();
  auto seq = tween::Sequence::create();
  for (double entry : c.layout) {
    // Exact comparison is fine, as the entry is a copy of the same constant. It also means -1
    // cannot serve as an interval, so the negative case uses -5.
    if (entry == CB) {
      seq->appendCallback(record("callback"));
    } else {
      seq->appendInterval(entry);
    }
  }
  // The two extra frames added below would expose a callback that fires again: a timeline ending
  // on frame 33 runs for 35.
  const int lastFrame = c.expectedFrames.empty() ? 1 : c.expectedFrames.back();
  step(c.dt, lastFrame + 2);
  EXPECT_EQ(firedAt, c.expectedFrames) << c.what;
}

// In the overshoot case, steps of 0.3 s reach 0.6, 1.2, 1.5 and 2.1 on frames 2, 4, 5 and 7, the
// first to meet the marks 0.5, 1.0, 1.5 and 2.0. Restarting each interval from zero would give 2,
// 4, 6 and 8 instead. In the popup case, 0.805 s is 48.3 frames, hence 49. The generator names
// cases by index, since the descriptions hold characters that test names do not allow.
INSTANTIATE_TEST_SUITE_P(
    Timelines, SequenceTimingTest,
    ::testing::Values(
        TimingCase{"a zero interval fires in the first update", {0, CB}, kFrame, {1}},
        TimingCase{"a zero interval fires even on a zero step", {0, CB}, 0.0, {1}},
        TimingCase{"a leading callback fires in the first update", {CB, 1, CB}, kFrame, {1, 60}},
        TimingCase{"a delay shorter than a frame fires in the first frame", {0.016, CB}, kFrame, {1}},
        TimingCase{"the loading panel's 0.5 s then 0.05 s", {0.5, CB, 0.05, CB}, kFrame, {30, 33}},
        TimingCase{"the level intro's 2 s then 0.05 s", {2, CB, 0.05, CB}, kFrame, {120, 123}},
        TimingCase{"a level's 3.5 s delay is exactly 210 frames", {3.5, CB}, kFrame, {210}},
        TimingCase{"1.85 s is 111 frames though 111 steps of 1/60 sum just below it", {1.85, CB}, kFrame, {111}},
        TimingCase{"the popup's 0.05 s then 0.755 s", {0.05, CB, 0.755, CB}, kFrame, {3, 49}},
        TimingCase{"an overshoot carries into the next interval",
                   {0.5, CB, 0.5, CB, 0.5, CB, 0.5, CB}, 0.3, {2, 4, 5, 7}},
        TimingCase{"callbacks at one time fire together", {0.1, CB, CB, 0, CB}, 0.05, {2, 2, 2}},
        TimingCase{"negative and non-finite intervals count as zero",
                   {-5, 1, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), CB},
                   0.5, {2}}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(SequenceTest, OneBigStepFiresEveryCrossedCallbackInOrder) {
  auto seq = tween::Sequence::create();
  seq->appendInterval(1).appendCallback(record("a")).appendInterval(1).appendCallback(record("b"));
  seq->appendInterval(1).appendCallback(record("c")).appendInterval(100).appendCallback(record("d"));
  seq->onComplete(record("done"));
  // Crosses the marks at 1, 2 and 3 s but not the one at 103 s, so neither "d" nor completion may
  // come yet.
  step(10.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c"}));
  step(1000.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c", "d", "done"}));
}

TEST_F(SequenceTest, AnHourOfFramesKeepsEverySecondOnItsOwnFrame) {
  // Adding 1/60 216000 times in a plain double drifts by tens of nanoseconds and moves some
  // of these callbacks a frame late.
  auto seq = tween::Sequence::create();
  for (int i = 0; i < 3600; ++i) seq->appendInterval(1.0).appendCallback(record("tick"));
  step(kFrame, 3600 * 60);
  ASSERT_EQ(firedAt.size(), 3600u);
  int late = 0;
  // Adds one for any mismatch, early or late, so a drift shows up as a single total rather than
  // thousands of failures.
  for (int i = 0; i < 3600; ++i) late += firedAt[i] != (i + 1) * 60;
  EXPECT_EQ(late, 0);
  EXPECT_FALSE(seq->isActive());
}

TEST_F(SequenceTest, CompletionComesOnceAfterTheTrailingInterval) {
  auto seq = tween::Sequence::create();
  int completions = 0;
  // The callback is due at time zero, but the trailing interval still counts towards the duration,
  // so completion waits until 0.5 s.
  seq->appendCallback(record("first")).appendInterval(0.5).onComplete([&completions] { ++completions; });
  step(0.25);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(seq->isActive());
  EXPECT_DOUBLE_EQ(seq->elapsed(), 0.25);
  // The first of these four steps reaches 0.5 s; the other three check that completion does not
  // repeat and elapsed time does not grow.
  step(0.25, 4);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(seq->isActive());
  EXPECT_FALSE(seq->isPlaying());
  EXPECT_DOUBLE_EQ(seq->elapsed(), 0.5) << "elapsed stops at the duration";
  EXPECT_DOUBLE_EQ(seq->duration(), 0.5);
}

TEST_F(SequenceTest, AnEmptySequenceCompletesInTheFirstUpdate) {
  auto seq = tween::Sequence::create();
  seq->onComplete(record("done"));
  step(kFrame);
  // With nothing appended the duration is zero, so the first update already reaches the end.
  EXPECT_EQ(firedAt, std::vector<int>{1});
}

TEST_F(SequenceTest, KillingASequenceInsideItsOwnCallbackStopsTheRest) {
  auto seq = tween::Sequence::create();
  // Capturing the strong reference instead would make the sequence own itself through its callback
  // until that callback is released.
  tween::WeakSequenceRef weak = seq;
  seq->appendCallback(record("a"))
      .appendCallback([weak] {
        if (auto self = weak.lock()) self->kill();
      })
      .appendCallback(record("never"))
      .onComplete(record("never done"));
  seq.reset();  // only the manager holds it while its callback kills it
  step(kFrame, 3);
  EXPECT_EQ(fired, std::vector<std::string>{"a"});
  EXPECT_EQ(manager.activeCount(), 0u);
}

TEST_F(SequenceTest, KillingAnotherSequenceFromACallbackStopsItInTheSameUpdate) {
  // Both orders: the victim stepped before the killer in this update, and after it.
  auto before = tween::Sequence::create();
  // Sequences are stepped in creation order, so creating the killer second places it between its
  // two victims.
  auto killer = tween::Sequence::create();
  auto after = tween::Sequence::create();
  before->appendCallback(record("before now")).appendInterval(5).appendCallback(record("before later"));
  after->appendCallback(record("after now"));
  killer->appendCallback([before, after] {
    before->kill();
    after->kill();
  });
  // `before` has run its first callback and stands at 2 of 5 s when killed. `after` has a callback
  // due at time zero that is still waiting its turn, and it must not fire.
  step(2.0);
  EXPECT_EQ(fired, std::vector<std::string>{"before now"});
  EXPECT_FALSE(before->isActive());
  EXPECT_FALSE(after->isActive());
}

TEST_F(SequenceTest, AnExpiredOwnerKillsTheSequenceSilently) {
  auto owner = std::make_shared<int>(1);
  auto seq = tween::Sequence::create();
  seq->linkTo(owner).appendInterval(0.5).appendCallback(record("due")).onComplete(record("done"));
  step(0.25);
  owner.reset();
  // This step would cross the 0.5 s mark, so the silence comes from the lost owner. Completion is
  // not reported either.
  step(1.0);
  EXPECT_TRUE(fired.empty());
  EXPECT_FALSE(seq->isActive());
}

TEST_F(SequenceTest, AnOwnerGoneInsideACallbackStopsTheNextCallbackOfTheSameUpdate) {
  auto owner = std::make_shared<int>(1);
  auto seq = tween::Sequence::create();
  seq->linkTo(owner)
      .appendCallback([&owner, this] {
        fired.push_back("drops owner");
        // `owner` is captured by reference, so this drops the last strong reference while the
        // update is running. Both callbacks are due at time zero, so the link has to be checked
        // between callbacks and not just once per update.
        owner.reset();
      })
      .appendCallback(record("never"));
  step(kFrame);
  EXPECT_EQ(fired, std::vector<std::string>{"drops owner"});
  EXPECT_FALSE(seq->isActive());
}

TEST_F(SequenceTest, APausedSequenceIsStillKilledWhenItsOwnerGoes) {
  auto owner = std::make_shared<int>(1);
  auto capture = std::make_shared<int>(2);
  std::weak_ptr<int> watch = capture;
  auto seq = tween::Sequence::create();
  seq->linkTo(owner).appendInterval(1).appendCallback([capture] {});
  seq->pause();
  capture.reset();
  owner.reset();
  // No time passes for a paused sequence, yet one update must notice the lost owner, end the
  // sequence and free its callback, which by now holds the last reference to `capture`.
  step(kFrame);
  EXPECT_FALSE(seq->isActive());
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(manager.activeCount(), 0u);
}

TEST_F(SequenceTest, ALiveOwnerLetsTheSequencePlay) {
  auto owner = std::make_shared<int>(1);
  auto seq = tween::Sequence::create();
  seq->linkTo(owner).appendInterval(0.1).appendCallback(record("due"));
  // The callback is due on frame 6, well within these ten.
  step(kFrame, 10);
  EXPECT_EQ(fired, std::vector<std::string>{"due"});
}

TEST_F(SequenceTest, PausingHoldsTheClockAndPlayResumesWhereItStopped) {
  auto seq = tween::Sequence::create();
  seq->appendInterval(1).appendCallback(record("due"));
  step(0.5);
  seq->pause();
  EXPECT_TRUE(seq->isActive());
  EXPECT_FALSE(seq->isPlaying());
  step(10.0);
  EXPECT_TRUE(fired.empty());
  EXPECT_DOUBLE_EQ(seq->elapsed(), 0.5);
  seq->play();
  step(0.25);
  EXPECT_TRUE(fired.empty());
  step(0.25);
  // The 10 s step made while paused counts as a frame but adds no time: 0.5 + 0.25 + 0.25 reaches
  // 1 s on the fourth step.
  EXPECT_EQ(firedAt, std::vector<int>{4});
}

TEST_F(SequenceTest, PausingFromACallbackStopsTheRestOfThatUpdate) {
  auto seq = tween::Sequence::create();
  tween::WeakSequenceRef weak = seq;
  // Both callbacks are due at time zero. The pause leaves the second one pending rather than lost,
  // and it fires on frame 2, after play().
  seq->appendCallback([weak] { weak.lock()->pause(); }).appendCallback(record("after resume"));
  step(kFrame);
  EXPECT_TRUE(fired.empty());
  seq->play();
  step(kFrame);
  EXPECT_EQ(firedAt, std::vector<int>{2});
}

TEST_F(SequenceTest, AnUnscaledSequenceRunsOnWallTime) {
  auto scaled = tween::Sequence::create();
  auto unscaled = tween::Sequence::create();
  scaled->appendInterval(0.5).appendCallback(record("game"));
  unscaled->setUnscaled(true).appendInterval(0.5).appendCallback(record("wall"));
  // The first argument is game time and the second wall time. Each sequence follows just one of
  // them, so this update moves `unscaled` and the next moves `scaled`.
  manager.update(0.0, 1.0);  // the game is paused, the wall clock runs
  EXPECT_EQ(fired, std::vector<std::string>{"wall"});
  manager.update(1.0, 0.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"wall", "game"}));
}

TEST_F(SequenceTest, BadTimeStepsAreIgnored) {
  auto seq = tween::Sequence::create();
  seq->appendInterval(1).appendCallback(record("due"));
  // A NaN added to the elapsed time would stick for good, and infinity would fire the callback at
  // once. The good step afterwards shows that nothing of them remained.
  for (double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()}) step(bad);
  EXPECT_TRUE(fired.empty());
  EXPECT_DOUBLE_EQ(seq->elapsed(), 0.0);
  step(1.0);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(SequenceTest, ACallbackMayExtendItsOwnSequence) {
  auto seq = tween::Sequence::create();
  tween::WeakSequenceRef weak = seq;
  seq->appendInterval(1).appendCallback([weak, this] {
    fired.push_back("extend");
    // The running callback is the last entry, so the sequence must look for new entries before it
    // completes. The first addition is due at 1 s and fires in this same update; the other is due
    // at 2 s.
    weak.lock()->appendCallback(record("same time")).appendInterval(1).appendCallback(record("later"));
  });
  step(1.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"extend", "same time"}));
  step(1.0);
  EXPECT_EQ(fired.back(), "later");
}

TEST_F(SequenceTest, AFinishedSequenceLetsGoOfWhatItsCallbacksCaptured) {
  auto completed = std::make_shared<int>(1);
  auto killed = std::make_shared<int>(2);
  std::weak_ptr<int> watchCompleted = completed, watchKilled = killed;
  auto a = tween::Sequence::create();
  auto b = tween::Sequence::create();
  // `a` ends by completing in the first update and `b` by a kill halfway through its interval.
  // Both references stay held, so the captures must go when a sequence finishes, not when it is
  // destroyed.
  a->appendCallback([completed] {}).onComplete([completed] {});
  b->appendInterval(5).appendCallback([killed] {});
  completed.reset();
  killed.reset();
  step(kFrame);
  b->kill();
  EXPECT_TRUE(watchCompleted.expired());
  EXPECT_TRUE(watchKilled.expired());
  // Calls on a finished sequence are harmless no-ops.
  a->play();
  a->appendCallback(record("ignored"));
  step(1.0);
  EXPECT_TRUE(fired.empty());
  EXPECT_FALSE(a->isActive());
}

TEST(SequenceWithoutManager, NeverPlaysAndHoldsNothing) {
  // A manager left over from another test would adopt the sequence and make the rest of this test
  // meaningless.
  ASSERT_EQ(tween::Manager::current(), nullptr);
  auto capture = std::make_shared<int>(1);
  std::weak_ptr<int> watch = capture;
  bool called = false;
  auto seq = tween::Sequence::create();
  seq->appendCallback([capture, &called] { called = true; }).onComplete([&called] { called = true; });
  seq->play();
  capture.reset();
  EXPECT_FALSE(seq->isActive());
  EXPECT_FALSE(seq->isPlaying());
  // `seq` is still alive here, so the callback was let go without waiting for the sequence to be
  // destroyed.
  EXPECT_TRUE(watch.expired());
  tween::Manager later;  // a manager made afterwards does not adopt it
  later.update(1.0, 1.0);
  EXPECT_FALSE(called);
  EXPECT_EQ(later.activeCount(), 0u);
}

}  // namespace
