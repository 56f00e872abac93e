#pragma once
// The entry scene's controller: registers the UI packages and their bindings, fixes input and
// frame rate, shows the logo with the version, brings the progress store into shape, starts the
// one-second clock and hands over to the main menu after half a second.

#include "engine/SceneObject.h"
#include "gui/Types.h"

namespace UIVeltrum {
class UI_UILogo;
}

namespace game {

class AppEnterSceneController : public engine::SceneObject {
 public:
  AppEnterSceneController(bool isOpenAll, bool needClear)
      : engine::SceneObject("AppEnterSceneController"), IsOpenAll(isOpenAll), needClear(needClear) {}

  static AppEnterSceneController* Instance();

  gui::WeakRef<UIVeltrum::UI_UILogo> m_UI_UILogo;
  // Every level button of the main menu shows as playable.
  bool IsOpenAll = false;
  // Every progress-store entry is deleted at each launch, before first-run initialisation.
  bool needClear = false;

 protected:
  void awake() override;
  void start() override;
};

}  // namespace game
