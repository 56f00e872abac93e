#include "game/levels/LevelScripts.h"

#include <utility>

#include "game/levels/levelbengdai.h"
#include "game/levels/levelgutou.h"
#include "game/levels/levelshenghuo.h"
#include "game/levels/levelyasuobinggan.h"
#include "game/levels/levelyezi.h"

namespace game {

namespace {

template <class Script>
void spawnScript(engine::SceneManager& scenes) {
  scenes.spawn<Script>();
}

constexpr std::pair<std::string_view, SpawnLevelScript> kScripts[] = {
    {"yasuobinggan", &spawnScript<levelyasuobinggan>},
    {"gutou", &spawnScript<levelgutou>},
    {"shenghuo", &spawnScript<levelshenghuo>},
    {"yezi", &spawnScript<levelyezi>},
    {"bengdai", &spawnScript<levelbengdai>},
};

}  // namespace

SpawnLevelScript levelScriptFor(std::string_view sceneWord) {
  for (const auto& [word, spawn] : kScripts) {
    if (word == sceneWord) return spawn;
  }
  return nullptr;
}

}  // namespace game
