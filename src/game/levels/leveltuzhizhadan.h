#pragma once
// Level 18, "the home-made bomb": the hero crouches behind a barrel in a fenced yard by the
// dock, the speedboat that would take him off the island moored on the left. A guard dog
// patrols the yard round and round, back to its bone box at the end of every round; the hero
// who steps out while it patrols is caught. The tool bag on the right holds explosives; put
// in the bone box, they go off the next time the dog comes back to sniff it, and the dog lies
// knocked out with a smoking afro. The butterfly on the flower flies off at the first tap and
// leaves the boat's key lying there; the key in the boat is the way out.
//
// Nothing the story needs can be lost (docs/levels/level18.md): an item thrown into the trash
// lies again where it was found.

#include <cstdint>
#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_18.h"

namespace game {

using TuzhizhadanStory = CommonStory;

class leveltuzhizhadan : public LevelScript<Level_18::UI_leveltuzhizhadan, TuzhizhadanStory> {
 public:
  leveltuzhizhadan() : LevelScript("leveltuzhizhadan") {}

  // The explosives went off under the dog: the hero may step out now.
  bool isDogDie = false;
  // The explosives lie in the bone box, waiting for the dog's next round.
  bool isBoneReady = false;
  // The butterfly still sits on the flower (only the first tap sends it off).
  bool isFirstClick = true;

  // After the explosion, how long before the view pans to the boat.
  static constexpr double kPanDelay = 3.0;

  void onDropOn_touting(const std::string& arg1, const std::string& arg2);
  void onDropOn_box(const std::string& arg1, const std::string& arg2);
  // The dog's round reaches its hook "over": with the explosives in the box, the blast.
  void t0PlayComplete();
  // The hero stepped out under the dog's nose: caught.
  void gameover();
  // The controller's word that `item` went into the trash: it lies again where it was found.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;
  // The two flags and the butterfly: whether the box waits for the dog and whether the dog is
  // out of the way decide what a tap on the hero and the dog's next round do.
  std::string ownStory() const override;

 private:
  void onClickedHero();
  void onClickedBarrel();
  void onClickedToolBag();
  void onClickedButterfly();
  // `handler` as the prop's only click listener, while this level lives.
  void tapOnly(const gui::Ref<gui::Component>& prop, void (leveltuzhizhadan::*handler)());
  // The dog's patrol stops for good: it does not start again by itself either.
  void stopPatrol();
  // The delay's end: the view pans to the boat, while this level is still on the screen.
  void panToTheBoat();
  // An ending's transition, locked; a blast that comes after it keeps the lock.
  void playEnding(const gui::Ref<gui::Transition>& ending);

  bool endingStarted_ = false;
};

}  // namespace game
