/*
 * Connects the settings controls to the engine's audio and to soundController. Init reads the two
 * volumes from the audio and the two switch states from soundController, shows them and attaches
 * the handlers. After that, data flows the other way: a click or a slider move first updates the
 * panel's own marks or label and then tells soundController. Null controls, a null app and a null
 * soundController are skipped, so the rest of the panel still works.
 */
#include "game/ui/UIVeltrum/UI_UISeting.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/MusicSource.h"
#include "game/menus/soundController.h"
#include "gui/Button.h"
#include "gui/Controller.h"
#include "gui/Slider.h"
#include "gui/TextField.h"

namespace UIVeltrum {

namespace {

constexpr int kChosen = 1;    // page of a switch button's m_c1 that marks the current choice
constexpr int kNotChosen = 0;

// The one switch button pair's marks: `on` chosen, `off` not, or the other way round.
void markSwitch(const gui::Ref<UI_yinxiaokai>& on, const gui::Ref<UI_yinxiaoguan>& off, bool isOn) {
  // The pair is two buttons with a controller each, so both are set every time: true puts `on` at
  // page 1 and `off` at page 0, false swaps them.
  if (on && on->m_c1) on->m_c1->setSelectedIndex(isOn ? kChosen : kNotChosen);
  if (off && off->m_c1) off->m_c1->setSelectedIndex(isOn ? kNotChosen : kChosen);
}

// Rounds to the nearest whole number, since a fraction scaled by 100 can land just under one:
// 28.99 gives 29, where a plain cast would give 28.
int percentOf(const gui::Slider& slider) { return static_cast<int>(std::lround(slider.value())); }

// The number under a slider, so the player sees what the slider says.
void showPercent(const gui::Ref<gui::TextField>& label, const gui::Ref<gui::Slider>& slider) {
  if (label && slider) label->setText("音量 " + std::to_string(percentOf(*slider)));
}

// Sets the click handler of a switch button (replacing any other: it does nothing else).
template <class Button, class Action>
void onSwitchClick(const gui::Ref<Button>& button, const gui::WeakRef<UI_UISeting>& weakPanel, Action action) {
  if (!button) return;
  button->events().set(gui::EventType::Click, [weakPanel, action](gui::EventContext&) {
    if (auto panel = gui::lockAlive(weakPanel)) action(*panel);
  }, weakPanel);
}

void switchMusic(UI_UISeting& panel, bool on) {
  markSwitch(panel.m_n83, panel.m_n88, on);
  if (auto* sound = game::soundController::instance()) sound->setMusicOn(on);
}

void switchEffects(UI_UISeting& panel, bool on) {
  markSwitch(panel.m_btnOpen, panel.m_btnCloseEffect, on);
  if (auto* sound = game::soundController::instance()) sound->setEffectsOn(on);
}

}  // namespace

void UI_UISeting::Init() {
  // The handlers are stored in controls this panel holds by Ref, so they capture it weakly; a
  // strong capture would close a cycle and keep the panel alive.
  const gui::WeakRef<UI_UISeting> weakPanel = std::static_pointer_cast<UI_UISeting>(self());
  auto* app = engine::App::current();
  auto* sound = game::soundController::instance();
  if (m_sliderYinLiang && app) {
    m_sliderYinLiang->setValue(app->audio().music(0).volume() * 100.0f);
    showPercent(m_lblVolume, m_sliderYinLiang);
    // Attached after the value is set, so the first fill does not come back through
    // volumeValueChanged.
    m_sliderYinLiang->on(gui::EventType::Changed, [weakPanel](gui::EventContext& ctx) {
      if (auto panel = gui::lockAlive(weakPanel)) panel->volumeValueChanged(ctx);
    }, weakPanel);
  }
  if (m_sliderYinXiao && app) {
    m_sliderYinXiao->setValue(app->audio().effectVolume() * 100.0f);
    showPercent(m_lblEffectsVolume, m_sliderYinXiao);
    m_sliderYinXiao->on(gui::EventType::Changed, [weakPanel](gui::EventContext& ctx) {
      if (auto panel = gui::lockAlive(weakPanel)) panel->effectsVolumeChanged(ctx);
    }, weakPanel);
  }
  // Without a soundController both pairs show off.
  markSwitch(m_n83, m_n88, sound && sound->OpenSound);
  markSwitch(m_btnOpen, m_btnCloseEffect, sound && sound->soundIsOn);
  onSwitchClick(m_n83, weakPanel, [](UI_UISeting& panel) { switchMusic(panel, true); });
  onSwitchClick(m_n88, weakPanel, [](UI_UISeting& panel) { switchMusic(panel, false); });
  onSwitchClick(m_btnOpen, weakPanel, [](UI_UISeting& panel) { switchEffects(panel, true); });
  onSwitchClick(m_btnCloseEffect, weakPanel, [](UI_UISeting& panel) { switchEffects(panel, false); });
}

// Label and soundController get the same rounded percentage: a slider at 62.4 shows 62 and passes
// 62.
void UI_UISeting::volumeValueChanged(gui::EventContext&) {
  if (!m_sliderYinLiang) return;
  showPercent(m_lblVolume, m_sliderYinLiang);
  if (auto* sound = game::soundController::instance()) sound->setMusicVolume(percentOf(*m_sliderYinLiang));
}

void UI_UISeting::effectsVolumeChanged(gui::EventContext&) {
  if (!m_sliderYinXiao) return;
  showPercent(m_lblEffectsVolume, m_sliderYinXiao);
  if (auto* sound = game::soundController::instance()) sound->setEffectsVolume(percentOf(*m_sliderYinXiao));
}

}  // namespace UIVeltrum
