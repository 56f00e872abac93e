#pragma once
// How a level answers a touch that no rule takes, so the player always hears and sees that the
// touch arrived: a tapped prop or person gives a little hop, a prop that refuses a dropped item
// shakes its head, and now and then either says a short line of the level's own in a speech
// bubble above it. Nothing here changes the level's state.
//
// The controller owns one per level; it holds the bubble weakly and takes it away with the level.

#include <cstdint>
#include <string_view>

#include "game/level/QuipLines.h"
#include "gui/Types.h"

namespace gui {
class Object;
}

namespace game {

class TouchAnswers {
 public:
  // Reads the level's lines (see QuipLines::load).
  void load(std::string_view levelKey);
  // A tap on `prop` that no rule took: a hop, every third time from the first a line.
  void idleTap(gui::Object& prop);
  // A drop on `prop` that no rule took: a head shake, every second time from the first a line.
  void refusedDrop(gui::Object& prop);
  // The bubble goes (the level is leaving).
  void clear();

  // The line shown now, or empty.
  std::string_view lineShown() const;

 private:
  // Shows the next of `lines` above `prop` when `count` (from 0) is a multiple of `every`.
  void maybeSay(gui::Object& prop, const std::vector<std::string>& lines, std::uint32_t count, std::uint32_t every,
                std::uint32_t& said);
  void say(gui::Object& prop, const std::string& line);

  QuipLines lines_;
  std::uint32_t idleTaps_ = 0, refusedDrops_ = 0;
  std::uint32_t idleSaid_ = 0, refusedSaid_ = 0;
  gui::WeakRef<gui::Object> bubble_;
};

}  // namespace game
