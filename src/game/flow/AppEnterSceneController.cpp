#include "game/flow/AppEnterSceneController.h"

#include <string>

#include "engine/App.h"
#include "game/core/GameLog.h"
#include "game/core/Panels.h"
#include "game/core/Prefs.h"
#include "game/core/Singleton.h"
#include "game/economy/DataController.h"
#include "game/flow/GameController.h"
#include "game/ui/PackageRegistration.h"
#include "gui/TextField.h"
#include "gui/Toolkit.h"
#include "tween/Sequence.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

constexpr int kFrameRate = 60;
constexpr const char* kDefaultFont = "站酷快乐体2016修订版";
constexpr double kHandOver = 0.5;
// The logo stays this much longer, under the loading panel of the hand-over.
constexpr double kLogoAfterHandOver = 0.5;

}  // namespace

// The main menu reads IsOpenAll long after the entry scene has gone, so the controller stays
// for the whole run.
AppEnterSceneController* AppEnterSceneController::Instance() { return findInstance<AppEnterSceneController>(); }

void AppEnterSceneController::awake() {
  if (!registerSingleton(*this)) return;
  game::ui::registerAllPackages(gui::toolkit());
}

void AppEnterSceneController::start() {
  if (isDestroyed()) return;
  engine::App& app = *engine::App::current();
  app.setMultiTouch(false);
  app.setTargetFrameRate(kFrameRate);
  gui::toolkit().setDefaultFont(kDefaultFont);

  auto logo = UIVeltrum::UI_UILogo::CreateInstance();
  if (logo) {
    showOnRoot(logo);
    logo->m_LabelVersionNumber->setText(std::string("v ") + FI_VERSION);
  } else {
    Log::Error("boot: the logo cannot be made");
  }
  m_UI_UILogo = logo;
  gui::WeakRef<gui::Object> weakLogo = logo;
  sequenceOwnedBy(weak())
      ->appendInterval(kHandOver)
      .appendCallback([] {
        if (auto* controller = GameController::Instance()) controller->ChangeSceneToMain();
      })
      .appendInterval(kLogoAfterHandOver)
      .appendCallback([weakLogo] { closePanel(weakLogo); });

  // The store is ready and the clock running before the hand-over.
  if (needClear) Prefs::deleteAll();
  if (auto* data = DataController::Instance()) data->InitGame(Prefs::InitState());
  else Log::Error("boot: no DataController in the entry scene");
}

}  // namespace game
