#include "game/menus/UI_UISeting.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/MusicSource.h"
#include "game/host/soundController.h"
#include "gui/Button.h"
#include "gui/Controller.h"
#include "gui/Slider.h"
#include "gui/TextField.h"

namespace UIVeltrum {

namespace {

constexpr int kChosen = 1;    // page of a switch button's m_c1 that marks the current choice
constexpr int kNotChosen = 0;

engine::MusicSource* music() {
  auto* app = engine::App::current();
  return app ? &app->audio().music(0) : nullptr;
}

void selectPage(const gui::Ref<gui::Controller>& controller, int page) {
  if (controller) controller->setSelectedIndex(page);
}

// The number under the slider, so the player sees what the slider says.
void showVolume(UI_UISeting& panel) {
  if (!panel.m_lblVolume || !panel.m_sliderYinLiang) return;
  panel.m_lblVolume->setText("音量 " + std::to_string(std::lround(panel.m_sliderYinLiang->value())));
}

// The music switch: the two buttons' marks, the sound owner's flag and the music source.
void switchMusic(UI_UISeting& panel, bool on) {
  if (panel.m_n83) selectPage(panel.m_n83->m_c1, on ? kChosen : kNotChosen);
  if (panel.m_n88) selectPage(panel.m_n88->m_c1, on ? kNotChosen : kChosen);
  auto* sound = game::soundController::instance();
  if (!sound) return;
  sound->OpenSound = on;
  if (on) {
    sound->togglePlayBGM();
  } else {
    sound->toggleStopBGM();
  }
}

}  // namespace

void UI_UISeting::Init() {
  const gui::WeakRef<UI_UISeting> weakPanel = std::static_pointer_cast<UI_UISeting>(self());
  if (m_sliderYinLiang) {
    if (engine::MusicSource* bgm = music()) m_sliderYinLiang->setValue(bgm->volume() * 100.0f);
    showVolume(*this);
    m_sliderYinLiang->on(gui::EventType::Changed, [weakPanel](gui::EventContext& ctx) {
      if (auto panel = gui::lockAlive(weakPanel)) panel->volumeValueChanged(ctx);
    }, weakPanel);
  }

  auto* sound = game::soundController::instance();
  const bool musicOn = sound && sound->OpenSound;
  if (musicOn && m_n83) selectPage(m_n83->m_c1, kChosen);
  if (!musicOn && m_n88) selectPage(m_n88->m_c1, kChosen);

  // Set, not added: the two buttons do nothing else.
  for (const auto& [button, on] : {std::pair<gui::Ref<gui::Button>, bool>{m_n83, true}, {m_n88, false}}) {
    if (!button) continue;
    button->events().set(gui::EventType::Click, [weakPanel, on = on](gui::EventContext&) {
      if (auto panel = gui::lockAlive(weakPanel)) switchMusic(*panel, on);
    }, weakPanel);
  }
}

void UI_UISeting::volumeValueChanged(gui::EventContext&) {
  if (!m_sliderYinLiang) return;
  auto* app = engine::App::current();
  if (!app) return;
  showVolume(*this);
  const float volume = m_sliderYinLiang->value() / 100.0f;
  // While the music is off its volume stays where it was, for when it comes back on.
  auto* sound = game::soundController::instance();
  if (sound && sound->OpenSound) app->audio().music(0).setVolume(volume);
  app->audio().setEffectVolume(volume);
}

}  // namespace UIVeltrum
