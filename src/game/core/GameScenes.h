#pragma once
// The game's scenes by name and what each holds; the entry scene comes first.

#include <string>

namespace engine {
class App;
}

namespace game {

struct LaunchSettings {
  bool openAll = false;     // IsOpenAll of the entry scene
  bool clearStore = false;  // needClear of the entry scene
  bool showFps = false;     // a ShowFPS object in the entry scene
};

inline constexpr const char* kEntryScene = "Enter";

// Registers "Enter", "Main", the twenty level scenes, "ManHua01", "ManHua02", "EndScene" and
// "Help", and loads the entry scene.
void registerGameScenes(engine::App& app, const LaunchSettings& settings);

}  // namespace game
