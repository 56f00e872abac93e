#pragma once
// Easing curves for tweens, gears and transitions.

#include <string_view>

namespace gui {

enum class Ease {
  Linear,
  QuadIn, QuadOut, QuadInOut,
  CubicIn, CubicOut, CubicInOut,
  SineIn, SineOut, SineInOut,
  BackIn, BackOut, BackInOut,
  ElasticOut, BounceOut,
};

// The toolkit's default easing for position tweens and transitions.
inline constexpr Ease kDefaultEase = Ease::QuadOut;

// Maps linear progress t in 0..1 to eased progress.
float easeValue(Ease e, float t);
// Parses a name such as "Quad.Out", "QuadOut", "linear"; false when unknown.
bool parseEase(std::string_view name, Ease& out);

}  // namespace gui
