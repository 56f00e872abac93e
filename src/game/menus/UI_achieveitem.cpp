/*
 * Fills one tile from an ending and its flags, setting each part's visibility on every call, so
 * refilling a tile leaves no mark of its earlier ending.
 */
#include "game/menus/UI_achieveitem.h"

#include <string>

#include "gui/Image.h"
#include "gui/Loader.h"
#include "gui/TextField.h"

namespace UIVeltrum {

namespace {

void show(const gui::Ref<gui::Object>& object, bool visible) {
  if (object) object->setVisible(visible);
}

}  // namespace

void UI_achieveitem::showEnding(const game::Achievements& ending, int number, bool reached, bool isNew,
                                 const std::string& level) {
  mAchievements = ending;
  if (m_achieveitem) {
    m_achieveitem->setUrl(ending.TipURL);
    m_achieveitem->setGrayed(false);
  }
  if (m_n56) m_n56->setText(std::to_string(number));
  show(m_achieveitem, reached);
  // A new flag on an unreached ending shows no badge.
  show(m_n54, reached && isNew);
  show(m_wenhao, !reached);
  show(m_weishouji, !reached);
  show(m_lblWeishouji, !reached);
  // A question mark alone does not say where to look for the ending.
  if (auto label = getChildAs<gui::TextField>("lblLevel")) {
    // Level "4" reads "第4关"; an empty level clears the text and hides the label.
    label->setText(level.empty() ? std::string() : "第" + level + "关");
    label->setVisible(!reached && !level.empty());
  }
}

}  // namespace UIVeltrum
