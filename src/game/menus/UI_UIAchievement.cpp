#include "game/menus/UI_UIAchievement.h"

#include <map>
#include <memory>
#include <string>

#include "game/core/Panels.h"
#include "game/economy/DataController.h"
#include "game/economy/ProgressDictionary.h"
#include "game/economy/TableText.h"
#include "game/host/adController.h"
#include "game/menus/UI_achieveitem.h"
#include "gui/Button.h"
#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/TextField.h"

namespace UIVeltrum {

namespace {

// The new-ending flags of "AchievementsIsNew": a success or a failure ending reached and not
// looked at yet, and looked at.
constexpr int kNewWin = 1;
constexpr int kNewLoss = -1;
constexpr int kLookedAt = 0;
// The book's controller pages of the two lists, and the room between the detail's buttons.
constexpr const char* kClearPage = "clear";
constexpr const char* kLosePage = "lose";
constexpr float kButtonGap = 40;

bool isFailure(const game::Achievements& ending) { return ending.Type == "0"; }

// The store's ending state and new flags, read once for a whole fill of the book (a damaged
// entry is then reported once, not once per tile).
struct EndingMarks {
  game::ProgressDictionary reached = game::ProgressDictionary::load(game::entries::AchievementsState);
  game::ProgressDictionary isNew = game::ProgressDictionary::load(game::entries::AchievementsIsNew);

  bool hasReached(const game::Achievements& ending) const { return reached.get(ending.Index) == 1; }
  // A tile shows the new badge only for the flag of its own kind.
  bool showsNew(const game::Achievements& ending) const {
    return isNew.get(ending.Index) == (isFailure(ending) ? kNewLoss : kNewWin);
  }
};

// The level of each ending, from one read of the level table.
struct EndingLevels {
  std::map<std::string, std::string> byKey;  // lower-case level key → level number

  EndingLevels() {
    for (const auto& record : game::levelTableAfresh()) byKey.emplace(game::lowerAscii(game::levelKeyOf(record.SceneName)), record.Index);
  }
  std::string numberOf(const game::Achievements& ending) const {
    const auto found = byKey.find(game::lowerAscii(game::beforeFirstUnderscore(ending.Index)));
    return found == byKey.end() ? std::string() : found->second;
  }
};

using ItemClick = void (UI_UIAchievement::*)(gui::EventContext&);

// Fills `list` afresh with one tile per ending, numbered from 1, and sends its item clicks to
// the book's `clicked`; gives how many of the endings were reached.
int fillList(const gui::Ref<gui::List>& list, const std::vector<game::Achievements>& endings, const EndingMarks& marks,
             const EndingLevels& levels, const gui::WeakRef<UI_UIAchievement>& book, ItemClick clicked) {
  if (!list) return 0;
  list->removeChildren(/*dispose=*/true);
  int reached = 0;
  int number = 0;
  for (const auto& ending : endings) {
    ++number;
    auto tile = UI_achieveitem::CreateInstance();
    if (!tile) continue;
    const bool isReached = marks.hasReached(ending);
    tile->showEnding(ending, number, isReached, marks.showsNew(ending), levels.numberOf(ending));
    list->addChild(tile);
    reached += isReached;
  }
  list->events().set(gui::EventType::ClickItem, [book, clicked](gui::EventContext& ctx) {
    if (auto b = gui::lockAlive(book)) ((*b).*clicked)(ctx);
  }, book);
  return reached;
}

// "4/20": read as a count of what there is; "4-20" reads as a range.
void setCount(const gui::Ref<gui::TextField>& field, int reached, std::size_t all) {
  if (field) field->setText(std::to_string(reached) + "/" + std::to_string(all));
}

void setBadge(const gui::Ref<UI_RedPointTip>& badge, int count) {
  if (!badge) return;
  badge->setVisible(count > 0);
  if (badge->m_lblNum) badge->m_lblNum->setText(std::to_string(count));
}

// The detail panel's close button: the panel goes, and with it the banner shown over it.
void wireClose(UI_UIAchievementDetail& detail) {
  if (!detail.m_btnClose) return;
  const gui::WeakRef<gui::Object> weakDetail = detail.weak();
  detail.m_btnClose->on(gui::EventType::Click, [weakDetail](gui::EventContext&) {
    if (auto panel = gui::lockAlive(weakDetail)) panel->dispose();
    if (auto* ads = game::adController::instance()) ads->remove_banner();
  });
}

}  // namespace

UI_UIAchievement::UI_UIAchievement() : AchievementsList(game::achievementTableAfresh()) {}

void UI_UIAchievement::Init() {
  wireTabs();

  AchievementsListOfClear.clear();
  AchievementsListOfLose.clear();
  for (const auto& ending : AchievementsList) {
    (isFailure(ending) ? AchievementsListOfLose : AchievementsListOfClear).push_back(ending);
  }

  const gui::WeakRef<UI_UIAchievement> book = std::static_pointer_cast<UI_UIAchievement>(self());
  const EndingMarks marks;
  const EndingLevels levels;
  const int reachedLose = fillList(m_n68, AchievementsListOfLose, marks, levels, book, &UI_UIAchievement::itemLoseClicked);
  const int reachedClear = fillList(m_n100, AchievementsListOfClear, marks, levels, book, &UI_UIAchievement::itemClearClicked);

  setCount(m_n101, reachedClear, AchievementsListOfClear.size());
  setCount(m_n83, reachedLose, AchievementsListOfLose.size());
  updateAllNewNumber(marks.isNew);
}

// The disabled button marks the tab on show; the package's page-on-press switches the lists.
void UI_UIAchievement::wireTabs() {
  if (!m_n72 || !m_n103) return;
  m_n72->setEnabled(false);
  m_n103->setEnabled(true);
  const gui::WeakRef<gui::Button> clear = m_n72, lose = m_n103;
  const auto choose = [clear, lose](bool clearTab) {
    auto clearButton = gui::lockAlive(clear);
    auto loseButton = gui::lockAlive(lose);
    if (clearButton) clearButton->setEnabled(!clearTab);
    if (loseButton) loseButton->setEnabled(clearTab);
  };
  m_n72->events().set(gui::EventType::Click, [choose](gui::EventContext&) { choose(true); }, clear);
  m_n103->events().set(gui::EventType::Click, [choose](gui::EventContext&) { choose(false); }, lose);
}

void UI_UIAchievement::itemClearClicked(gui::EventContext& ctx) { selectTile(ctx); }

void UI_UIAchievement::itemLoseClicked(gui::EventContext& ctx) { selectTile(ctx); }

void UI_UIAchievement::selectTile(gui::EventContext& ctx) {
  m_UI_achieveitem = std::dynamic_pointer_cast<UI_achieveitem>(ctx.dataObject());
  showAchievementDetail();
}

void UI_UIAchievement::showAchievementDetail() {
  const auto tile = gui::lockAlive(m_UI_achieveitem);
  if (!tile) return;
  const game::Achievements ending = tile->mAchievements;
  if (tile->m_n54) tile->m_n54->setVisible(false);

  auto detail = UI_UIAchievementDetail::CreateInstance();
  if (!detail) return;
  game::showOnRoot(detail);
  auto* data = game::DataController::Instance();
  if (detail->m_lblTitle) detail->m_lblTitle->setText(data ? data->getLevelName(ending.Index) : std::string());
  if (detail->m_achieveitem) detail->m_achieveitem->setUrl(ending.TipURL);
  if (detail->m_txtWinContent) detail->m_txtWinContent->setText(ending.Content);

  const bool reached = data && data->getAchievementsState(ending.Index);
  // An ending not met yet is told in full, as a hint, but its picture stays grey and a line
  // under it says it is not collected.
  if (detail->m_achieveitem) detail->m_achieveitem->setGrayed(!reached);
  if (detail->m_lblWeishouji) detail->m_lblWeishouji->setVisible(!reached);

  const int mark = data ? data->getAchievementsIsNew(ending.Index) : kLookedAt;
  if (detail->m_n44) detail->m_n44->setVisible(mark != kLookedAt);
  // Only a changed flag is written: a looked-at ending leaves the store as it was.
  if (reached && mark != kLookedAt) {
    data->setAchievementsIsNew(ending.Index, kLookedAt);
    updateAllNewNumber();
  }
  if (reached) offerReplay(*detail, ending);
  wireClose(*detail);
}

void UI_UIAchievement::offerReplay(UI_UIAchievementDetail& detail, const game::Achievements& ending) {
  auto* replays = game::LevelReplays::instance();
  auto path = replays ? replays->pathOf(ending.Index) : std::nullopt;
  if (!path || !detail.m_btnReplay) return;
  detail.m_btnReplay->setVisible(true);
  // The two buttons side by side where the close button stood alone.
  if (detail.m_btnClose) detail.m_btnClose->setX(detail.m_btnReplay->x() - kButtonGap - detail.m_btnClose->width());
  const gui::WeakRef<UI_UIAchievement> book = std::static_pointer_cast<UI_UIAchievement>(self());
  const gui::WeakRef<gui::Object> weakDetail = detail.weak();
  detail.m_btnReplay->on(gui::EventType::Click, [book, weakDetail, path = std::move(*path)](gui::EventContext&) {
    auto b = gui::lockAlive(book);
    auto* r = game::LevelReplays::instance();
    if (!b || !r) return;
    // The detail lies on the root, above the scenes: it goes now, and opens again on the way back.
    if (auto panel = gui::lockAlive(weakDetail)) panel->dispose();
    r->play(path, b->place());
  });
}

game::BookPlace UI_UIAchievement::place() const {
  game::BookPlace where;
  if (auto tile = gui::lockAlive(m_UI_achieveitem)) where.ending = tile->mAchievements.Index;
  // The tab on show is the disabled one.
  where.failureTab = m_n103 && !m_n103->enabled();
  const auto& list = where.failureTab ? m_n68 : m_n100;
  if (list) where.scroll = list->scrollPosition();
  return where;
}

void UI_UIAchievement::showTab(bool failures) {
  if (m_c1) m_c1->setSelectedPage(failures ? kLosePage : kClearPage);
  if (m_n72) m_n72->setEnabled(failures);
  if (m_n103) m_n103->setEnabled(!failures);
}

void UI_UIAchievement::returnTo(const game::BookPlace& where) {
  showTab(where.failureTab);
  const auto& list = where.failureTab ? m_n68 : m_n100;
  if (!list) return;
  list->setScrollPosition(where.scroll);
  for (int i = 0; i < list->numChildren(); ++i) {
    auto tile = std::dynamic_pointer_cast<UI_achieveitem>(list->getChildAt(i));
    if (!tile || tile->mAchievements.Index != where.ending) continue;
    m_UI_achieveitem = tile;
    showAchievementDetail();
    return;
  }
}

// Counted over the endings of the table, so a badge never counts a stored key the book has no
// tile for (one the player could never look at to clear).
void UI_UIAchievement::updateAllNewNumber() {
  updateAllNewNumber(game::ProgressDictionary::load(game::entries::AchievementsIsNew));
}

void UI_UIAchievement::updateAllNewNumber(const game::ProgressDictionary& isNew) {
  int wins = 0, losses = 0;
  for (const auto& ending : AchievementsList) {
    const int mark = isNew.get(ending.Index);
    wins += mark == kNewWin;
    losses += mark == kNewLoss;
  }
  setBadge(m_comRedPointTipLeft, wins);
  setBadge(m_comRedPointTipRight, losses);
}

}  // namespace UIVeltrum
