#pragma once
// A small line at the foot of the screen while the player's progress cannot be saved (a full
// disk, a read-only store): the game plays on from what it read and saves once it can, and the
// player is told so without being stopped. Shown on every scene; gone once saving works again.

#include "engine/SceneObject.h"

namespace game {

class StoreNotice : public engine::SceneObject {
 public:
  static constexpr const char* kText = "进度暂时无法保存，可以继续游戏";
  StoreNotice() : engine::SceneObject("StoreNotice") {}

 protected:
  void onGui(engine::DebugGui& gui) override;
};

}  // namespace game
