/*
 * Adapts the game layer to the launcher's hooks: three launch switches are copied into the game's
 * own settings type, and both functions ignore the toolkit that the hook signatures carry.
 */
#include "app/GameEntry.h"

#include <string>

#include "app/LaunchOptions.h"
#include "game/root/GameScenes.h"

namespace app {

namespace {

void registerGame(engine::App& app, gui::Toolkit&, const LaunchOptions& options) {
  game::LaunchSettings settings;
  settings.openAll = options.openAll;
  settings.clearStore = options.clearStore;
  settings.showFps = options.showFps;
  game::registerGameScenes(app, settings);
}

std::string startLevel(engine::App& app, gui::Toolkit&, int level) { return game::startLevel(app, level); }

}  // namespace

GameHooks gameHooks() { return GameHooks{&registerGame, &startLevel}; }

}  // namespace app
