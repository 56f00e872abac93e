#pragma once
// Level 19, "the giant octopus": a giant octopus has risen out of the sea and spread four
// tentacles over the beach around the hero. A knife lies by the wreck on the left. Given to the
// hero, he raises it and the octopus starts its three-second count: two cuts at its tentacles
// before the count is out, and a cut-off tentacle drops on the sand; handed to the hero, the
// octopus flees and the hero grills the tentacles for the gulls. Too slow, or a poke at the
// octopus's head, and it rolls the hero up and takes him down into the sea.
//
// Nothing the story needs can be lost (docs/levels/level19.md): an item thrown into the trash
// lies again where it was found.

#include <cstdint>
#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_19.h"

namespace game {

using DazhangyuStory = CommonStory;

class leveldazhangyu : public LevelScript<Level_19::UI_leveldazhangyu, DazhangyuStory> {
 public:
  leveldazhangyu() : LevelScript("leveldazhangyu") {}

  // Tentacle cuts so far; the second one drops the cut-off tentacle.
  std::int32_t index = 0;
  // The hero holds the knife: the tentacles can be cut, and the count runs.
  bool isStart = false;
  // The count may still end the level; the second cut clears it.
  bool canover = true;

  // How long the hero has for his two cuts once he holds the knife.
  static constexpr float kCountdown = 3.0f;

  // Something dropped on the hero: the knife, or the cut-off tentacle.
  void onDropOn(const std::string& arg1, const std::string& arg2);
  // The octopus takes the hero down into the sea: the failure ending.
  void over();
  // The cut that makes two: the cut-off tentacle drops on the sand.
  void win();
  // The controller's word that `item` went into the trash: it lies again where it was found.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;
  // The knife given, the cuts (two or more are alike), whether the count can still end the
  // level and, while it runs, the frames it has left: the player races it, so the same scene
  // with less time left plays on differently.
  std::string ownStory() const override;

 private:
  // A tap on a tentacle: once the hero holds the knife, a cut (`cut`, its transition).
  void cutTentacle(const gui::Ref<gui::Transition>& cut);
  // The count is out: the octopus wins unless two cuts came first.
  void countdownEnds();
  // The cut's step has played: the player may pick the tentacle up and hand it over.
  void releaseAfterTheCut();
  void playEnding(const gui::Ref<gui::Transition>& ending);
  // While the count runs the fight holds the view: the pan arrows go, and come back with the
  // second cut.
  void holdTheView(bool hold);
  // The level root has been disposed (left through a panel, its scene still lingering).
  bool levelGone() const;
  double now() const;

  bool endingStarted_ = false;
  // The game time at which the count runs out, once the knife has been given.
  double countdownDue_ = 0;
};

}  // namespace game
