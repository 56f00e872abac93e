#include "game/level/TouchAnswers.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "gui/Object.h"
#include "gui/Root.h"
#include "gui/TextField.h"
#include "gui/Toolkit.h"
#include "gui/TweenEngine.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

constexpr float kHopStep = 0.07f;
constexpr float kShakeStep = 0.05f;
constexpr float kBubbleSeconds = 1.6f;
constexpr float kBubbleFade = 0.3f;
// The bubble stays below the HUD and inside the screen.
constexpr float kTopMargin = 96, kSideMargin = 10;
// Where the tail's tip is in the bubble component.
constexpr float kTailX = 256, kTailY = 82;

// Small moves of `prop` along `axis` about where it stands, one after the other, back home at
// the end. A prop already moving (by an earlier answer, or by its own story) is left alone, so
// answers never add up into a drift.
void jiggle(gui::Object& prop, gui::Prop axis, std::initializer_list<float> offsets, float step) {
  gui::TweenEngine& tweens = gui::toolkit().tweens();
  if (tweens.isTweening(prop)) return;
  const float home = axis == gui::Prop::X ? prop.x() : prop.y();
  float delay = 0;
  for (float offset : offsets) {
    tweens.to(prop, axis, home + offset, step)->setDelay(delay);
    delay += step;
  }
  tweens.to(prop, axis, home, step)->setDelay(delay);
}

}  // namespace

void TouchAnswers::load(std::string_view levelKey) { lines_ = QuipLines::load(levelKey); }

void TouchAnswers::idleTap(gui::Object& prop) {
  jiggle(prop, gui::Prop::Y, {-12, 0, -5}, kHopStep);
  maybeSay(prop, lines_.idle, idleTaps_++, 3, idleSaid_);
}

void TouchAnswers::refusedDrop(gui::Object& prop) {
  jiggle(prop, gui::Prop::X, {-9, 9, -6, 6}, kShakeStep);
  maybeSay(prop, lines_.refused, refusedDrops_++, 2, refusedSaid_);
}

void TouchAnswers::clear() {
  if (auto bubble = gui::lockAlive(bubble_)) bubble->dispose();
  bubble_.reset();
}

std::string_view TouchAnswers::lineShown() const {
  auto bubble = std::dynamic_pointer_cast<UIVeltrum::UI_quipBubble>(gui::lockAlive(bubble_));
  return bubble && bubble->m_lblLine ? std::string_view(bubble->m_lblLine->text()) : std::string_view{};
}

void TouchAnswers::maybeSay(gui::Object& prop, const std::vector<std::string>& lines, std::uint32_t count,
                            std::uint32_t every, std::uint32_t& said) {
  if (lines.empty() || count % every != 0) return;
  say(prop, lines[said++ % lines.size()]);
}

void TouchAnswers::say(gui::Object& prop, const std::string& line) {
  clear();
  auto bubble = UIVeltrum::UI_quipBubble::CreateInstance();
  if (!bubble || !bubble->m_lblLine) return;
  bubble->m_lblLine->setText(line);
  bubble->setName("quipBubble");
  bubble->setTouchable(false);
  bubble->setSortingOrder(std::numeric_limits<int>::max() - 1);  // under a flying item, over the level
  gui::Root& root = gui::toolkit().root();
  const gui::Vec2 top = prop.localToRoot({prop.width() / 2, 0});
  const float x = std::clamp(top.x - kTailX, kSideMargin, root.width() - bubble->width() - kSideMargin);
  const float y = std::clamp(top.y - kTailY, kTopMargin, root.height() - bubble->height() - kSideMargin);
  bubble->setPosition(x, y);
  root.addChild(bubble);
  bubble_ = bubble;
  gui::toolkit().tweens().to(*bubble, gui::Prop::Alpha, 0, kBubbleFade)->setDelay(kBubbleSeconds).onComplete(
      [weak = gui::WeakRef<gui::Object>(bubble)] {
        if (auto gone = gui::lockAlive(weak)) gone->dispose();
      });
}

}  // namespace game
