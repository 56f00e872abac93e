#include "game/root/GameScenes.h"

#include <set>
#include <string>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "game/core/GameLog.h"
#include "game/flow/KeyController.h"
#include "game/core/ShowFPS.h"
#include "game/core/StoreNotice.h"
#include "game/core/TableAssets.h"
#include "game/economy/DataController.h"
#include "game/flow/AppEnterSceneController.h"
#include "game/flow/GameController.h"
#include "game/host/LoadingCanvasController.h"
#include "game/host/adController.h"
#include "game/host/analyticsController.h"
#include "game/host/exitController.h"
#include "game/host/soundController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelReplay.h"
#include "game/level/LevelReplays.h"
#include "game/levels/LevelScripts.h"
#include "game/menus/ComicScenes.h"
#include "game/menus/MainSceneController.h"

namespace game {

namespace {

using engine::SceneManager;

// Stands in for a level whose script is not written yet: says which level it is.
class LevelScenePlaceholder : public engine::SceneObject {
 public:
  explicit LevelScenePlaceholder(std::string levelKey) : engine::SceneObject("level"), levelKey_(std::move(levelKey)) {}

 protected:
  void start() override { Log::Info("level scene: " + levelKey_); }

 private:
  std::string levelKey_;
};

// The long-lived controllers first, so they exist before the entry controller starts; the
// entry controller last, so its awake registers the packages after the tables are read.
void buildEntryScene(SceneManager& scenes, const LaunchSettings& settings) {
  spawnLongLivedControllers(scenes);
  scenes.spawn<exitController>();
  scenes.spawn<AppEnterSceneController>(settings.openAll, settings.clearStore);
  // The read-outs stay on every later scene.
  if (settings.showFps) scenes.spawn<ShowFPS>()->dontDestroyOnLoad();
  scenes.spawn<StoreNotice>()->dontDestroyOnLoad();
}

// The level controller first (its awake loads the panels the script's level root uses), the
// level's script beside it.
void buildLevelScene(SceneManager& scenes, const std::string& levelKey) {
  const SpawnLevelScript script = levelScriptFor(levelKey);
  if (!script) {
    scenes.spawn<LevelScenePlaceholder>(levelKey);
    return;
  }
  scenes.spawn<LevelController>();
  script(scenes);
  // A level asked for by the book plays itself.
  if (auto* replays = LevelReplays::instance(); replays && replays->hasPending()) scenes.spawn<LevelReplay>(*replays->takePending());
  // The same line as the stand-in's: logs and scripts see which level loaded either way.
  Log::Info("level scene: " + levelKey);
}

}  // namespace

void spawnLongLivedControllers(engine::SceneManager& scenes) {
  scenes.spawn<GameController>();
  scenes.spawn<DataController>();
  scenes.spawn<soundController>();
  scenes.spawn<adController>();
  scenes.spawn<LoadingCanvasController>();
  scenes.spawn<analyticsController>();
  scenes.spawn<KeyController>();
  scenes.spawn<LevelReplays>();
}

void registerGameScenes(engine::App& app, const LaunchSettings& settings) {
  std::vector<LevelScenes> levels;
  try {
    levels = checkTables(app);
  } catch (const TableError& e) {
    app.log().error(std::string("the game cannot start: ") + e.what());
    throw;
  }
  SceneManager& scenes = app.scenes();
  scenes.registerScene(kEntryScene, [settings](SceneManager& s) { buildEntryScene(s, settings); });
  const std::set<std::string> fixed = {kEntryScene, "Main", "ManHua01", "ManHua02", "EndScene", "Help"};
  scenes.registerScene("Main", [](SceneManager& s) { s.spawn<MainSceneController>(); });
  for (const char* name : {"ManHua01", "ManHua02", "EndScene", "Help"}) {
    scenes.registerScene(name, [comic = std::string(name)](SceneManager& s) { buildComicScene(s, comic); });
  }
  for (const auto& record : levels) {
    if (record.SceneName.empty() || fixed.count(record.SceneName)) {
      app.log().warning("level table: level " + record.Index + " names no scene of its own (\"" + record.SceneName + "\")");
      continue;
    }
    scenes.registerScene(record.SceneName, [key = levelKeyOf(record.SceneName)](SceneManager& s) { buildLevelScene(s, key); });
  }
  scenes.load(kEntryScene);
}

std::string startLevel(engine::App& app, int level) {
  auto* controller = app.scenes().find<GameController>();
  if (!controller) return "no scene flow yet (the entry scene has not run)";
  const std::string index = std::to_string(level);
  if (controller->getLevelScenesName(index).empty()) return "no level " + index + " in the level table";
  controller->ChangeSceneToLevel(index);
  return {};
}

}  // namespace game
