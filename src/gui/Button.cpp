/*
 * Turns pointer events into a button's look and its click actions. onInput keeps two flags,
 * pressed and pointer-over; updateLook combines them with the selected state to pick a page, and
 * drawChildren reads them again for the scale. A click runs in a fixed order: toggle, look, sound,
 * page change, then Changed.
 */
#include "gui/Button.h"

#include <algorithm>
#include <cctype>

#include "engine/App.h"
#include "engine/Audio.h"
#include "gui/Controller.h"
#include "gui/Toolkit.h"

namespace gui {

namespace {

// At most eight digits pass, so the largest value, 99999999, fits an int and std::stoi cannot
// throw; "-1" and "" are refused.
bool isIndex(const std::string& s) {
  return !s.empty() && s.size() < 9 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Selects a page by name, or by index when no page has that name and it is a number.
void selectPage(Controller& c, const std::string& page) {
  const auto& pages = c.pages();
  if (std::find(pages.begin(), pages.end(), page) != pages.end()) return c.setSelectedPage(page);
  if (isIndex(page)) c.setSelectedIndex(std::stoi(page));
}

bool hasPage(const Controller& c, std::string_view page) {
  return std::find(c.pages().begin(), c.pages().end(), page) != c.pages().end();
}

}  // namespace

Button::Button() { setOpaque(true); }
Button::~Button() = default;

void Button::setTitle(std::string title) {
  if (isDisposed()) return;
  title_ = std::move(title);
  if (auto child = getChild("title")) child->setText(title_);
}

void Button::setIcon(std::string url) {
  if (isDisposed()) return;
  icon_ = std::move(url);
  // A loader's text is its url.
  if (auto child = getChild("icon")) child->setText(icon_);
}

void Button::setEnabled(bool enabled) {
  if (isDisposed()) return;
  enabled_ = enabled;
  setGrayed(!enabled);
  setTouchable(enabled);
  // Clears the press and hover, so a button disabled in mid-press does not look pressed when it is
  // enabled again.
  if (!enabled) down_ = over_ = false;
  updateLook();
}

void Button::setSelected(bool selected) {
  if (isDisposed()) return;
  selected_ = selected;
  updateLook();
}

void Button::setPageOnPress(std::string controller, std::string page) {
  if (controller.empty())
    pageOnPress_.reset();
  else
    pageOnPress_.emplace(std::move(controller), std::move(page));
}

void Button::onInput(EventContext& ctx) {
  switch (ctx.type()) {
    // A finger may press without a RollOver first, so the press sets both flags; isDown needs
    // both.
    case EventType::TouchBegin: down_ = over_ = true; break;
    case EventType::TouchEnd: down_ = false; break;
    case EventType::RollOver: over_ = true; break;
    // The press is kept while the pointer is off the button, so rolling back on shows the pressed
    // look again.
    case EventType::RollOut: over_ = false; break;
    case EventType::Click: clicked(); return;
    default: return;
  }
  updateLook();
}

void Button::clicked() {
  // A click can select a radio button but not deselect it; that takes setSelected.
  const bool toggles = mode_ == ButtonMode::Check || (mode_ == ButtonMode::Radio && !selected_);
  if (toggles) selected_ = !selected_;
  updateLook();
  if (!sound_.empty())
    if (Toolkit* tk = Toolkit::current()) tk->app().audio().playEffect(sound_);
  selectPageOnPress();
  // Comes last so that listeners find the new page in place; the page change may have disposed the
  // button, hence the test.
  if (toggles && !isDisposed()) emit(EventType::Changed);
}

void Button::selectPageOnPress() {
  if (!pageOnPress_) return;
  const auto [name, page] = *pageOnPress_;  // a copy: the page change may run any code
  // The search starts at the parent, so the button's own controllers are not considered, and it
  // ends at the first match even if that controller lacks the page.
  for (Component* c = parent(); c; c = c->parent()) {
    if (Ref<Controller> ctrl = c->getController(name)) {
      selectPage(*ctrl, page);
      return;
    }
  }
}

void Button::updateLook() {
  if (isDisposed()) return;
  Ref<Controller> look = getController("button");
  if (!look) return;
  const char* page = "up";
  if (isDown())
    page = "down";
  else if (selected_)
    page = over_ && hasPage(*look, "selectedOver") ? "selectedOver" : "down";
  else if (over_ && hasPage(*look, "over"))
    page = "over";
  look->setSelectedPage(page);
}

void Button::onStageChanged() {
  // A button taken away while pressed must not come back looking pressed.
  down_ = over_ = false;
  updateLook();
}

void Button::drawChildren(const DrawContext& ctx) {
  const float scale = isDown() ? kPressedScale : isHovered() ? kHoverScale : 1.0f;
  if (scale == 1.0f) return Component::drawChildren(ctx);
  const float cx = width() / 2, cy = height() / 2;
  DrawContext drawn = ctx;
  // Read right to left: centre to origin, scale, and back. At width 100 and scale 0.95 the edges 0
  // and 100 are drawn at 2.5 and 97.5.
  drawn.toScreen = ctx.toScreen * Affine::translate(cx, cy) * Affine::scale(scale, scale) * Affine::translate(-cx, -cy);
  Component::drawChildren(drawn);
}

}  // namespace gui
