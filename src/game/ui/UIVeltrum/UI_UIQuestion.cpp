#include "game/ui/UIVeltrum/UI_UIQuestion.h"

namespace UIVeltrum {

void UI_UIQuestion::updateQuestionButtons() {
  // filled in by the level code: the hint states of the current level decide the texts of
  // m_n43, m_n46, m_n49 and the handlers of m_btnTip01..03 (a video for a locked hint).
}

}  // namespace UIVeltrum
