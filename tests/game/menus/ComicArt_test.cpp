// The comics that close the first chapter, as drawn in their packages: t0 steps the canvas
// through every one of its pages in order and has shown the last one with time left to read it
// before the scene's countdown ends; once all is shown nothing lies off screen, under the skip
// button or over the countdown.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/menus/ComicScenes.h"
#include "game/ui/PackageRegistration.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/PackageRegistry.h"
#include "gui/Transition.h"
#include "support/GuiFixture.h"

namespace game {
namespace {

struct ComicArt {
  const char* scene;
  const char* package;
  const char* component;
};

void PrintTo(const ComicArt& comic, std::ostream* os) { *os << comic.scene; }

const ComicArt kComics[] = {
    {"ManHua02", "Comic_ManHua02", "ComicManHua02"},
    {"EndScene", "Comic_EndScene", "ComicEndScene"},
};

// Seconds a player needs for the last beat (a bubble, the closing ribbon) before the scene goes on.
constexpr double kTimeToReadTheLastBeat = 3.0;
constexpr double kFrame = 1.0 / 60.0;
// t0 runs this many times faster than in the game; the times noted are the game's.
constexpr float kFastForward = 4.0f;

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(const engine::Rect& r, float w, float h) {
  constexpr float kSlack = 0.5f;  // rounding of scaled boxes
  return r.x >= -kSlack && r.y >= -kSlack && r.x + r.w <= w + kSlack && r.y + r.h <= h + kSlack;
}

class ComicArtTest : public ::testing::TestWithParam<ComicArt> {
 protected:
  void SetUp() override {
    ui::registerAllPackages(ui_.toolkit());
    comic_ = std::dynamic_pointer_cast<gui::Component>(ui_.toolkit().packages().createObject(GetParam().package, GetParam().component));
    ASSERT_NE(comic_, nullptr);
    ui_.root().addChild(comic_);
    canvas_ = comic_->getChildAs<gui::Component>("canvas");
    ASSERT_NE(canvas_, nullptr);
    stage_ = canvas_->getController("stage");
    ASSERT_NE(stage_, nullptr);
    const ComicSceneSettings* settings = comicSceneSettings(GetParam().scene);
    ASSERT_NE(settings, nullptr);
    waitTime_ = settings->waitTime;
  }

  // Plays t0 as the scene does, up to the countdown's end or its last page, and notes when each
  // page of the canvas comes; then lets the pop-ins settle.
  struct Page {
    int index;
    double at;
  };
  std::vector<Page> playTheComic() {
    auto t0 = comic_->getTransition("t0");
    EXPECT_NE(t0, nullptr);
    if (!t0) return {};
    t0->setTimeScale(kFastForward);
    t0->play();
    std::vector<Page> pages{{stage_->selectedIndex(), 0}};
    const int last = stage_->pageCount() - 1;
    for (int frame = 1; frame * kFrame * kFastForward <= waitTime_ && pages.back().index != last; ++frame) {
      ui_.frame();
      if (stage_->selectedIndex() != pages.back().index) pages.push_back({stage_->selectedIndex(), frame * kFrame * kFastForward});
    }
    ui_.step(1.0);
    return pages;
  }

  test_support::GuiFixture ui_;
  gui::Ref<gui::Component> comic_;
  gui::Ref<gui::Component> canvas_;
  gui::Ref<gui::Controller> stage_;
  double waitTime_ = 0;
};

TEST_P(ComicArtTest, everyPageComesInOrderAndTheLastInTimeToBeRead) {
  const std::vector<Page> pages = playTheComic();
  ASSERT_EQ(static_cast<int>(pages.size()), stage_->pageCount()) << "a page t0 never selects keeps its panel hidden";
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) EXPECT_EQ(pages[i].index, i);
  EXPECT_LE(pages.back().at, waitTime_ - kTimeToReadTheLastBeat);
}

TEST_P(ComicArtTest, nothingDrawnLiesOffScreenUnderTheSkipButtonOrOverTheCountdown) {
  playTheComic();
  auto skip = comic_->getChild("btnSkip");
  auto board = comic_->getChild("timeBoard");
  ASSERT_NE(skip, nullptr);
  ASSERT_NE(board, nullptr);
  const float w = ui_.root().width(), h = ui_.root().height();
  EXPECT_TRUE(inside(skip->rootBounds(), w, h));
  EXPECT_TRUE(inside(board->rootBounds(), w, h));
  for (const auto& child : canvas_->children()) {
    SCOPED_TRACE(child->name());
    const engine::Rect box = child->rootBounds();
    EXPECT_TRUE(inside(box, w, h));
    EXPECT_FALSE(overlaps(box, skip->rootBounds()));
    EXPECT_FALSE(overlaps(box, board->rootBounds()));
  }
}

INSTANTIATE_TEST_SUITE_P(ChapterClose, ComicArtTest, ::testing::ValuesIn(kComics),
                         [](const ::testing::TestParamInfo<ComicArt>& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace game
