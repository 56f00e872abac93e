#pragma once
// Level 11, "the grill master": a proud grill master waits by his grill for a golden grilled
// fish. Five pieces of fish lie on the grill over a fire that only smoulders, and gulls circle
// above. The firewood makes the fire roar; only the piece right over the flames comes off
// golden. The straw hat, the dirty clothes and the volleyball on the wooden cross make a
// scarecrow; without it, the first piece taken off the grill brings the gulls down on the hero.
// A fish that is not golden makes the master spit it out.
//
// Each piece of fish answers one tap only. Nothing the story needs can be lost
// (docs/levels/level11.md): an item thrown into the trash lies again where it was found.

#include <cstdint>
#include <optional>
#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_11.h"

namespace game {

enum class KaoyudarenStory : std::int32_t {
  init = 0,
  gameover = 1,
  gamewin = 2,
  daocaoren = 3,
  kaoyu1 = 4,
  kaoyu2 = 5,
  paiqiu = 6,
  caomao = 7,
  yifu = 8,
};

class levelkaoyudaren : public LevelScript<Level_11::UI_levelkaoyudaren, KaoyudarenStory> {
 public:
  levelkaoyudaren() : LevelScript("levelkaoyudaren") {}

  // The things put on the cross frame so far; the scarecrow stands at three.
  std::int32_t index = 0;

  void onDropOn_m_man123(const std::string& arg1, const std::string& arg2);
  // The fire's drop handler (named as the level has always named it).
  void onClicked_m_n84(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_shizijia(const std::string& arg1, const std::string& arg2);
  void onClicked_m_yurou1();
  void onClicked_m_yurou2();
  void onClicked_m_yurou3();
  void onClicked_m_yurou4();
  void onClicked_m_yurou5();
  // The controller's word that `item` went into the trash: it lies again where it was found.
  void onItemThrownAway(const std::string& item) override;
  // What decides what comes next, for tools that read a running level: the frame's count and
  // the pieces still answering. The story states this level sets (kaoyu1, kaoyu2) are read by
  // nothing, so two runs that differ only in them play on alike and are left out.
  std::string storyState() const override { return ownStory(); }

 protected:
  void wireLevel() override;
  // The frame's count and the pieces of fish that have answered their tap: neither shows on
  // its own in the scene, and both decide what the next tap does.
  std::string ownStory() const override;

 private:
  // The smouldering fire still under the grill: read at the moment a piece of fish is tapped.
  bool fireSmoulders() const;
  // A piece's one tap: it stops reacting and plays its step for the fire as it is now, the
  // smouldering one's story state after it where the piece has one.
  void takeOff(const gui::Ref<gui::Component>& piece, const gui::Ref<gui::Transition>& smouldering,
               const gui::Ref<gui::Transition>& roaring, std::optional<StoryState> afterSmouldering = std::nullopt);
};

}  // namespace game
