// Placeholder until the animation helper lands.
#include "gui/Ease.h"

namespace gui {
float easeValue(Ease, float t) { return t; }
bool parseEase(std::string_view, Ease&) { return false; }
}  // namespace gui
