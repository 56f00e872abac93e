/*
 * Drives a slider by code and by simulated presses, and checks its value, the layout of its bar
 * and grip, and the changes it reports. The value's share of the range sets the bar's width, and
 * the grip is centred on the bar's end. Pointer input goes the other way, from a place on the
 * track to a value, and fires Changed, which setting a value by code does not.
 */
#include "gui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/GuiFixture.h"

namespace gui {
namespace {

using test_support::box;

// A 300 x 40 slider at (100, 100): a bar along its whole length and a 20-wide grip.
struct Fixture {
  test_support::GuiFixture ui;
  Ref<Slider> slider = std::make_shared<Slider>();
  Ref<Object> bar = box("bar", 0, 10, 300, 20);
  Ref<Object> grip = box("grip", 0, 0, 20, 40);
  std::vector<float> changes;

  Fixture() {
    slider->setPosition(100, 100);
    slider->setSize(300, 40);
    slider->addChild(bar);
    // Added after the bar, so it lies on top where the two overlap.
    slider->addChild(grip);
    ui.root().addChild(slider);
    // The handler holds this fixture's address, so the fixture must not be copied or moved.
    slider->on(EventType::Changed, [this](EventContext&) { changes.push_back(slider->value()); });
  }
};

struct ValueCase {
  float set, value, barWidth, gripX;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << "value " << c.set; }

class SliderValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SliderValues, theBarGrowsWithTheValueAndTheGripSitsOnItsEnd) {
  const ValueCase& c = GetParam();
  Fixture f;
  f.slider->setValue(c.set);
  EXPECT_FLOAT_EQ(f.slider->value(), c.value);
  EXPECT_FLOAT_EQ(f.bar->width(), c.barWidth);
  EXPECT_FLOAT_EQ(f.grip->x(), c.gripX);
  EXPECT_TRUE(f.changes.empty()) << "values set by code tell no one";
}

// The bar is 300 at full value and the grip 20 wide, so 25 gives 300 x 0.25 = 75 for the bar and
// 75 - 10 = 65 for the grip. At 0 the grip hangs out by half its width, at -10. Values outside 0
// to 100 are clamped.
INSTANTIATE_TEST_SUITE_P(Cases, SliderValues,
                         ::testing::Values(ValueCase{0, 0, 0, -10}, ValueCase{25, 25, 75, 65},
                                           ValueCase{100, 100, 300, 290}, ValueCase{-10, 0, 0, -10},
                                           ValueCase{150, 100, 300, 290}));

TEST(Slider, pressingTheTrackJumpsThereAndTellsOfTheChange) {
  Fixture f;
  f.ui.tap(175, 105);  // a quarter along, above the bar: the slider's own box
  EXPECT_FLOAT_EQ(f.slider->value(), 25);
  f.ui.tap(325, 120);  // on the bar itself
  EXPECT_FLOAT_EQ(f.slider->value(), 75);
  EXPECT_EQ(f.changes, (std::vector<float>{25, 75}));
}

TEST(Slider, draggingTheGripMovesTheValueByTheDistanceAndStopsAtTheEnds) {
  Fixture f;
  f.slider->setValue(50);  // grip covers root x 240..260
  f.ui.press(255, 120);    // off its centre: no jump
  EXPECT_TRUE(f.changes.empty());
  // 60 further right on a track of 300 is 20 % of the range: 50 + 20 = 70. Only the distance from
  // the press counts, not the grip's centre.
  f.ui.move(315, 125);
  EXPECT_FLOAT_EQ(f.slider->value(), 70);
  f.ui.move(900, 125);
  EXPECT_FLOAT_EQ(f.slider->value(), 100);
  f.ui.move(900, 300);  // further away still: no change, no news
  f.ui.release(900, 300);
  EXPECT_EQ(f.changes, (std::vector<float>{70, 100}));
  f.ui.move(150, 120);  // moves after the release do nothing
  EXPECT_FLOAT_EQ(f.slider->value(), 100);
}

TEST(Slider, aTrackPressGoesOnDraggingFromWhereItJumped) {
  Fixture f;
  f.ui.press(130, 120);  // jumps to 10
  // 30 more is another 10 %, counted from the value 10 that the press jumped to.
  f.ui.move(160, 120);
  f.ui.release(160, 120);
  EXPECT_EQ(f.changes, (std::vector<float>{10, 20}));
}

TEST(Slider, minAndMaxSetTheRangeAndKeepTheValueInside) {
  Fixture f;
  f.slider->setMax(20);
  // The value is still 0 here, so raising the minimum lifts it to 10.
  f.slider->setMin(10);
  EXPECT_FLOAT_EQ(f.slider->value(), 10);
  f.slider->setValue(15);
  EXPECT_FLOAT_EQ(f.slider->fraction(), 0.5f);
  EXPECT_FLOAT_EQ(f.bar->width(), 150);
  // 240 of 300 is 0.8, and 10 + 0.8 x (20 - 10) = 18.
  f.ui.tap(340, 120);  // 80 % along
  EXPECT_FLOAT_EQ(f.slider->value(), 18);
}

TEST(Slider, withoutABarTheTrackIsTheSlidersBox) {
  test_support::GuiFixture ui;
  auto slider = std::make_shared<Slider>();
  slider->setSize(200, 30);
  auto grip = box("grip", 0, 0, 10, 30);
  slider->addChild(grip);
  ui.root().addChild(slider);
  // 150 of the slider's own 200 gives 75, and the grip, 10 wide, sits at 150 - 5 = 145.
  ui.tap(150, 15);
  EXPECT_FLOAT_EQ(slider->value(), 75);
  EXPECT_FLOAT_EQ(grip->x(), 145);
}

TEST(Slider, theBarsFullWidthIsTheWidthItHadWhenTheSliderFirstMetIt) {
  Fixture f;
  f.slider->setValue(40);
  // If the full width were read again after the first change, it would be 120, and 80 % of that is
  // 96, not 240.
  f.slider->setValue(80);
  EXPECT_FLOAT_EQ(f.bar->width(), 240);
}

}  // namespace
}  // namespace gui
