#pragma once
// Level 12, "the rescue": on the pirates' beach a man is tied to a palm post, the rope far too
// tight to tug loose. A pirate's knife glints in a birds' nest high up in the coconut palm.
// Three things weigh the nest's branch down: a coconut shaken from the palm, an egg laid once
// the fat male bird is brought to his sweetheart, and a fed female bird's dropping. With all
// three in it the branch snaps 3.5 s later, the nest falls and the knife lies on the sand; the
// knife cuts the man free. Tugging at the rope a third time brings the pirate, who ties the two
// of them up together; the worm fed to the greedy male bird sends him crashing into the hero.
//
// Nothing the story needs can be lost (docs/levels/level12.md): an item thrown into the trash
// lies again where it was found.

#include <cstdint>
#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_12.h"

namespace game {

// The story states of the level; past init the script keeps its story in the three flags of the
// same names instead, and sets none of these.
enum class HaidaoStory : std::int32_t { init = 0, gameover = 1, gamewin = 2, lashi = 3, xiadan = 4, yezi = 5 };

class levelhaidao : public LevelScript<Level_12::UI_levelhaidao, HaidaoStory> {
 public:
  levelhaidao() : LevelScript("levelhaidao") {}

  // What lies in the nest: a bird's dropping, an egg, a coconut. Each only goes from false to
  // true; with all three the knife falls.
  bool lashi = false;
  bool xiadan = false;
  bool yezi = false;
  // Tugs at the tied man's rope; the third brings the pirate.
  std::int32_t clickedTimes = 0;

  // How long after the last of the three the branch snaps.
  static constexpr double kKnifeDelay = 3.5;

  void onDropOn_m_man_bang1(const std::string& arg1, const std::string& arg2);
  void onClicked_m_man_bang1();
  void onDropOn_m_ciniao2(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_xiongniao1(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_ciniao1(const std::string& arg1, const std::string& arg2);
  void onClicked_m_yezishu1();
  // The pirate ending's hook "right": the right view, selected on the view controller itself;
  // the controller's own record of the view is left as it was.
  void turnLeft();
  // With all three flags set, the knife's fall (m_t9) starts kKnifeDelay seconds later.
  void isSucess();
  // The controller's word that `item` went into the trash: it lies again where it was found.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;
  // The three flags and the tugs so far (up to the two that leave the man tied).
  std::string ownStory() const override;

 private:
  // The delay's end: the branch snaps, while this level is still on the screen.
  void dropTheKnife();
  // An ending's transition, locked; a knife that falls after it keeps the lock.
  void playEnding(const gui::Ref<gui::Transition>& ending);
  // The male bird takes drops wherever he lies, a copy laid back after the trash included.
  void wireMaleBird();

  bool endingStarted_ = false;
};

}  // namespace game
