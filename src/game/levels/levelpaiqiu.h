#pragma once
// Level 17, "the volleyball friend": the hero has been alone on the island too long and talks to
// nobody. A volleyball lies in the sand by his camp; tapped, it shows itself up close, a blank
// face waiting to be drawn. A dry brush lies among the flotsam on the tideline and a bucket of
// red paint by the wrecked boat. The brush dipped in the paint draws a smiling face on the ball,
// and the hero has a friend to talk to at last; scrubbed on dry, it draws nothing and the ball
// seems to sulk at him.
//
// Nothing the story needs can be lost (docs/levels/level17.md): the brush, dry or dipped, thrown
// into the trash lies again where it was found.

#include <string>

#include "game/levels/LevelScript.h"
#include "ui/Level_17.h"

namespace game {

using PaiqiuStory = CommonStory;

class levelpaiqiu : public LevelScript<Level_17::UI_levelpaiqiu, PaiqiuStory> {
 public:
  levelpaiqiu() : LevelScript("levelpaiqiu") {}

  // How much more of the face shows each frame while it is being painted: the whole face in 50
  // frames, which the good ending's brush stroke is timed to.
  static constexpr float kFillPerFrame = 0.02f;

  // The face is being painted: true from the good ending on, and the face's fill grows every frame.
  bool isdrag = false;

  // The paint bucket: the dry brush dipped in it.
  void onDropOn(const std::string& arg1, const std::string& arg2);
  // The ball up close: a brush drawn over it, dry or dipped.
  void onDropOnhuahua(const std::string& arg1, const std::string& arg2);
  // The controller's word that `item` went into the trash: it lies again where it was found.
  void onItemThrownAway(const std::string& item) override;

 protected:
  void wireLevel() override;
  // While the face is being painted, a little more of it shows.
  void update() override;

 private:
  // The volleyball's tap: the close-up comes and goes, and the ball gives a little bounce.
  void toggleCloseUp();
};

}  // namespace game
