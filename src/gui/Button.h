#pragma once
// A button: a component whose whole box takes the touch. While pressed it shows the "down" page
// of its controller named "button" (if it has one; pages "up", "down", "over", "selectedOver")
// and shrinks a little about its centre; while a mouse pointer rests on it unpressed it shows
// "over" and grows a little, so every button answers the hover (a finger never hovers). A click may toggle it (check / radio modes), play an
// effect, and select a page of a controller of the parent (page on press); then Click bubbles
// as for any object. A disabled button is greyed and untouchable.

#include <optional>
#include <string>
#include <utility>

#include "gui/Component.h"
#include "gui/InputDispatcher.h"

namespace gui {

enum class ButtonMode { Common, Check, Radio };

class Button : public Component, public InputReceiver {
 public:
  using ButtonMode = gui::ButtonMode;
  // How much a pressed button shrinks (drawn only: its box and hits stay the same).
  static constexpr float kPressedScale = 0.95f;
  // How much a hovered button grows (drawn only, as the pressed one).
  static constexpr float kHoverScale = 1.05f;

  Button();
  ~Button() override;
  const char* kind() const override { return "button"; }

  // Also sets the text of the child named "title", if any.
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  std::string text() const override { return title_; }
  void setText(std::string t) override { setTitle(std::move(t)); }
  // Also sets the url of the child loader named "icon", if any.
  const std::string& icon() const { return icon_; }
  void setIcon(std::string url);

  // False: greyed and untouchable.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  ButtonMode mode() const { return mode_; }
  void setMode(ButtonMode mode) { mode_ = mode; }
  // Check and radio buttons show "down" while selected. Setting it tells no one.
  bool selected() const { return selected_; }
  void setSelected(bool selected);

  // When clicked, selects `page` of the controller named `controller` of the parent component
  // (or of the nearest ancestor that has one). A page given as a number is an index.
  void setPageOnPress(std::string controller, std::string page);
  const std::optional<std::pair<std::string, std::string>>& pageOnPress() const { return pageOnPress_; }
  // Effect played on click; empty for none.
  const std::string& sound() const { return sound_; }
  void setSound(std::string effect) { sound_ = std::move(effect); }

  // True while pressed with the pointer on it: the pressed look is showing.
  bool isDown() const { return down_ && over_; }
  // True while the pointer rests on it, enabled and not pressed: the hover look is showing.
  bool isHovered() const { return over_ && !down_ && enabled_; }

  // InputReceiver
  void onInput(EventContext& ctx) override;

 protected:
  void drawChildren(const DrawContext& ctx) override;
  void onStageChanged() override;

 private:
  void clicked();
  void selectPageOnPress();
  // Puts the "button" controller on the page the state calls for.
  void updateLook();

  std::string title_, icon_, sound_;
  ButtonMode mode_ = ButtonMode::Common;
  bool enabled_ = true, selected_ = false;
  bool down_ = false, over_ = false;
  std::optional<std::pair<std::string, std::string>> pageOnPress_;
};

}  // namespace gui
