#pragma once
// The game's scenes by name and what each holds; the entry scene comes first.

#include <string>

namespace engine {
class App;
class SceneManager;
}  // namespace engine

namespace game {

struct LaunchSettings {
  bool openAll = false;     // IsOpenAll of the entry scene
  bool clearStore = false;  // needClear of the entry scene
  bool showFps = false;     // a ShowFPS object in the entry scene
};

inline constexpr const char* kEntryScene = "Enter";

// Spawns the controllers that live for the whole run, as the entry scene does: GameController,
// DataController, soundController, adController, LoadingCanvasController, analyticsController.
// Each registers itself and survives scene loads. Hosts that build their own scenes (test
// fixtures) start from the same set.
void spawnLongLivedControllers(engine::SceneManager& scenes);

// Registers "Enter", "Main", the twenty level scenes (named by the level table), "ManHua01",
// "ManHua02", "EndScene" and "Help", and asks for the entry scene. The three tables are read
// first: a missing or malformed one is logged and throws TableError naming it, so the launch
// fails before its first frame.
void registerGameScenes(engine::App& app, const LaunchSettings& settings);

// Starts level `level` as the scene flow does (the level-intro panel, the scene 2 s later),
// charging nothing. Empty when it started, else why not.
std::string startLevel(engine::App& app, int level);

}  // namespace game
