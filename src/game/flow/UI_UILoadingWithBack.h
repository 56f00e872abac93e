#pragma once
// The loading panel shown while the main menu loads: the game's intro lines, one after another.

#include <array>
#include <string_view>

#include "ui/UIVeltrum.h"

namespace UIVeltrum {

class UI_UILoadingWithBack : public UI_UILoadingWithBackBase {
 public:
  // The five intro lines, shown in a random order.
  static constexpr std::array<std::string_view, 5> IntroLines = {
      "天才的科学家们,在一所神秘的医院,研究出了各种神奇的成果.",
      "其中院长因为贪心,想要窃取成果,想用空间跳跃机器来逃走.",
      "院长机器出现了故障,消失之前更换了药剂标签和修改了所有仪器参数.",
      "主人公在不知情的情况下服用了失忆药水(强效药水).",
      "同事也吃了或者使用了各种不同的药剂和仪器,这个医院陷入了混乱之中.",
  };

  // Starts the intro lines (a new line in m_lblTips every half second of wall time) and then
  // the daily-reward check; returns at once.
  void Init();
};

}  // namespace UIVeltrum
