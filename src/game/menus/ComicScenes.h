#pragma once
// The comic scenes "ManHua01" (the prologue), "ManHua02" (the second story), "Help" (how to
// play) and "EndScene" (the ending): each shows its comic from its own package (Comic_<scene>)
// and carries one manhuaController with the scene's settings.

#include <string>

#include "engine/SceneManager.h"

namespace game {

// Where a comic scene goes and how long it waits; docs/stories.md says why each is so.
struct ComicSceneSettings {
  const char* scene;
  int willGoToLevel;  // 0: back to the main menu
  int waitTime;       // seconds
  bool musicend;      // the music pauses and "Endstory" plays as the scene starts
  bool willGoToEnd;   // the ending scene follows, unless opened from the story list
};

// The settings of a comic scene; null for a name that is not one.
const ComicSceneSettings* comicSceneSettings(const std::string& name);

// Builds the named comic scene into the scene being loaded: the comic on the root (for as long
// as the scene lives), then its controller, so the controller's curtain is drawn above it.
void buildComicScene(engine::SceneManager& scenes, const std::string& name);

}  // namespace game
