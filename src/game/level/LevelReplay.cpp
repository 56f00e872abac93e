/*
 * Plays an ending's recorded path on a live level and then shows that ending's panel. start()
 * takes the player's input away, puts a finger image on the root and starts play(), which moves
 * the finger and sends matching pointer events for each step. The run ends in one of two ways: the
 * level's hook calls reachedEnding(), which stops the routine and shows the panel after a delay,
 * or the steps run out and giveUp() returns to the book. Both give the input back and report to
 * LevelReplays; onDestroy() covers a scene that ends in between.
 */
#include "game/level/LevelReplay.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/LiveRef.h"
#include "game/core/GameLog.h"
#include "game/core/Panels.h"
#include "game/core/Singleton.h"
#include "game/core/SoundEffects.h"
#include "game/economy/Timer.h"
#include "game/flow/GameController.h"
#include "game/host/soundController.h"
#include "game/level/LevelReplays.h"
#include "game/level/UIInterface.h"
#include "game/level/detail/LevelExits.h"
#include "gui/Button.h"
#include "gui/Image.h"
#include "gui/Loader.h"
#include "gui/TextField.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "ui/UIVeltrum.h"

namespace game {

namespace {

using detail::showEnding;
using engine::PointerEvent;

// The finger glides to each point, presses, and drags at a pace a player can follow.
constexpr int kGlideFrames = 20;
// Counted in frames, one pointer move per frame, so the real pace follows the frame rate.
constexpr int kDragFrames = 40;
constexpr float kFingerSize = 96;
// The tip of the pointing finger within its glyph's box.
constexpr engine::Vec2 kTip{0.42f * kFingerSize, 0.06f * kFingerSize};
constexpr float kPressedScale = 0.88f;
// After the last step the ending has this long to come before the replay gives up.
constexpr double kEndingGrace = 6.0;
// The ending's panel shows a second after its hook, as in play.
constexpr float kPanelDelay = 1.0f;
constexpr const char* kBackToBook = "回到图鉴";

engine::Vec2 lerp(engine::Vec2 a, engine::Vec2 b, float t) { return a + (b - a) * t; }

void hideAll(std::initializer_list<gui::Ref<gui::Object>> objects) {
  for (const auto& object : objects) {
    if (object) object->setVisible(false);
  }
}

// The panel's one button, with its new title, in the middle of the panel's width.
void soleButton(const gui::Ref<UIVeltrum::UI_Button>& button, gui::Component& panel) {
  if (!button) return;
  button->setTitle(kBackToBook);
  // The scaled width is what shows: in a panel 1280 wide, a button 200 wide at scale 0.5 goes to
  // (1280 - 100) / 2 = 590.
  button->setX((panel.width() - button->width() * button->scaleX()) / 2);
}

// The win or lose panel of the ending as play shows it, with only its way back.
gui::Ref<gui::Component> endingPanel(const std::string& key, bool win, gui::Ref<UIVeltrum::UI_Button>& back) {
  // The panel is a new one without the click handlers LevelOutcome adds, so the caller must wire
  // `back` itself. When the panel cannot be made, `back` stays null.
  if (win) {
    auto panel = UIVeltrum::UI_UIWin::CreateInstance();
    if (!panel) return nullptr;
    hideAll({panel->m_btnNext, panel->m_btnReplay1, panel->m_lblLast, panel->m_imgIsNew});
    showEnding(key, panel->m_imgWinContent.get(), panel->m_txtWinContent.get());
    // In play this button leads to the main menu, whatever its name says, which makes it the win
    // panel's way back.
    back = panel->m_btnReplay;
    return panel;
  }
  auto panel = UIVeltrum::UI_UILose::CreateInstance();
  if (!panel) return nullptr;
  hideAll({panel->m_btnReplay, panel->m_btnShowTips, panel->m_n52, panel->m_imgIsNew});
  showEnding(key, panel->m_imgLoseContent.get(), panel->m_txtLoseContent.get());
  back = panel->m_btnBack;
  return panel;
}

}  // namespace

LevelReplay* LevelReplay::current() { return findInstance<LevelReplay>(); }

void LevelReplay::start() {
  holdInput(true);
  auto finger = std::make_shared<gui::Image>();
  finger->setSource(gui::ImageSource{gui::ImageSource::Kind::Emoji, "👆", {}, {}});
  finger->setSize(kFingerSize, kFingerSize);
  // The finger lies above everything at the very point being pressed; if it were touchable, it
  // would catch the driven presses meant for the level.
  finger->setTouchable(false);
  finger->setSortingOrder(INT_MAX);
  finger->setName("replayFinger");
  gui::toolkit().root().addChild(finger);
  // The root owns the image and this object keeps a weak reference, so onDestroy() has to dispose
  // of it.
  finger_ = finger;
  putFinger(fingerAt_, false);
  routine_ = startRoutine(play());
}

void LevelReplay::onDestroy() {
  // Input may have been given back already by showPanel() or giveUp(); this is for a scene that
  // ends in the middle of the path or during the panel's delay.
  holdInput(false);
  if (auto finger = gui::lockAlive(finger_)) finger->dispose();
}

void LevelReplay::holdInput(bool held) {
  if (auto* app = engine::App::current()) app->holdPlayerInput(held);
}

void LevelReplay::putFinger(engine::Vec2 tip, bool pressed) {
  // Kept even when the image is gone, because the next glide starts from here.
  fingerAt_ = tip;
  auto finger = gui::lockAlive(finger_);
  if (!finger) return;
  const float scale = pressed ? kPressedScale : 1.0f;
  finger->setScale(scale, scale);
  // The tip's offset shrinks with the image, so the tip stays on its point when pressed. For a tip
  // at (640, 600) the image goes to about (599.7, 594.2) at full size and (604.5, 594.9) at 0.88.
  finger->setPosition(tip.x - kTip.x * scale, tip.y - kTip.y * scale);
}

// The type travels as an int because the header does not include PointerEvent.
void LevelReplay::drive(int type, engine::Vec2 at) {
  auto* app = engine::App::current();
  if (!app) return;
  PointerEvent e;
  e.type = static_cast<PointerEvent::Type>(type);
  e.pos = at;
  app->drivePointer(e);
}

engine::Routine LevelReplay::play() {
  using Kind = ReplayStep::Kind;
  // Steps are read by reference across frames, so path_ must not change while the routine runs.
  for (const ReplayStep& step : path_.steps) {
    if (step.kind == Kind::Wait) {
      co_await engine::WaitGame{step.seconds};
      continue;
    }
    const engine::Vec2 from = fingerAt_;
    // Counting from 1 makes the last frame land on the target. From (640, 600) to (240, 200),
    // frame 5 of 20 is a quarter of the way, at (540, 500).
    for (int f = 1; f <= kGlideFrames; ++f) {
      putFinger(lerp(from, step.from, static_cast<float>(f) / kGlideFrames), false);
      co_await engine::NextFrame{};
    }
    putFinger(step.from, true);
    drive(static_cast<int>(PointerEvent::Type::Down), step.from);
    // Press and release are kept in different frames, even for a tap.
    co_await engine::NextFrame{};
    // A tap is released where it was pressed; a drag moves this along, and its release comes at
    // step.to.
    engine::Vec2 last = step.from;
    if (step.kind == Kind::Drag) {
      for (int f = 1; f <= kDragFrames; ++f) {
        last = lerp(step.from, step.to, static_cast<float>(f) / kDragFrames);
        putFinger(last, true);
        drive(static_cast<int>(PointerEvent::Type::Move), last);
        co_await engine::NextFrame{};
      }
    }
    drive(static_cast<int>(PointerEvent::Type::Up), last);
    co_await engine::NextFrame{};
    putFinger(last, false);
  }
  // Reached only when no ending has come, since reachedEnding() stops this routine, during the
  // steps as well as during this wait.
  co_await engine::WaitGame{kEndingGrace};
  giveUp();
}

void LevelReplay::reachedEnding(const std::string& endingKey, bool win) {
  // The first ending counts; a second hook, or one that comes after giveUp(), is ignored.
  if (ended_) return;
  ended_ = true;
  if (routine_) stopRoutine(routine_);
  if (auto finger = gui::lockAlive(finger_)) finger->setVisible(false);
  // A wrong ending is only logged: the panel shows the one the level really reached.
  if (endingKey != path_.ending) Log::Warning("ending replay: the path of " + path_.ending + " reached " + endingKey);
  Timer::Schedule(*this, kPanelDelay, engine::bound(*this, [endingKey, win](LevelReplay& replay) { replay.showPanel(endingKey, win); }));
}

void LevelReplay::showPanel(const std::string& endingKey, bool win) {
  gui::Ref<UIVeltrum::UI_Button> back;
  auto panel = endingPanel(endingKey, win, back);
  // Given back before the panel is checked, as the player needs it for the button, or for the book
  // if there is no panel.
  holdInput(false);
  if (auto* replays = LevelReplays::instance()) replays->ended(endingKey);
  // Without a panel there is no button to press, so the way back is taken at once.
  if (!panel) {
    if (auto* replays = LevelReplays::instance()) replays->backToBook();
    return;
  }
  panel->setName(win ? "m_UI_UIWin" : "UILose");
  soleButton(back, *panel);
  if (back) {
    back->on(gui::EventType::Click, [weak = gui::WeakRef<gui::Object>(panel)](gui::EventContext&) {
      closePanel(weak);
      if (auto* replays = LevelReplays::instance()) replays->backToBook();
    });
  }
  ShowUI(*panel);
  if (auto* sound = soundController::instance()) sound->StopBGM();
  sfx::play(win ? sfx::kWinSting : sfx::kLoseSting);
}

void LevelReplay::giveUp() {
  ended_ = true;
  Log::Error("ending replay: the path of " + path_.ending + " ran out without reaching an ending");
  holdInput(false);
  if (auto* replays = LevelReplays::instance()) {
    // An empty key marks the replay as over without an ending, so reachedWanted() is false.
    replays->ended("");
    replays->backToBook();
  }
}

}  // namespace game
