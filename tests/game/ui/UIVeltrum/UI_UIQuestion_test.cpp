// The question panel's buttons by the level's hint state.
#include "game/flow/UI_UIQuestion.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "game/level/LevelFixture.h"
#include "gui/Button.h"
#include "gui/TextField.h"

namespace UIVeltrum {
namespace {

// One row of the table: the stored hint state and what the three buttons and their texts should
// then show.
struct ButtonsCase {
  int unlocked;
  bool tip1, tip2, tip3;   // on
  int marked;              // texts set to "已解锁", from the first
  bool unchanged;          // a state out of range leaves the panel as made
};
void PrintTo(const ButtonsCase& b, std::ostream* os) { *os << b.unlocked << " hints unlocked"; }

class QuestionButtons : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(QuestionButtons, areOnForTheUnlockedHintsAndTheNextOne) {
  game::test::LevelFixture f;
  f.openLevel(1);
  // Stored before Init(), the call that is expected to turn the state into buttons and texts.
  f.data().setLevelTipsState("yasuobinggan", GetParam().unlocked);
  // This panel never gets Init(), so it keeps the texts and button states of a fresh one.
  // Comparing with it spares the test a copy of the package's own values.
  const auto made = UI_UIQuestion::CreateInstance();
  auto panel = UI_UIQuestion::CreateInstance();
  ASSERT_TRUE(panel);
  panel->Init();
  // The arrays run in step: index i is the same hint in the buttons, the texts and the expected
  // values.
  const gui::Ref<UI_Button> buttons[] = {panel->m_btnTip01, panel->m_btnTip02, panel->m_btnTip03};
  const gui::Ref<UI_Button> madeButtons[] = {made->m_btnTip01, made->m_btnTip02, made->m_btnTip03};
  const gui::Ref<gui::TextField> texts[] = {panel->m_n43, panel->m_n46, panel->m_n49};
  const gui::Ref<gui::TextField> madeTexts[] = {made->m_n43, made->m_n46, made->m_n49};
  const bool on[] = {GetParam().tip1, GetParam().tip2, GetParam().tip3};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("hint " + std::to_string(i + 1));
    if (GetParam().unchanged) {
      EXPECT_EQ(buttons[i]->touchable(), madeButtons[i]->touchable());
      EXPECT_EQ(buttons[i]->grayed(), madeButtons[i]->grayed());
      EXPECT_EQ(texts[i]->text(), madeTexts[i]->text());
      continue;
    }
    EXPECT_EQ(buttons[i]->touchable(), on[i]);
    // Off means untouchable and grey together; checking both catches a button that looks dead but
    // still takes taps, or the reverse.
    EXPECT_EQ(buttons[i]->grayed(), !on[i]);
    // With two hints unlocked, texts 0 and 1 are marked, while the third button is on but keeps
    // its text as made.
    if (i < GetParam().marked) {
      EXPECT_EQ(texts[i]->text(), "已解锁");
    } else if (i == 1 && GetParam().unlocked == 1) {
      EXPECT_EQ(texts[i]->text(), madeTexts[0]->text()) << "the second hint's turn reads as the first's did";
    } else {
      EXPECT_EQ(texts[i]->text(), madeTexts[i]->text());
    }
  }
}

// States 0 to 3 switch on one button more than the hints unlocked, up to three. 4 and -1 lie
// outside that range; in those rows the other expectations are not read, as the loop goes on
// before it reaches them.
INSTANTIATE_TEST_SUITE_P(States, QuestionButtons,
                         ::testing::Values(ButtonsCase{0, true, false, false, 0, false},
                                           ButtonsCase{1, true, true, false, 1, false},
                                           ButtonsCase{2, true, true, true, 2, false},
                                           ButtonsCase{3, true, true, true, 3, false},
                                           ButtonsCase{4, false, false, false, 0, true},
                                           ButtonsCase{-1, false, false, false, 0, true}));

}  // namespace
}  // namespace UIVeltrum
