// The panels the main menu opens: the achievement book, the settings, the about panel, the
// how-to-play overlay and the story list. Each is made afresh when opened and disposed when
// closed; its close button holds the panel weakly, so a second tap or a panel gone meanwhile
// does nothing.
#include <memory>

#include "engine/LiveRef.h"
#include "game/core/Panels.h"
#include "game/flow/GameController.h"
#include "game/host/LoadingCanvasController.h"
#include "game/host/adController.h"
#include "game/level/UIInterface.h"
#include "game/menus/MainSceneController.h"
#include "game/menus/UI_UIAchievement.h"
#include "game/menus/UI_UISeting.h"
#include "game/menus/UI_UIStorys.h"
#include "gui/Button.h"
#include "gui/Transition.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

// The book's tiles are made over two frames behind the waiting pane.
constexpr double kBookFrame = 0.016;
// The how-to-play scene runs at half speed, so a new player can follow the finger.
constexpr float kHowToPlaySpeed = 0.5f;
constexpr char kBookName[] = "UI_UIAchievement";
constexpr char kStoriesName[] = "UI_UIStorys";

// The panel's close button takes it off the root and disposes it (after `before`, if given).
template <class Panel>
void closeOn(const gui::Ref<UIVeltrum::UI_Button>& button, const gui::Ref<Panel>& panel, void (*before)() = nullptr) {
  if (!button) return;
  button->on(gui::EventType::Click, [weak = gui::WeakRef<gui::Object>(panel), before](gui::EventContext&) {
    if (!gui::lockAlive(weak)) return;
    if (before) before();
    closePanel(weak);
  });
}

LoadingCanvasController* waitingPane() { return LoadingCanvasController::instance(); }

// A fresh panel, remembered in `slot` and shown full-screen; null when the package lacks it.
template <class Panel>
gui::Ref<Panel> openFullScreen(gui::WeakRef<Panel>& slot) {
  auto panel = Panel::CreateInstance();
  if (!panel) return nullptr;
  slot = panel;
  ShowUI(*panel);
  return panel;
}

}  // namespace

// ---- the achievement book --------------------------------------------------------------------

void MainSceneController::OnBtnAchieveCallback() {
  auto book = openFullScreen(m_UI_UIAchievement);
  if (!book) return;
  book->setName(kBookName);
  if (book->m_btnReturn) book->m_btnReturn->on(gui::EventType::Click, engine::bound(*this, &MainSceneController::OnBtnReturnCallback));
  if (auto* pane = waitingPane()) pane->showLoading();
  startRoutine(startLoad());
}

engine::Routine MainSceneController::startLoad() {
  co_await engine::WaitGame{kBookFrame};
  if (auto book = gui::lockAlive(m_UI_UIAchievement)) {
    book->Init();
    if (bookPlace_) book->returnTo(*bookPlace_);
  }
  bookPlace_.reset();
  co_await engine::WaitGame{kBookFrame};
  if (auto* pane = waitingPane()) pane->hideLoading();
}

void MainSceneController::OnBtnReturnCallback() {
  updateRedPoint();
  closePanel(m_UI_UIAchievement);
  if (auto* ads = adController::instance()) ads->request_intel();
}

// ---- settings and about ------------------------------------------------------------------------

void MainSceneController::OnBtnSettingCallback() {
  auto settings = openFullScreen(m_UI_UISeting);
  if (!settings) return;
  settings->Init();
  closeOn(settings->m_btnClose, settings, [] {
    if (auto* ads = adController::instance()) ads->remove_banner();
  });
}

void MainSceneController::OnBtnAboutCallback() {
  auto about = openFullScreen(m_UI_UIAbout);
  if (about) closeOn(about->m_btnNo, about);
}

// ---- how to play -----------------------------------------------------------------------------

void MainSceneController::OnBtnHowToPlayCallback() {
  auto overlay = UIVeltrum::UI_story::CreateInstance();
  if (!overlay) return;
  ShowUI(*overlay);
  if (overlay->m_t6) {
    overlay->m_t6->setTimeScale(kHowToPlaySpeed);
    overlay->m_t6->setAutoPlay(true, -1);
  }
  if (overlay->m_n78) {
    // Set, not added: the button does nothing else.
    overlay->m_n78->events().set(gui::EventType::Click, [weak = gui::WeakRef<UIVeltrum::UI_story>(overlay)](gui::EventContext&) {
      if (auto shown = gui::lockAlive(weak)) RemoveUI(*shown);
    });
  }
  if (overlay->m_btnHelpComic) {
    // The same lessons as a picture story; the help comic comes back to the menu.
    overlay->m_btnHelpComic->on(gui::EventType::Click, [weak = gui::WeakRef<UIVeltrum::UI_story>(overlay)](gui::EventContext&) {
      auto shown = gui::lockAlive(weak);
      auto* game = GameController::Instance();
      if (!shown || !game) return;
      RemoveUI(*shown);
      game->ChangeSceneToHelp();
    });
  }
}

// ---- the story list ------------------------------------------------------------------------------

void MainSceneController::OnBtnStoryCallback() {
  auto stories = UIVeltrum::UI_UIStorys::CreateInstance();
  if (!stories) return;
  m_UI_UIStorys = stories;
  stories->setName(kStoriesName);
  showOnRoot(stories);
  stories->Init();
  closeOn(stories->m_btnClose, stories);
}

}  // namespace game
