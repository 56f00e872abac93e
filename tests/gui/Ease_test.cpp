/*
 * Checks the tween curves and the parser that turns a designer's text into one of them. Curves are
 * sampled with easeValue at both ends, outside the range and at points whose result is known by
 * hand; parseEase is fed accepted and refused spellings. The endpoint test walks the kAll table,
 * so a new curve is covered there once it is added to the table.
 */
#include "gui/Ease.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

namespace gui {
namespace {

constexpr Ease kAll[] = {Ease::Linear,    Ease::QuadIn,     Ease::QuadOut,   Ease::QuadInOut, Ease::CubicIn,
                         Ease::CubicOut,  Ease::CubicInOut, Ease::SineIn,    Ease::SineOut,   Ease::SineInOut,
                         Ease::BackIn,    Ease::BackOut,    Ease::BackInOut, Ease::ElasticOut, Ease::BounceOut};

TEST(Ease, everyCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease e : kAll) {
    SCOPED_TRACE(static_cast<int>(e));
    // The comparison is exact, so a curve whose formula merely comes close to 0 or 1 fails here.
    EXPECT_EQ(easeValue(e, 0.f), 0.f);
    EXPECT_EQ(easeValue(e, 1.f), 1.f);
    // Progress outside 0..1 (a late step, a bad number) is held at the ends.
    EXPECT_EQ(easeValue(e, -0.5f), 0.f);
    EXPECT_EQ(easeValue(e, 1.5f), 1.f);
    // NaN fails every ordered comparison, so a clamp has to catch it on purpose; it counts as the
    // start.
    EXPECT_EQ(easeValue(e, std::numeric_limits<float>::quiet_NaN()), 0.f);
  }
}

TEST(Ease, curvesBendTheWayTheirNamesSay) {
  EXPECT_FLOAT_EQ(easeValue(Ease::Linear, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(easeValue(Ease::QuadIn, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(easeValue(Ease::QuadOut, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(easeValue(Ease::QuadInOut, 0.5f), 0.5f);
  // An out curve mirrors its in curve: 1 - (1 - 0.5)^3 = 0.875.
  EXPECT_FLOAT_EQ(easeValue(Ease::CubicOut, 0.5f), 0.875f);
  EXPECT_NEAR(easeValue(Ease::SineInOut, 0.5f), 0.5f, 1e-6);
  EXPECT_LT(easeValue(Ease::BackIn, 0.2f), 0.f) << "back curves pull back before they go";
  EXPECT_GT(easeValue(Ease::BackOut, 0.8f), 1.f) << "and overshoot at the end";
  EXPECT_NEAR(easeValue(Ease::BounceOut, 1 / 2.75f), 1.f, 1e-5) << "the first bounce touches the floor";
}

TEST(Ease, namesAreReadInEverySpellingADesignerUses) {
  const std::pair<const char*, Ease> cases[] = {
      {"Linear", Ease::Linear},        {"linear", Ease::Linear},         {"Quad.Out", Ease::QuadOut},
      {"QuadOut", Ease::QuadOut},      {"quadOut", Ease::QuadOut},       {"quad_out", Ease::QuadOut},
      {"Quad.InOut", Ease::QuadInOut}, {"Cubic.In", Ease::CubicIn},      {"sine.inout", Ease::SineInOut},
      {"Back.Out", Ease::BackOut},     {"Elastic.Out", Ease::ElasticOut}, {"BounceOut", Ease::BounceOut},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    Ease e = Ease::Linear;
    ASSERT_TRUE(parseEase(name, e));
    EXPECT_EQ(e, expected);
  }
}

TEST(Ease, unknownNamesAreRefusedAndLeaveTheValueAlone) {
  // "Quad" lacks a direction, and "Elastic.In" names a direction for which the table above has no
  // curve.
  for (const char* name : {"", "Quad", "Quad.Sideways", "Elastic.In", "wobble"}) {
    SCOPED_TRACE(name);
    Ease e = Ease::CubicIn;
    EXPECT_FALSE(parseEase(name, e));
    EXPECT_EQ(e, Ease::CubicIn);
  }
}

}  // namespace
}  // namespace gui
