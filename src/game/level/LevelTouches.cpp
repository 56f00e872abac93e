#include "game/level/LevelTouches.h"

#include "engine/LiveRef.h"
#include "game/core/SoundEffects.h"
#include "game/flow/GameController.h"
#include "game/level/LevelController.h"
#include "gui/Component.h"
#include "gui/Transition.h"

namespace game {

namespace {

// The background of every level's content goes by this name.
constexpr const char* kBackground = "bg";
// Anything at least this wide is scenery (the sea, the sky), not a prop to hop.
constexpr float kSceneryWidth = 960;

// The highlight a drop target plays under a carried item answers the finger, not the story.
constexpr const char* kHighlight = "selected";

int playingTransitions(const gui::Object* object) {
  const auto* component = dynamic_cast<const gui::Component*>(object);
  if (!component) return 0;
  int playing = 0;
  for (const auto& t : component->transitions()) playing += t && t->playing() && t->name() != kHighlight ? 1 : 0;
  return playing;
}

}  // namespace

void LevelTouches::connect() {
  answers_.load(currentLevelKey());
  auto content = gui::lockAlive(level_.m_Content());
  if (!content) return;
  content->on(gui::EventType::TouchBegin,
              engine::bound(level_, [](LevelController& c, gui::EventContext& ctx) { c.touches().onContentTouchBegin(ctx); }),
              level_.weak());
  content->on(gui::EventType::Click,
              engine::bound(level_, [](LevelController& c, gui::EventContext& ctx) { c.touches().onContentClick(ctx); }),
              level_.weak());
}

std::uint64_t LevelTouches::answersSoFar() const { return level_.storyStepsSoFar() + level_.backpack().pickups(); }

gui::Ref<gui::Object> LevelTouches::propOf(gui::Object& touched) const {
  const auto content = gui::lockAlive(level_.m_Content());
  if (!content) return nullptr;
  gui::Ref<gui::Object> prop = touched.self();
  while (prop && prop->parent() != content.get()) prop = prop->parentRef().lock();
  if (!prop || prop->isDisposed() || prop->name() == kBackground || prop->width() >= kSceneryWidth) return nullptr;
  return prop;
}

int LevelTouches::playingAround(const gui::Object* prop) const {
  return playingTransitions(gui::lockAlive(level_.m_Content()).get()) + playingTransitions(prop);
}

void LevelTouches::refusedDrop(gui::Object& droppedOn) {
  if (auto prop = propOf(droppedOn)) answers_.refusedDrop(*prop);
}

void LevelTouches::onContentTouchBegin(gui::EventContext& context) {
  answersAtTouch_ = answersSoFar();
  const auto prop = context.initiator() ? propOf(*context.initiator()) : nullptr;
  playingAtTouch_ = playingAround(prop.get());
}

// Runs after the prop's own handlers: the click bubbles up to the content.
void LevelTouches::onContentClick(gui::EventContext& context) {
  const auto prop = context.initiator() ? propOf(*context.initiator()) : nullptr;
  if (!prop || answersSoFar() != answersAtTouch_) return;
  if (playingAround(prop.get()) > playingAtTouch_) return;
  sfx::play(sfx::kTapNothing);
  answers_.idleTap(*prop);
}

}  // namespace game
