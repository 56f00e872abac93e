#include "game/menus/ComicScenes.h"

#include <utility>

#include "engine/SceneObject.h"
#include "game/core/GameLog.h"
#include "game/level/UIInterface.h"
#include "game/menus/manhuaController.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/TextField.h"
#include "gui/Transition.h"
#include "ui/Comic_EndScene.h"
#include "ui/Comic_Help.h"
#include "ui/Comic_ManHua01.h"
#include "ui/Comic_ManHua02.h"

namespace game {

namespace {

// Each wait is the comic's length plus a moment to look at its last panel.
constexpr ComicSceneSettings kComicScenes[] = {
    // The prologue comes before the first level and goes on to it.
    {"ManHua01", 1, 16, false, false},
    // After level 20 the first chapter is over: the music stops for the story's chord, and the
    // ending follows it before the menu.
    {"ManHua02", 0, 16, true, true},
    {"Help", 0, 20, false, false},
    {"EndScene", 0, 16, true, false},
};

// A comic made from its package, and the elements its controller drives.
struct Comic {
  gui::Ref<gui::Component> view;
  gui::WeakRef<gui::Object> canvas;
  gui::WeakRef<gui::TextField> timeBoard;
  gui::WeakRef<gui::Button> btnSkip;
  gui::WeakRef<gui::Transition> story;
};

template <class ComicClass>
Comic makeComic() {
  auto comic = ComicClass::CreateInstance();
  if (!comic) return {};
  return {comic, comic->m_canvas, comic->m_timeBoard, comic->m_btnSkip, comic->m_t0};
}

Comic makeComicOf(const std::string& scene) {
  if (scene == "ManHua01") return makeComic<Comic_ManHua01::UI_ComicManHua01>();
  if (scene == "ManHua02") return makeComic<Comic_ManHua02::UI_ComicManHua02>();
  if (scene == "Help") return makeComic<Comic_Help::UI_ComicHelp>();
  if (scene == "EndScene") return makeComic<Comic_EndScene::UI_ComicEndScene>();
  return {};
}

// Holds the comic on the root for as long as its scene lives; the scene change takes it off.
class ComicView : public engine::SceneObject {
 public:
  explicit ComicView(gui::Ref<gui::Component> comic) : engine::SceneObject("ComicView"), pending_(std::move(comic)) {}

 protected:
  void awake() override {
    if (!pending_) return;
    ShowUI(*pending_);
    shown_ = pending_;
    pending_.reset();  // the root owns it now
  }
  void onDestroy() override {
    if (auto comic = gui::lockAlive(shown_)) RemoveUI(*comic);
  }

 private:
  gui::Ref<gui::Component> pending_;
  gui::WeakRef<gui::Component> shown_;
};

}  // namespace

const ComicSceneSettings* comicSceneSettings(const std::string& name) {
  for (const auto& settings : kComicScenes) {
    if (name == settings.scene) return &settings;
  }
  return nullptr;
}

void buildComicScene(engine::SceneManager& scenes, const std::string& name) {
  const ComicSceneSettings* settings = comicSceneSettings(name);
  if (!settings) {
    Log::Error("comic scenes: \"" + name + "\" is not a comic scene");
    return;
  }
  Comic comic = makeComicOf(name);
  // Without its picture the scene still counts down and goes on, so the player is never stuck.
  if (!comic.view) Log::Error("comic scenes: the comic of \"" + name + "\" cannot be made");
  scenes.spawn<ComicView>(comic.view);
  auto controller = scenes.spawn<manhuaController>();
  controller->willGoToLevel = settings->willGoToLevel;
  controller->waitTime = settings->waitTime;
  controller->musicend = settings->musicend;
  controller->willGoToEnd = settings->willGoToEnd;
  controller->canvas = comic.canvas;
  controller->timeBoard = comic.timeBoard;
  controller->btnSkip = comic.btnSkip;
  controller->comicStory = comic.story;
}

}  // namespace game
