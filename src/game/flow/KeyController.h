#pragma once
// The desktop's keys, as players of casual games expect them:
//   Esc            back: presses the top panel's way out (close, no, return, back, main menu);
//                  with no panel, a level opens its pause panel, the menu's chapter page and
//                  level lists go to the title, and the title asks before the game quits (on
//                  the phone it hands over to the host's exit flow instead)
//   Enter, Space   press the top panel's default button (yes, next, replay, close...)
//   F11, Alt+Enter fullscreen on or off, kept across runs with the window's size
//   Tab, Shift+Tab the focus ring over what a finger could tap on the screen (ScreenFocus), when
//                  the scene has no ring of its own in reach; Enter and Space then press it
// Every other key, and Esc, Enter and Space when no panel on top takes them, goes first to the
// running scene's own keys (a level's focus ring and tap-then-tap), when it has set them.
// A button is pressed the way a tap would press it, so every rule of the game stays as it is.
//
// Long-lived: made with the entry scene, registered like the other controllers.

#include <functional>
#include <memory>

#include "engine/FrameClient.h"
#include "engine/Geometry.h"
#include "engine/SceneObject.h"
#include "game/flow/ScreenFocus.h"

namespace game {

class KeyController : public engine::SceneObject, public engine::FrameClient {
 public:
  KeyController() : engine::SceneObject("KeyController") {}
  static KeyController* instance();

  // The key actions, as the keys call them.
  void back();
  void pressDefault();
  void toggleFullscreen();

  // A scene's own keys: true when the scene used the key. Kept while `owner` lives; a new
  // scene's keys replace the last. Called from onKey, never from within a handler of its own.
  using SceneKeys = std::function<bool(const engine::KeyEvent&)>;
  void setSceneKeys(engine::SceneObject& owner, SceneKeys keys);

  void onKey(const engine::KeyEvent& key) override;

 protected:
  // Registers for the keys and puts the window as the player left it.
  void awake() override;
  // Keeps the window's size when the player has changed it.
  void update() override;
  void onDestroy() override;

 private:
  void askBeforeQuitting();
  // Hands the key to the scene's own keys; false when there are none or they did not use it.
  bool toScene(const engine::KeyEvent& key);
  bool registered_ = false;
  ScreenFocus screenFocus_;
  std::weak_ptr<engine::SceneObject> sceneKeysOwner_;
  SceneKeys sceneKeys_;
  engine::Vec2 keptSize_;
};

}  // namespace game
