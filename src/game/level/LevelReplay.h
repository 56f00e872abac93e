#pragma once
// A level playing itself: an ending's path (ReplayPath) played step by step with a drawn
// finger, through the same pointer input a player gives, while the player's own input is held.
// Spawned beside the level's controller when the book asked for a replay (LevelReplays). The
// ending's hook comes here instead of to the outcome: nothing is charged, recorded or unlocked,
// and the ending's panel has one button, back to the book.
//
// The finger and the panel belong to this object's scene: a scene that ends takes them along,
// and the player's input is given back whatever way the replay ended.

#include <string>

#include "engine/Geometry.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "game/level/ReplayPath.h"
#include "gui/Types.h"

namespace game {

class LevelReplay : public engine::SceneObject {
 public:
  explicit LevelReplay(ReplayPath path) : engine::SceneObject("LevelReplay"), path_(std::move(path)) {}
  // The replay playing in the running scene, or null.
  static LevelReplay* current();

  // The level's ending hook during a replay: the path stops, and a second later the ending's
  // panel shows with its picture and text. Safe from a transition's hook.
  void reachedEnding(const std::string& endingKey, bool win);
  const ReplayPath& path() const { return path_; }

 protected:
  void start() override;
  void onDestroy() override;

 private:
  engine::Routine play();
  // Where the finger's tip touches when the finger image is at its place.
  void putFinger(engine::Vec2 tip, bool pressed);
  void drive(int type, engine::Vec2 at);
  void showPanel(const std::string& endingKey, bool win);
  // The path ran out and no ending came: back to the book, with a line in the log.
  void giveUp();
  void holdInput(bool held);

  ReplayPath path_;
  gui::WeakRef<gui::Object> finger_;
  engine::Vec2 fingerAt_{640, 600};
  engine::RoutineId routine_ = 0;
  bool ended_ = false;
};

}  // namespace game
