#pragma once
// The controller of a comic scene ("ManHua01", "ManHua02", "Help", "EndScene"): shows the comic,
// counts the seconds down on the scene's board, offers the skip button after a moment, records
// that the story has been seen and then goes on to a level, the ending scene or back to the main
// menu. The scene
// sets every field but isBreak before the first frame (see ComicScenes.cpp).

#include <string>

#include "engine/Routine.h"
#include "engine/LiveRef.h"
#include "engine/SceneObject.h"
#include "gui/Types.h"

namespace gui {
class Button;
class TextField;
}  // namespace gui

namespace UIVeltrum {
class UI_OverStory;
}

namespace game {

class manhuaController : public engine::SceneObject {
 public:
  manhuaController() : engine::SceneObject("manhuaController") {}

  // The level to start after the scene; 0 goes back to the main menu.
  int willGoToLevel = 0;
  // The ending scene follows instead of the menu (the story that closes the chapter, reached by
  // finishing its last level); a level to go to comes first.
  bool willGoToEnd = false;
  // Seconds before the scene goes on by itself; counts down while the scene runs.
  int waitTime = 0;
  // The scene's elements, held weakly: the scene's comic owns them.
  gui::WeakRef<gui::TextField> timeBoard;  // shows the seconds left
  gui::WeakRef<gui::Object> canvas;        // the comic's panels, hidden when the scene ends
  gui::WeakRef<gui::Button> btnSkip;       // hidden at first, shown after 3 s; calls callback_skip
  // The comic's own timeline (its panels one after another), played as the scene starts.
  gui::WeakRef<gui::Transition> comicStory;
  // Pauses the music and plays "Endstory" as the scene starts.
  bool musicend = false;
  // Set once the scene has been left; stops the countdown.
  bool isBreak = false;

  // Leaves the scene: when the comic was not opened from the story list, to willGoToLevel when it
  // names a level, else to the ending scene when willGoToEnd is set; otherwise to the main menu. Only the first call leaves; later ones (a second tap
  // on skip while the next scene is on its way) do nothing. Safe from a click handler.
  void callback_skip();

 protected:
  // Puts the OverStory curtain above the comic.
  void awake() override;
  // The board, the music, the seen flag, the comic's timeline, the countdown, the skip button.
  void start() override;
  // Takes the curtain off the root: the next scene's panels must not sit under it.
  void onDestroy() override;

 private:
  // Starts the countdown routine (it holds this controller weakly).
  void startTime();
  static engine::Routine countDown(engine::LiveRef<manhuaController> self);
  // One step of the countdown: false once the scene has been left or has gone on.
  bool tick();
  void showWaitTime();
  void wireSkipButton();
  void recordSeen(const std::string& scene);

  gui::WeakRef<UIVeltrum::UI_OverStory> overStory_;
};

}  // namespace game
