#pragma once
// Level 2, "the dog and the hammock": a sleepy man wants his hammock, but a fierce dog guards
// it. Rummaging in the haystack turns up a bone; the bone sends the dog off with its prize, and
// the hammock is free. Lying down while the dog is still there ends badly.

#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_2.h"

namespace game {

enum class GutouStory : std::int32_t { init = 0, gameover = 1, gamewin = 2, dogisgone = 3 };

class levelgutou : public LevelScript<Level_2::UI_levelgutou, GutouStory> {
 public:
  levelgutou() : LevelScript("levelgutou") {}

  // The haystack still hides its bone (only the first rummage reveals it).
  bool isCanClick = true;

  void onClicked_m_caodui();
  void onClicked_m_diaochuang();
  void onDropOn_m_equan(const std::string& arg1, const std::string& arg2);
  // The haystack holds one bone: thrown into the trash, it lies again where the player found it,
  // so the dog can still be sent away.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;
  std::string ownStory() const override;

 private:
  // The bone's place is taken when it is picked up: beside the haystack, where the rummage
  // threw it, not inside the hay where it hides at the start.
  void rememberWhereTheBoneWasFound(const gui::Ref<gui::Component>& bone);

  bool boneRemembered_ = false;
};

}  // namespace game
