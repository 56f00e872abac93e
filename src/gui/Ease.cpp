/*
 * Turns linear progress into eased progress and reads easing names. easeValue settles the ends
 * itself and hands only progress strictly between 0 and 1 to the curves. Names are reduced to
 * lower-case letters and digits before they are looked up in a fixed table.
 */
#include "gui/Ease.h"

#include <cctype>
#include <cmath>
#include <string>

namespace gui {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;           // the usual overshoot of the back curves
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1: at t = 1 / 2.75 the first gives 1, and the second starts
// there with 0.25 + 0.75.
float bounceOut(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float curve(Ease e, float t) {
  switch (e) {
    case Ease::Linear: return t;
    case Ease::QuadIn: return t * t;
    case Ease::QuadOut: return t * (2 - t);
    // The second half mirrors the first, and both give 0.5 in the middle; at t = 0.75 the result
    // is 0.875.
    case Ease::QuadInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::CubicIn: return t * t * t;
    case Ease::CubicOut: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::CubicInOut: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    case Ease::SineIn: return 1 - std::cos(t * kPi / 2);
    case Ease::SineOut: return std::sin(t * kPi / 2);
    case Ease::SineInOut: return 0.5f * (1 - std::cos(t * kPi));
    case Ease::BackIn: return t * t * ((kBack + 1) * t - kBack);
    // Passes its target before settling: t = 0.5 already gives about 1.09, so callers must accept
    // values outside 0..1.
    case Ease::BackOut: {
      const float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::BackInOut: {
      const float u = 2 * t;
      if (u < 1) return 0.5f * u * u * ((kBackInOut + 1) * u - kBackInOut);
      const float v = u - 2;
      return 0.5f * (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2);
    }
    case Ease::ElasticOut: {
      constexpr float period = 0.3f;
      // At t = 1 this would give about 1.0005, which is why easeValue does not leave the end to
      // the curve.
      return std::pow(2.f, -10 * t) * std::sin((t - period / 4) * (2 * kPi) / period) + 1;
    }
    case Ease::BounceOut: return bounceOut(t);
  }
  return t;
}

// "Quad.Out", "quad_out", "QuadOut" and "quadOut" all become "quadout".
std::string normalised(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    // The character functions are undefined for negative values, which a plain char may hold.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) out.push_back(static_cast<char>(std::tolower(u)));
  }
  return out;
}

struct Named {
  const char* name;
  Ease ease;
};

// Keys must be in the form normalised() produces, or they can never match.
constexpr Named kNames[] = {
    {"linear", Ease::Linear},         {"quadin", Ease::QuadIn},       {"quadout", Ease::QuadOut},
    {"quadinout", Ease::QuadInOut},   {"cubicin", Ease::CubicIn},     {"cubicout", Ease::CubicOut},
    {"cubicinout", Ease::CubicInOut}, {"sinein", Ease::SineIn},       {"sineout", Ease::SineOut},
    {"sineinout", Ease::SineInOut},   {"backin", Ease::BackIn},       {"backout", Ease::BackOut},
    {"backinout", Ease::BackInOut},   {"elasticout", Ease::ElasticOut}, {"bounceout", Ease::BounceOut},
};

}  // namespace

float easeValue(Ease e, float t) {
  // Exact ends whatever the curve's arithmetic gives, so a finished tween lands on its value.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return curve(e, t);
}

// On an unknown name, out keeps its old value, so a caller can preset a default.
bool parseEase(std::string_view name, Ease& out) {
  const std::string key = normalised(name);
  for (const auto& n : kNames) {
    if (key == n.name) {
      out = n.ease;
      return true;
    }
  }
  return false;
}

}  // namespace gui
