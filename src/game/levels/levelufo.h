#pragma once
// Level 10, "the alien take-away": a hungry man waits in the forest clearing beside an old
// phone that has no signal. The stone tablet says to dig where there is no network; a snake
// lies coiled on the shovel. A stick drives the snake off, the shovel digs a WiFi box out of the
// pit, and with the WiFi on the phone the hero orders a meal that a flying saucer brings down.
// The meal for the man is the good ending; grabbing at the pheasant or poking the snake ends the
// level in bumps or in a dance.
//
// The phone's two answers (no signal, and the order going out) hold the input block for their
// whole length, and the WiFi box comes back into the backpack after it: it is the phone's, not
// used up. Nothing the story needs can be lost (docs/levels/level10.md): an item thrown into the
// trash lies again where it was found.

#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_10.h"

namespace game {

using UfoStory = CommonStory;

class levelufo : public LevelScript<Level_10::UI_levelufo, UfoStory> {
 public:
  levelufo() : LevelScript("levelufo") {}

  void onClicked_m_shibei1();
  void onClicked_m_yeji1();
  void onDropOn_m_man_huangry(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_nokia(const std::string& arg1, const std::string& arg2);
  void onDropOn_m_tukeng(const std::string& arg1, const std::string& arg2);
  void onClicked_m_snake1();
  void onDropOn_m_snake1(const std::string& arg1, const std::string& arg2);
  void onClicked_m_nokia();
  // The controller's word that `item` went into the trash: it lies again where it was found.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;

 private:
  // The phone's answers: the level is locked and the transition played without the controller;
  // the lock goes when the transition completes, however long it runs. The completion reaches
  // the controller weakly, so a transition ending after the level has gone unlocks nothing.
  void playHoldingTheLevel(const gui::Ref<gui::Transition>& transition);
};

}  // namespace game
