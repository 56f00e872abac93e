#pragma once
// The level's answer to a touch that no rule takes: a tap on a prop or person during which no
// story step started, no item was picked up and no transition began gets the "nothing happens"
// sound, a hop and now and then a line (TouchAnswers); a refused drop gets a head shake. Nothing
// here changes the level's state.
//
// Owned by the level's controller, which it serves; the content's handlers reach the controller
// weakly.

#include <cstdint>

#include "game/level/TouchAnswers.h"
#include "gui/Event.h"
#include "gui/Types.h"

namespace game {

class LevelController;

class LevelTouches {
 public:
  // `level` owns these touches and outlives them.
  explicit LevelTouches(LevelController& level) : level_(level) {}
  LevelTouches(const LevelTouches&) = delete;
  LevelTouches& operator=(const LevelTouches&) = delete;

  // Reads the level's lines and listens to the taps on the level's content.
  void connect();
  // A drop that no rule took on `droppedOn`: the prop it is part of answers.
  void refusedDrop(gui::Object& droppedOn);
  // The prop or person of the level's content that `touched` is part of; null for the
  // background, scenery wider than a view and anything outside the content.
  gui::Ref<gui::Object> propOf(gui::Object& touched) const;
  // Transitions playing now on the level's content and on `prop` (null: none of its own), the
  // drop highlight left out.
  int playingAround(const gui::Object* prop) const;
  // The bubble goes (the level is leaving).
  void clear() { answers_.clear(); }

 private:
  void onContentTouchBegin(gui::EventContext& context);
  void onContentClick(gui::EventContext& context);
  // Story steps and pickups so far: a tap during which neither grew, and no transition started,
  // did nothing.
  std::uint64_t answersSoFar() const;

  LevelController& level_;
  // What answersSoFar and the playing transitions were when the current touch began.
  std::uint64_t answersAtTouch_ = 0;
  int playingAtTouch_ = 0;
  TouchAnswers answers_;
};

}  // namespace game
