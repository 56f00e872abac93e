#pragma once
// Level 8, "spear fishing": a hungry man sits by his fire dreaming of a grilled fish, with only
// seaweed washed up on the shore to eat. Fed seaweed a second time he has had enough and hands
// the hero his axe. The axe scares the crab off the rope it sat on, the rope ties a stick, the
// tied stick takes the sharp stone as its head, and the spear catches a fish from the shoal. The
// fish grilled on the fire feeds the man. Swung at the shoal, the axe sinks into the sea.
//
// Nothing the story needs can be lost (docs/levels/level8.md): a seaweed that slips off the other
// one lies again where it was found, the axe stays in the sand where it scared the crab off, and
// an item thrown into the trash lies again where it was found.

#include <cstdint>
#include <string>

#include "game/levels/ItemReturns.h"
#include "game/levels/LevelScript.h"
#include "ui/Level_8.h"

namespace game {

using BuyuStory = CommonStory;

class levelbuyu : public LevelScript<Level_8::UI_levelbuyu, BuyuStory> {
 public:
  levelbuyu() : LevelScript("levelbuyu") {}

  // Seaweeds given to the man; the second makes him hand over his axe.
  std::int32_t haicaoTimes = 0;

  void onDropOn_m_fireeffect(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_man_huangry(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_shitou(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_mutiao1(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_pangxie(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_yuqun(const std::string& arg1, const std::string& arg2);
  // Both seaweeds on the shore take drops through this one handler.
  void onDropOn_m_haicao1(const std::string& arg1, const std::string& arg2);
  // The controller's word that `item` went into the trash: it lies again where it was found,
  // except a seaweed once the man has had his two.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;

 private:
  // Where the items lie, or will lie once their story step shows them.
  void rememberPlaces();
  // A fresh seaweed where `name` was found, tappable and taking drops again.
  void laySeaweedBack(const std::string& name);
  // The axe left in the sand where the crab sat: a second "axe", no content member.
  gui::Ref<gui::Component> axeLeft() const;

  // True once the axe has scared the crab off: a thrown axe then goes back to the crab's spot.
  bool crabFled_ = false;
  ItemReturns axeLeftReturn_;
};

}  // namespace game
