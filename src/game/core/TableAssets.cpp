/*
 * Fetches table texts from an App's assets. Both public functions go through loadFrom, which turns
 * an absent asset into a TableError that starts with the table's name.
 */
#include "game/core/TableAssets.h"

#include "engine/App.h"
#include "engine/TextAssets.h"

namespace game {

namespace {

std::string loadFrom(engine::App& app, std::string_view name) {
  auto text = app.assets().load(name);
  if (!text) throw TableError(std::string(name) + ": the table asset is missing");
  return std::move(*text);
}

}  // namespace

std::string loadTableText(std::string_view name) {
  auto* app = engine::App::current();
  if (!app) throw TableError(std::string(name) + ": no game is running to read it from");
  return loadFrom(*app, name);
}

std::vector<LevelScenes> checkTables(engine::App& app) {
  auto levels = parseLevelScenes(loadFrom(app, "LevelScenes"));
  // The records parsed here and on the next line are dropped; the calls matter only for the
  // exception a malformed text raises.
  parseAchievements(loadFrom(app, "Achievements"));
  parseLevelTips(loadFrom(app, "Tip"));
  return levels;
}

}  // namespace game
