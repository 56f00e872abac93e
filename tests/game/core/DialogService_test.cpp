// The dialogs any scene opens, on the booted game and through real taps: texts from the tips
// table, panels sized to the root and closed (removed and disposed) by their buttons, several
// stacked in the order opened; the hint shown and the hint state raised one step at a time;
// the stamina-shortage and daily-reward dialogs and what their buttons set going.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/HostBridge.h"
#include "game/core/GameBoot.h"
#include "game/economy/DayHelper.h"
#include "game/flow/GameController.h"
#include "gui/Button.h"
#include "gui/TextField.h"
#include "ui/UIVeltrum.h"

namespace game {
namespace {

using test::BootOptions;
using test::GameBoot;
using namespace UIVeltrum;

// The booted game on the main menu, its hand-over cut short, so the root holds only what a
// test opens.
struct Dialogs : ::testing::Test {
  // Must stay the first member: the two references below are bound through it while the fixture is
  // being built.
  GameBoot boot;
  GameController& game = boot.game();
  DataController& data = boot.data();

  // The default argument serves the plain fixture; a derived fixture passes its own options, since
  // the platform has to be settled before the boot.
  explicit Dialogs(BootOptions options = {}) : boot(options) { boot.skipToMenu(); }

  template <class T>
  gui::Ref<T> top(std::string_view name) {
    // Null both when no live child has the name and when the child is of another class, so a null
    // result alone does not prove that the name is gone from the root.
    return boot.onRoot<T>(name);
  }
  // Expected texts are read from the game's own table, so rewording a message does not break a
  // test. A key without a text gives an empty string here too.
  std::string text(const char* key) { return data.getLocalValue(key); }
};

TEST_F(Dialogs, aMessageShowsItsTextsAndItsCloseButtonClosesIt) {
  game.showMessage("notice", "Chapter2IsComingSoon");
  auto dialog = top<UI_UIYes>("UIYes");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->m_lblTitle->text(), text("notice"));
  EXPECT_EQ(dialog->m_lblContent->text(), text("Chapter2IsComingSoon"));
  // Without this check a key missing from the table would make both sides of the comparison above
  // empty and let it pass.
  EXPECT_FALSE(text("Chapter2IsComingSoon").empty());
  EXPECT_EQ(dialog->width(), boot.root().width());
  EXPECT_EQ(dialog->height(), boot.root().height());
  EXPECT_EQ(dialog->x(), 0);
  boot.tap(*dialog->m_btnClose);
  EXPECT_TRUE(dialog->isDisposed());
  // Disposal and removal are separate effects: the line above checks the first, the empty root the
  // second.
  EXPECT_EQ(boot.root().numChildren(), 0);
}

TEST_F(Dialogs, aKeyWithoutATextShowsAnEmptyLine) {
  game.showMessage("noSuchTitle", "noSuchMessage");
  auto dialog = top<UI_UIYes>("UIYes");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->m_lblTitle->text(), "");
  EXPECT_EQ(dialog->m_lblContent->text(), "");
}

TEST_F(Dialogs, twoMessagesStackAndClosingTheUpperLeavesTheLower) {
  game.showMessage("notice", "ItemsMoreThanFour");
  game.showMessage("notice", "Chapter2IsComingSoon");
  ASSERT_EQ(boot.countOnRoot("UIYes"), 2);
  // onRoot would find only the upper of two panels with the same name, so both are taken by index;
  // the first one opened is at 0.
  auto lower = std::dynamic_pointer_cast<UI_UIYes>(boot.root().getChildAt(0));
  auto upper = std::dynamic_pointer_cast<UI_UIYes>(boot.root().getChildAt(1));
  ASSERT_TRUE(lower && upper);
  EXPECT_EQ(upper->m_lblContent->text(), text("Chapter2IsComingSoon"));
  boot.tap(*upper->m_btnClose);  // the upper one takes the tap where both have a button
  EXPECT_TRUE(upper->isDisposed());
  EXPECT_FALSE(lower->isDisposed());
  EXPECT_EQ(boot.countOnRoot("UIYes"), 1);
  EXPECT_EQ(lower->m_lblContent->text(), text("ItemsMoreThanFour"));
}

// ---- yes/no questions --------------------------------------------------------------------------

template <class Panel>
struct Question {
  // The name the panel has on the root. It has to belong to the class given as Panel, because the
  // lookup casts to that class and gives null for another.
  const char* component;
  // A pointer to the member function that opens the question, so that one test body serves both
  // variants.
  void (GameController::*open)(const std::string&, const std::string&, GameController::Action, GameController::Action);
};

// Opens the question once for each button and once more without callbacks. It needs an empty root
// at the start, since it ends by expecting no children at all. An ASSERT that fails in here leaves
// only this helper, and the calling test goes on.
template <class Panel>
void questionButtonsCallTheirCallbackThenClose(GameBoot& boot, const Question<Panel>& q) {
  GameController& game = boot.game();
  std::vector<std::string> calls;
  for (bool yes : {true, false}) {
    // Emptied for each round, so that the list holds only what this round's button called.
    calls.clear();
    (game.*q.open)("notice", "areYouSureToDropIt", [&] { calls.push_back("yes"); }, [&] { calls.push_back("no"); });
    auto dialog = boot.onRoot<Panel>(q.component);
    ASSERT_TRUE(dialog) << q.component;
    EXPECT_EQ(dialog->m_lblTitle->text(), boot.data().getLocalValue("notice"));
    EXPECT_EQ(dialog->m_lblContent->text(), boot.data().getLocalValue("areYouSureToDropIt"));
    boot.tap(yes ? *dialog->m_btnYes : *dialog->m_btnNo);
    // Comparing the whole list shows that the right callback ran, that it ran once, and that the
    // other one did not run.
    EXPECT_EQ(calls, std::vector<std::string>{yes ? "yes" : "no"}) << q.component;
    EXPECT_TRUE(dialog->isDisposed()) << q.component;
  }
  // A callback that is none is skipped; the dialog still closes.
  (game.*q.open)("notice", "areYouSureToDropIt", nullptr, nullptr);
  auto dialog = boot.onRoot<Panel>(q.component);
  ASSERT_TRUE(dialog);
  boot.tap(*dialog->m_btnYes);
  EXPECT_TRUE(dialog->isDisposed());
  EXPECT_EQ(boot.root().numChildren(), 0);
}

TEST_F(Dialogs, theFirstQuestionUsesUIYesNo) {
  questionButtonsCallTheirCallbackThenClose(boot, Question<UI_UIYesNo>{"UIYesNo", &GameController::showYNMessage});
  EXPECT_EQ(boot.countOnRoot("UIYesNo2"), 0);
}

TEST_F(Dialogs, theSecondQuestionUsesUIYesNo2) {
  questionButtonsCallTheirCallbackThenClose(boot, Question<UI_UIYesNo2>{"UIYesNo2", &GameController::showYNMessage2});
  EXPECT_EQ(boot.countOnRoot("UIYesNo"), 0);
}

// The callback puts a message on the root while the question's button is still being handled. The
// question must then close itself and not whatever is topmost: the root goes from the question
// alone to the message alone.
TEST_F(Dialogs, aCallbackThatOpensAnotherDialogClosesOnlyItsOwn) {
  game.showYNMessage2("notice", "areYouSureToDropIt", [this] { game.showMessage("notice", "ItemsMoreThanFour"); }, nullptr);
  auto question = top<UI_UIYesNo2>("UIYesNo2");
  boot.tap(*question->m_btnYes);
  EXPECT_TRUE(question->isDisposed());
  auto message = top<UI_UIYes>("UIYes");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->m_lblContent->text(), text("ItemsMoreThanFour"));
}

// ---- hints -------------------------------------------------------------------------------------

struct TipCase {
  // The number passed to showTips.
  int requested;
  // The level's hint state set before the call.
  int state;
  // The number of the hint whose text must appear; it differs from the requested one only for 0,
  // which shows hint 1.
  int shown;
  // The hint state expected after the call.
  int after;
};

// In these cases the state rises only when it is exactly one below the hint shown. Hint 2 at state
// 1 raises it to 2; hint 2 at state 0 is shown but leaves 0, and hint 1 at state 2 does not lower
// it.
TEST_F(Dialogs, aHintIsAlwaysShownButTheStateRisesOneStepAtATime) {
  const std::string scene = game.getLevelScenesName("1");
  // showTips is given no level, only a number, so a level scene has to be active first; the frame
  // lets the load take effect.
  boot.app().scenes().load(scene);
  boot.frames(1);
  const std::string key = levelKeyOf(scene);
  const TipCase cases[] = {
      {0, 0, 1, 1}, {1, 0, 1, 1}, {1, 2, 1, 2}, {0, 3, 1, 3}, {2, 1, 2, 2}, {2, 0, 2, 0},
      {2, 3, 2, 3}, {3, 2, 3, 3}, {3, 1, 3, 1}, {3, 0, 3, 0}, {5, 1, 5, 1}, {-1, 0, -1, 0},
  };
  // Taken from a fresh panel that is never put on the root: a hint must leave the title the
  // component comes with.
  const std::string ownTitle = UI_UIYes::CreateInstance()->m_lblTitle->text();
  for (const auto& c : cases) {
    // Set anew for every case, so no case depends on the state the one before it left.
    data.setLevelTipsState(key, c.state);
    game.showTips(c.requested);
    auto dialog = top<UI_UIYes>("UIYes");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->m_lblContent->text(), data.getLevelTip(key, c.shown)) << c.requested << " at " << c.state;
    EXPECT_EQ(dialog->m_lblTitle->text(), ownTitle);
    EXPECT_EQ(data.getLevelTipsState(key), c.after) << c.requested << " at " << c.state;
    boot.tap(*dialog->m_btnClose);
    EXPECT_TRUE(dialog->isDisposed());
  }
  EXPECT_FALSE(data.getLevelTip(key, 3).empty());
}

// ---- stamina-shortage dialog -----------------------------------------------------------------

TEST_F(Dialogs, theShortageDialogsYesGivesTenAndClosesIt) {
  // The first argument is a change, not a new total: 60 - 57 = 3, and the ten given by Yes then
  // make 13.
  data.setTiLi(-57, false);  // 3 left
  game.ShowTiLINotEnough();
  auto dialog = top<UI_UITiLi>("m_UI_UITiLi");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->width(), boot.root().width());
  boot.tap(*dialog->m_btnYes);  // one frame carries the dispatch's 0.016 s
  EXPECT_FALSE(game.isTiliReward);
  EXPECT_EQ(data.getTiLi(), 13);
  EXPECT_TRUE(dialog->isDisposed());
  // Asked for as the base class, so that a live child of this name would be found whatever its
  // type.
  EXPECT_FALSE(top<gui::Component>("m_UI_UITiLi"));
}

TEST_F(Dialogs, theShortageDialogsNoClosesItAndGivesNothing) {
  game.ShowTiLINotEnough();
  auto dialog = top<UI_UITiLi>("m_UI_UITiLi");
  ASSERT_TRUE(dialog);
  boot.tap(*dialog->m_btnNo);
  EXPECT_TRUE(dialog->isDisposed());
  // Yes needs a short delay before it pays, so a few frames pass here to let a mistaken payment
  // show up.
  boot.frames(3);
  EXPECT_EQ(data.getTiLi(), 60);
  EXPECT_FALSE(game.isTiliReward);
}

struct AndroidDialogs : Dialogs {
  AndroidDialogs() : Dialogs(android()) {}
  // Static because it is called for the base class's constructor argument, before any part of the
  // fixture exists.
  static BootOptions android() {
    BootOptions o;
    o.platform = engine::Platform::Android;
    return o;
  }
  // Counts over all host calls recorded since the boot. The number is never reset, so closing a
  // second dialog brings it to 2.
  int bannerRemovals() {
    int n = 0;
    for (const auto& call : boot.app().host().calls()) n += call.method == "remove_android_banner";
    return n;
  }
};

TEST_F(AndroidDialogs, closingTheShortageDialogRemovesTheBannerEitherWay) {
  game.ShowTiLINotEnough();
  boot.tap(*top<UI_UITiLi>("m_UI_UITiLi")->m_btnNo);
  EXPECT_EQ(bannerRemovals(), 1);
  game.ShowTiLINotEnough();
  boot.tap(*top<UI_UITiLi>("m_UI_UITiLi")->m_btnYes);
  boot.frames(2);
  EXPECT_EQ(bannerRemovals(), 2);
  EXPECT_FALSE(top<gui::Component>("m_UI_UITiLi"));
}

// ---- daily-reward dialog -----------------------------------------------------------------------

TEST_F(Dialogs, theDailyRewardsNoClosesItAndLeavesTheDayUnrecorded) {
  // A stamp far in the past makes today count as a new day; No must leave exactly this text in the
  // store.
  boot.store().setString("QianDaoLastTime", "1000000");
  game.ShowNewDayReward();
  auto dialog = top<UI_UITiLiNewDay>("m_UI_UITiLiNewDay");
  ASSERT_TRUE(dialog);
  boot.tap(*dialog->m_btnNo);
  EXPECT_TRUE(dialog->isDisposed());
  EXPECT_EQ(boot.store().getString("QianDaoLastTime"), "1000000");
  EXPECT_TRUE(DayHelper::aNewDay());
  EXPECT_FALSE(top<gui::Component>("UILoading")) << "no video was asked for";
}

TEST_F(Dialogs, theDailyRewardsYesRecordsTheDayAtOnceAndGivesTwentyWhenTheVideoEnds) {
  boot.store().setString("QianDaoLastTime", "1000000");
  game.ShowNewDayReward();
  auto dialog = top<UI_UITiLiNewDay>("m_UI_UITiLiNewDay");
  ASSERT_TRUE(dialog);
  boot.tap(*dialog->m_btnYes);
  EXPECT_TRUE(dialog->isDisposed());
  // Read after the tap, which itself runs frames, hence the tolerance of 1.0 in the comparison
  // with the stored number.
  const auto recorded = UnixTimeUtil::DateTimeToUnixTime(boot.app().clock().now());
  EXPECT_NEAR(std::stod(boot.store().getString("QianDaoLastTime")), static_cast<double>(recorded), 1.0);
  EXPECT_FALSE(DayHelper::aNewDay());
  EXPECT_TRUE(top<gui::Component>("UILoading")) << "the waiting pane covers the video";
  EXPECT_EQ(data.getTiLi(), 60);
  // The two waits bracket the end of the video: at 1.9 s the count is still 60, at 2.1 s it is 60
  // + 20 = 80.
  boot.seconds(1.9);
  EXPECT_EQ(data.getTiLi(), 60);
  boot.seconds(0.2);  // the desktop's video completes after 2 s
  EXPECT_EQ(data.getTiLi(), 80);
  EXPECT_FALSE(top<gui::Component>("UILoading"));
}

}  // namespace
}  // namespace game
