// The main menu: UIMain, its level lists, the red badge and the first-run guide. The panels it
// opens are in MainScenePanels.cpp.
#include "game/menus/MainSceneController.h"

#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "engine/LiveRef.h"
#include "game/core/GameLog.h"
#include "game/core/GameRules.h"
#include "game/core/Panels.h"
#include "game/core/Prefs.h"
#include "game/economy/DataController.h"
#include "game/economy/ProgressDictionary.h"
#include "game/economy/Timer.h"
#include "game/flow/AppEnterSceneController.h"
#include "game/flow/GameController.h"
#include "game/flow/UI_TiliPanel.h"
#include "game/host/analyticsController.h"
#include "game/host/soundController.h"
#include "game/level/UIInterface.h"
#include "game/menus/UI_UIAchievement.h"
#include "game/menus/UI_UISeting.h"
#include "game/menus/UI_UIStorys.h"
#include "gui/Button.h"
#include "gui/Controller.h"
#include "gui/List.h"
#include "gui/TextField.h"
#include "gui/Transition.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

using UIVeltrum::UI_btnLevelInGList;
using UIVeltrum::UI_UIMain;

constexpr int kPrologue = 1;  // the comic "ManHua01"
// Pages of UIMain's m_c1, which continue with kLevelsPage (2) in the header; guideFollowsPage
// picks the hand's pose by them.
constexpr int kTitlePage = 0;
constexpr int kChapterPage = 1;

// Without an AppEnterSceneController the answer is false, so the stored level states decide alone.
bool everyLevelOpen() {
  const auto* entry = AppEnterSceneController::Instance();
  return entry && entry->IsOpenAll;
}

// One answer of DataController per level a list shows from `first` on, read at once; the
// value-initialised answer (0, false) for each without a DataController.
template <class T>
std::vector<T> perLevel(const gui::Ref<gui::List>& list, int first,
                        std::vector<T> (DataController::*query)(int, int) const) {
  // Counts every child, not just the level buttons, because forEachLevelButton hands out child
  // positions and the callers index the result with them unchecked.
  const int count = list ? list->numChildren() : 0;
  const auto* data = DataController::Instance();
  return data ? (data->*query)(first, count) : std::vector<T>(static_cast<std::size_t>(count), T{});
}

std::vector<int> levelStates(const gui::Ref<gui::List>& list, int first) {
  return perLevel(list, first, &DataController::getLevelStates);
}

std::vector<bool> levelsWon(const gui::Ref<gui::List>& list, int first) {
  return perLevel(list, first, &DataController::getLevelsWon);
}

void setPage(const gui::Ref<gui::Controller>& controller, int page) {
  if (controller) controller->setSelectedIndex(page);
}

// A button without its controller gives -1, which matches none of the level pages, so a tap on it
// is ignored.
int pageOf(const UI_btnLevelInGList& item) { return item.m_c1 ? item.m_c1->selectedIndex() : -1; }

// The buttons of a level list, in order; anything else in the list is skipped.
template <class Each>
void forEachLevelButton(const gui::Ref<gui::List>& list, Each each) {
  if (!list) return;
  int position = 0;
  for (const auto& child : list->children()) {
    if (auto item = std::dynamic_pointer_cast<UI_btnLevelInGList>(child)) each(*item, position);
    // A skipped child still uses up a position: with a button, a decoration and a button, the
    // callback gets 0 and 2, and the second button stands for level first + 2.
    ++position;
  }
}

// The text has to stay a bare number, since levelNumberOf reads the level back from m_txtLevelNum
// when the button is tapped.
void numberButton(UI_btnLevelInGList& item, int level, int state) {
  const std::string text = std::to_string(level);
  if (item.m_txtLevelNum) item.m_txtLevelNum->setText(text);
  if (item.m_txtLevelNum2) item.m_txtLevelNum2->setText(text);
  setPage(item.m_c1, state);
}

// The level number the button shows; 0 when its text is not a number.
int levelNumberOf(const UI_btnLevelInGList& item) {
  if (!item.m_txtLevelNum) return 0;
  const std::string& text = item.m_txtLevelNum->text();
  int level = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
  // Parsing stops at the first character that is not a digit, so the end is checked too: "12"
  // gives 12, while "12a", an empty text and a number too big for int give 0.
  return error == std::errc() && end == text.data() + text.size() ? level : 0;
}

}  // namespace

// ---- building the menu -----------------------------------------------------------------------

void MainSceneController::Init() {
  auto menu = UI_UIMain::CreateInstance();
  if (!menu) {
    Log::Error("main menu: the package UIVeltrum has no UIMain");
    return;
  }
  // Remembered before anything else runs, because the steps below, from initLevelItems to
  // guideFollowsPage, find the menu through this weak reference and do nothing while it is empty.
  m_UI_UIMain = menu;
  ShowUI(*menu);
  if (auto* sound = soundController::instance()) sound->PlayBGM();
  wireButtons(*menu);
  initLevelItems();
  // Has to follow initLevelItems, which puts the raw stored state in as the page; this replaces it
  // with the locked, playable, cleared or coming-soon page.
  itemStateUpdate();
  if (menu->m_n156) menu->m_n156->setVisible(guideIsOn());
  updateRedPoint();
  if (menu->m_n155) menu->m_n155->Init();
  if (auto* data = DataController::Instance(); data && data->isBack) {
    // The flag is used up here, so a later visit to the menu that does not come from a level
    // starts on its usual page.
    data->isBack = false;
    setPage(menu->m_c1, kLevelsPage);
  }
  // Called outright because without isBack no page is set above, and the change handler wired in
  // wireButtons would have had no cause to place the hand.
  guideFollowsPage();
  // The place is kept in the member because startLoad needs it only a frame later, once the book
  // is filled; it is cleared there, so opening the book by hand afterwards starts afresh.
  if (auto* replays = LevelReplays::instance()) bookPlace_ = replays->takeBookPlace();
  if (bookPlace_) OnBtnAchieveCallback();
}

void MainSceneController::wireButtons(UI_UIMain& menu) {
  const auto wire = [](const gui::Ref<UIVeltrum::UI_Button>& button, gui::EventHandler handler) {
    if (button) button->on(gui::EventType::Click, std::move(handler));
  };
  wire(menu.m_btnSetting, engine::bound(*this, &MainSceneController::OnBtnSettingCallback));
  wire(menu.m_btnAbout, engine::bound(*this, &MainSceneController::OnBtnAboutCallback));
  wire(menu.m_btnHowToPlay, engine::bound(*this, &MainSceneController::OnBtnHowToPlayCallback));
  wire(menu.m_btnReturn1, engine::bound(*this, &MainSceneController::OnBtnReturn1Callback));
  wire(menu.m_btnStart, engine::bound(*this, &MainSceneController::OnBtnStartCallback));
  wire(menu.m_btnAchieve, engine::bound(*this, &MainSceneController::OnBtnAchieveCallback));
  wire(menu.m_btnStartChapter1, engine::bound(*this, &MainSceneController::OnClickedChapter));
  wire(menu.m_btnStartChapter2, engine::bound(*this, &MainSceneController::OnClickedChapter2));
  // Our title page has a story button of its own.
  wire(menu.m_btnStory, engine::bound(*this, &MainSceneController::OnBtnStoryCallback));
  // The page buttons move the menu by the package's own page actions; the hand follows.
  if (menu.m_c1) menu.m_c1->onChanged(engine::bound(*this, &MainSceneController::guideFollowsPage));
}

// After a level choice enterChosenLevel has already closed the main menu, so a reference here may
// be empty by now.
void MainSceneController::onDestroy() {
  closePanel(m_UI_UIAchievement);
  closePanel(m_UI_UISeting);
  closePanel(m_UI_UIStorys);
  closePanel(m_UI_UIAbout);
  closePanel(m_UI_UIMain);
}

void MainSceneController::OnBtnReturn1Callback() {
  analyticsEvent("fhuianniu");
  if (auto menu = gui::lockAlive(m_UI_UIMain); menu && menu->m_t0) menu->m_t0->play();
}

// ---- the level lists -------------------------------------------------------------------------

void MainSceneController::initLevelItems() {
  auto menu = gui::lockAlive(m_UI_UIMain);
  if (!menu) return;
  for (const auto& chapter : {std::pair{menu->m_glistLevels, rules::kFirstLevel}, std::pair{menu->m_glistLevels2, rules::kFirstLevelOfChapterTwo}}) {
    // Plain names, not a structured binding: the lambda below captures `first`, and clang 14
    // refuses to capture a binding.
    const auto& list = chapter.first;
    const int first = chapter.second;
    const auto states = levelStates(list, first);
    // The states can be captured by reference because the callback runs only during this call.
    // Child 0 of the second list gets kFirstLevelOfChapterTwo, child 1 the level after it.
    forEachLevelButton(list, [&states, first = first](UI_btnLevelInGList& item, int i) { numberButton(item, i + first, states[i]); });
  }
  for (const auto& list : {menu->m_glistLevels, menu->m_glistLevels2}) {
    // This adds a handler to the list, so initLevelItems is meant to run once per menu;
    // itemStateUpdate is the part to repeat when states change.
    if (list) list->on(gui::EventType::ClickItem, engine::bound(*this, &MainSceneController::itemLevelClicked));
  }
}

// Rewrites the page of each level button, a chosen one included, so it can be run again at any
// time but undoes kLevelChosen.
void MainSceneController::itemStateUpdate() {
  auto menu = gui::lockAlive(m_UI_UIMain);
  if (!menu) return;
  const bool openAll = everyLevelOpen();
  const auto states = levelStates(menu->m_glistLevels, rules::kFirstLevel);
  const auto won = levelsWon(menu->m_glistLevels, rules::kFirstLevel);
  forEachLevelButton(menu->m_glistLevels, [openAll, &states, &won](UI_btnLevelInGList& item, int i) {
    const bool open = openAll || states[i] != 0;
    // Locked is tested first: state 0 without openAll gives page 4 even if the level is won. An
    // open level gives 2 when won and 0 when not, and openAll lets state 0 through to those two.
    setPage(item.m_c1, !open ? kLevelLocked : won[i] ? kLevelCleared : kLevelPlayable);
  });
  // Shown as not made yet before any tap; a tap still says so.
  forEachLevelButton(menu->m_glistLevels2, [](UI_btnLevelInGList& item, int) { setPage(item.m_c1, kLevelComingSoon); });
}

void MainSceneController::itemLevelClicked(gui::EventContext& ctx) {
  auto item = std::dynamic_pointer_cast<UI_btnLevelInGList>(ctx.dataObject());
  const int page = item ? pageOf(*item) : -1;
  // The page on show decides whether a tap counts. Once a button is on kLevelChosen, a second tap
  // on it stops here and is not paid for again.
  if (page != kLevelPlayable && page != kLevelCleared && page != kLevelComingSoon) return;
  const int level = levelNumberOf(*item);
  if (level <= 0) return;
  auto* game = GameController::Instance();
  // Tested before the payment, so tapping a level of the second chapter costs no stamina.
  if (level >= rules::kFirstLevelOfChapterTwo) {
    if (game) game->showMessage("notice", "Chapter2IsComingSoon");
    return;
  }
  auto* data = DataController::Instance();
  // Checks and pays in one call. When it answers false, or there is no DataController, the button
  // keeps its page and no start is scheduled.
  if (!data || !data->setTiLi(-rules::kLevelCost, false)) {
    if (game) game->ShowTiLINotEnough();
    return;
  }
  itemStateUpdate();
  // Set after itemStateUpdate, which would otherwise put the button back to playable or cleared.
  setPage(item->m_c1, kLevelChosen);
  // The timer belongs to this controller: a scene change meanwhile cancels the start.
  Timer::Schedule(*this, kStartDelay, engine::bound(*this, [levelNumber = std::to_string(level)](MainSceneController& me) {
                    me.enterChosenLevel(levelNumber);
                  }));
}

void MainSceneController::enterChosenLevel(const std::string& levelNumber) {
  auto* game = GameController::Instance();
  // Without a GameController there is no scene to go to, so the menu stays up.
  if (!game) return;
  // A new player meets the prologue comic first; it goes on to level 1 by itself.
  const bool prologueFirst = levelNumber == std::to_string(rules::kFirstLevel) && !Prefs::IsStory01Played();
  if (prologueFirst) {
    // The flag may still be set from an earlier visit to the story list, and a comic opened in the
    // course of play has to go on as part of it.
    game->isFromStoryList = false;
    game->ChangeSceneToStory(kPrologue);
  } else {
    game->ChangeSceneToLevel(levelNumber);
  }
  closePanel(m_UI_UIMain);
}

// ---- the badge and the guide ---------------------------------------------------------------

void MainSceneController::updateRedPoint() {
  auto menu = gui::lockAlive(m_UI_UIMain);
  if (!menu || !menu->m_RedPointTip) return;
  const auto flags = ProgressDictionary::load(entries::AchievementsIsNew);
  // Successes and failures are added together: flags 1, 1, -1 and 0 show as 3.
  const int newEndings = flags.count(1) + flags.count(-1);
  auto& badge = *menu->m_RedPointTip;
  badge.setVisible(newEndings >= 1);
  if (newEndings >= 1 && badge.m_lblNum) badge.m_lblNum->setText(std::to_string(newEndings));
}

bool MainSceneController::guideIsOn() const { return Prefs::Guide() <= 0; }

void MainSceneController::OnBtnStartCallback() {
  auto menu = gui::lockAlive(m_UI_UIMain);
  if (!menu) return;
  // Stopped on every run, before the guide is looked at; OnBtnReturn1Callback plays it again.
  if (menu->m_t0) menu->m_t0->stop();
  analyticsEvent("kaisanniu");
  if (guideIsOn() && menu->m_n156 && menu->m_n156->m_t0) menu->m_n156->m_t0->setAutoPlay(true, -1, 0);
}

void MainSceneController::OnClickedChapter() {
  auto menu = gui::lockAlive(m_UI_UIMain);
  if (!menu) return;
  if (menu->m_glistLevels) menu->m_glistLevels->setVisible(true);
  if (menu->m_glistLevels2) menu->m_glistLevels2->setVisible(false);
  if (!guideIsOn() || !menu->m_n156) return;
  if (menu->m_n156->m_t0) menu->m_n156->m_t0->stop();
  if (menu->m_n156->m_t1) menu->m_n156->m_t1->setAutoPlay(true, -1);
  // The page has the last word on the pose. On the levels page m_t1 is already playing and is left
  // alone; on any other page it is stopped again and that page's own pose starts.
  guideFollowsPage();
}

void MainSceneController::OnClickedChapter2() {
  auto menu = gui::lockAlive(m_UI_UIMain);
  if (!menu) return;
  if (menu->m_glistLevels) menu->m_glistLevels->setVisible(false);
  if (menu->m_glistLevels2) menu->m_glistLevels2->setVisible(true);
  // Has to come after the lists are switched, because the hand is hidden by asking whether the
  // second list is visible.
  guideFollowsPage();
}

void MainSceneController::guideFollowsPage() {
  auto menu = gui::lockAlive(m_UI_UIMain);
  // Once the guide is over this returns early and leaves the hand as Init set it, hidden.
  if (!menu || !menu->m_c1 || !menu->m_n156 || !guideIsOn()) return;
  auto& guide = *menu->m_n156;
  const int page = menu->m_c1->selectedIndex();
  // Level 1 is not on the second chapter's list: no hand there.
  const bool chapter2Shown = menu->m_glistLevels2 && menu->m_glistLevels2->visible();
  // Hidden only when both hold: on page 2 with the second list up there is no hand, while on page
  // 1 it shows even if that list was left visible.
  guide.setVisible(page != kLevelsPage || !chapter2Shown);
  // One pose at a time: the resting pose (t2) points at the start button.
  const gui::Ref<gui::Transition> poses[] = {guide.m_t2, guide.m_t0, guide.m_t1};
  // An index into poses: page 0 gives m_t2, page 1 gives m_t0 and any other page m_t1.
  const int wanted = page == kTitlePage ? 0 : page == kChapterPage ? 1 : 2;
  for (int i = 0; i < 3; ++i) {
    if (!poses[i] || i == wanted) continue;
    // Auto-play is switched off along with the stop, so the pose is not left set to start by
    // itself. The others are halted before the wanted one begins, so no two move the same hand.
    poses[i]->setAutoPlay(false);
    poses[i]->stop();
  }
  // A pose already running is left alone, since this is called on page changes and chapter clicks
  // alike and would otherwise start it over each time.
  if (poses[wanted] && !poses[wanted]->playing()) poses[wanted]->setAutoPlay(true, -1, 0);
}

}  // namespace game
