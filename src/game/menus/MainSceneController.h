#pragma once
// The main menu (being written).

#include "engine/SceneObject.h"

namespace game {

class MainSceneController : public engine::SceneObject {
 public:
  MainSceneController() : engine::SceneObject("MainSceneController") {}
};

}  // namespace game
