#include "game/level/LevelKeys.h"

#include <algorithm>
#include <array>

#include "engine/App.h"
#include "engine/LiveRef.h"
#include "game/core/FocusRing.h"
#include "game/core/GameLog.h"
#include "game/flow/KeyController.h"
#include "game/level/LevelController.h"
#include "game/level/UI_compTrash.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/InputDispatcher.h"
#include "gui/List.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "gui/detail/Ancestry.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

// Where on a thing a finger is tried, as fractions of its box: the centre first, then around it
// (a prop's picture may leave its centre empty, or a neighbour may lie over part of it).
constexpr std::array<gui::Vec2, 9> kTries = {{{0.5f, 0.5f},
                                              {0.5f, 0.3f},
                                              {0.5f, 0.7f},
                                              {0.3f, 0.5f},
                                              {0.7f, 0.5f},
                                              {0.25f, 0.25f},
                                              {0.75f, 0.25f},
                                              {0.25f, 0.75f},
                                              {0.75f, 0.75f}}};
bool takesTaps(const gui::Object& object) {
  return object.hasListeners(gui::EventType::Click) || object.hasListeners(gui::EventType::Drop);
}

// Everything under `from` a tap does something to, outermost first, hidden ones left out.
void collectTappables(const gui::Component& from, const gui::Object* skip, std::vector<gui::Ref<gui::Object>>& out) {
  for (const auto& child : from.children()) {
    if (!child || child.get() == skip || child->isDisposed() || !child->visible()) continue;
    if (takesTaps(*child)) {
      out.push_back(child);
    } else if (const auto* box = dynamic_cast<const gui::Component*>(child.get())) {
      collectTappables(*box, skip, out);
    }
  }
}

}  // namespace

void LevelKeys::connect() {
  auto* keys = KeyController::instance();
  if (!keys) return;
  keys->setSceneKeys(level_, [self = engine::LiveRef<LevelController>(level_)](const engine::KeyEvent& key) {
    auto controller = self.lock();
    return controller && controller->keys().onKey(key);
  });
}

gui::Ref<gui::Object> LevelKeys::focused() const { return gui::lockAlive(focused_); }

gui::Ref<gui::Object> LevelKeys::ring() const { return ring_.shown(); }

std::optional<gui::Vec2> LevelKeys::reachAt(gui::Object& object) const {
  if (!shownWithAncestors(object)) return std::nullopt;
  const gui::Root& root = gui::toolkit().root();
  for (const gui::Vec2 at : kTries) {
    const gui::Vec2 point = object.localToRoot({at.x * object.width(), at.y * object.height()});
    if (point.x < 0 || point.y < 0 || point.x >= root.width() || point.y >= root.height()) continue;
    const auto hit = level_.selection().hitAt(point);
    if (hit && gui::detail::isInside(hit.get(), object)) return point;
  }
  return std::nullopt;
}

std::vector<gui::Ref<gui::Object>> LevelKeys::tappables() const {
  std::vector<gui::Ref<gui::Object>> found;
  const auto content = gui::lockAlive(level_.m_Content());
  if (content) collectTappables(*content, level_.selection().catcher().get(), found);
  // The scene's things in reading order, by where a finger would touch them.
  struct Placed {
    gui::Ref<gui::Object> object;
    gui::Vec2 at;
  };
  std::vector<Placed> placed;
  for (const auto& object : found) {
    if (auto at = reachAt(*object)) placed.push_back({object, *at});
  }
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.at.x != b.at.x ? a.at.x < b.at.x : a.at.y < b.at.y;
  });
  std::vector<gui::Ref<gui::Object>> order;
  for (const auto& p : placed) order.push_back(p.object);
  if (const auto backpack = level_.backPack()) {
    for (const auto& entry : backpack->children()) {
      if (entry && reachAt(*entry)) order.push_back(entry);
    }
  }
  if (const auto panel = level_.levelPanel(); panel && panel->m_comTrash && reachAt(*panel->m_comTrash)) {
    order.push_back(panel->m_comTrash);
  }
  return order;
}

bool LevelKeys::onKey(const engine::KeyEvent& key) {
  const std::string& name = key.name;
  const auto panel = level_.levelPanel();
  if (name == "Left") return panel && press(panel->m_BtnLeft);
  if (name == "Right") return panel && press(panel->m_BtnRight);
  if (name == "H") return panel && press(panel->m_BtnQuestion);
  // With nothing of the level in reach (a panel over it), Tab is left to the screen's focus.
  if (name == "Tab") {
    inUse_ = true;
    return moveFocus(key.shift ? -1 : 1);
  }
  if (name == "Return" || name == "Space") return inUse_ && tapFocused();
  if (name.size() == 1 && name[0] >= '1' && name[0] <= '4') {
    inUse_ = true;
    return selectEntry(name[0] - '1');
  }
  if (name == "Escape" && level_.selection().selected()) {
    level_.selection().clear();
    return true;
  }
  return false;
}

bool LevelKeys::moveFocus(int step) {
  const auto next = nextInOrder(tappables(), focused(), step);
  if (!next) return false;
  focus(next);
  return true;
}

void LevelKeys::focus(const gui::Ref<gui::Object>& object) {
  focused_ = object;
  // Said in the log, so a script played by keys can tell where the ring went.
  if (object) Log::Debug("focus: " + object->name());
  follow();
}

bool LevelKeys::tapFocused() {
  const auto object = focused();
  const auto at = object ? reachAt(*object) : std::nullopt;
  auto* app = engine::App::current();
  if (!at || !app) return false;
  // A finger's tap, where a finger would touch it: every rule of the level (a pickup, a prop's
  // tap, the second tap of tap-then-tap) answers it as it answers the mouse.
  engine::PointerEvent e;
  e.pos = *at;
  e.type = engine::PointerEvent::Type::Down;
  app->injectPointer(e);
  e.type = engine::PointerEvent::Type::Up;
  app->injectPointer(e);
  return true;
}

bool LevelKeys::selectEntry(int index) {
  const auto backpack = level_.backPack();
  if (!backpack || index < 0 || index >= backpack->numChildren()) return false;
  const auto entry = backpack->getChildAt(index);
  if (!entry || !reachAt(*entry)) return false;
  focus(entry);
  level_.selection().tapEntry(*entry);
  return true;
}

bool LevelKeys::press(const gui::Ref<gui::Object>& button) {
  if (!button || !reachAt(*button)) return false;
  gui::toolkit().input().click(*button);
  return true;
}

bool LevelKeys::stillThere(const gui::Object& object) const {
  if (!shownWithAncestors(object)) return false;
  const gui::Root& root = gui::toolkit().root();
  const RootBox box = rootBoxOf(object);
  const float x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
  return x >= 0 && y >= 0 && x < root.width() && y < root.height();
}

void LevelKeys::follow() {
  if (!inUse_) return;
  auto object = focused();
  if (!object || !stillThere(*object)) {
    // Its thing has gone (picked up, used, panned out of view): the ring moves to the first.
    const auto order = tappables();
    object = order.empty() ? nullptr : order.front();
    focused_ = object;
    if (object) Log::Debug("focus: " + object->name());
  }
  if (!object || !reachAt(*object)) {
    ring_.hide();  // covered for now (a panel, a story step): it comes back when uncovered
    return;
  }
  ring_.showOn(*object);
}

void LevelKeys::clear() {
  ring_.clear();
  focused_.reset();
}

}  // namespace game
