#pragma once
// Splits text into lines for the text rasteriser. Lines break at '\n' and, when a width is
// given, greedily at break opportunities: after spaces and around Chinese/Japanese/Korean
// characters and emoji, never inside a Latin word or number, never before closing punctuation
// ("，。！？）」" and the like) nor after opening punctuation ("（「“"). A single word wider
// than the line is split between characters. (The font library's own wrapper splits Latin
// words anywhere and knows no Chinese punctuation rules, which reads badly in dialogs.)

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

// Width in pixels of a run of text as the font would render it.
using MeasureFn = std::function<int(std::string_view)>;

// maxWidth <= 0: break only at '\n'. Spaces at a wrapped line's ends are dropped.
std::vector<std::string> breakLines(std::string_view text, int maxWidth, const MeasureFn& measure);

}  // namespace engine::sdl
