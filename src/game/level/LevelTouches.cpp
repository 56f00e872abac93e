// The level controller's answer to a touch that no rule takes: a tap on a prop or person during
// which no story step started, no item was picked up and no transition began gets the "nothing
// happens" sound, a hop and now and then a line (TouchAnswers). Drops are answered from the drag
// end (LevelBackpack.cpp). Nothing here changes the level's state.
#include "game/core/GameController.h"
#include "game/core/SoundEffects.h"
#include "game/level/LevelController.h"
#include "engine/LiveRef.h"
#include "gui/Component.h"
#include "gui/Transition.h"

namespace game {

namespace {

// The background of every level's content goes by this name.
constexpr const char* kBackground = "bg";
// Anything at least this wide is scenery (the sea, the sky), not a prop to hop.
constexpr float kSceneryWidth = 960;

int playingTransitions(const gui::Object* object) {
  const auto* component = dynamic_cast<const gui::Component*>(object);
  if (!component) return 0;
  int playing = 0;
  for (const auto& t : component->transitions()) playing += t && t->playing() ? 1 : 0;
  return playing;
}

}  // namespace

void LevelController::connectTouchAnswers() {
  touchAnswers_.load(currentLevelKey());
  auto content = gui::lockAlive(m_Content);
  if (!content) return;
  content->on(gui::EventType::TouchBegin, engine::bound(*this, &LevelController::onContentTouchBegin), weak());
  content->on(gui::EventType::Click, engine::bound(*this, &LevelController::onContentClick), weak());
}

gui::Ref<gui::Object> LevelController::propOf(gui::Object& touched) const {
  const auto content = gui::lockAlive(m_Content);
  if (!content) return nullptr;
  gui::Ref<gui::Object> prop = touched.self();
  while (prop && prop->parent() != content.get()) prop = prop->parentRef().lock();
  if (!prop || prop->isDisposed() || prop->name() == kBackground || prop->width() >= kSceneryWidth) return nullptr;
  return prop;
}

void LevelController::onContentTouchBegin(gui::EventContext& context) {
  answersAtTouch_ = answersSoFar();
  const auto prop = context.initiator() ? propOf(*context.initiator()) : nullptr;
  playingAtTouch_ = playingTransitions(gui::lockAlive(m_Content).get()) + playingTransitions(prop.get());
}

// Runs after the prop's own handlers: the click bubbles up to the content.
void LevelController::onContentClick(gui::EventContext& context) {
  const auto prop = context.initiator() ? propOf(*context.initiator()) : nullptr;
  if (!prop || answersSoFar() != answersAtTouch_) return;
  const int playing = playingTransitions(gui::lockAlive(m_Content).get()) + playingTransitions(prop.get());
  if (playing > playingAtTouch_) return;
  sfx::play(sfx::kTapNothing);
  touchAnswers_.idleTap(*prop);
}

}  // namespace game
