// The windowed renderer, on SDL's dummy video driver: the design space letterboxes into any
// window size and screenshots read the window back.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <utility>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/sdl/SdlRenderer.h"
#include "support/HeadlessApp.h"

using namespace engine;

namespace {

class WindowedRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_.setStderrLevel(Log::Level::Error);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("renderer test", 0, 0, 800, 400, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    renderer_.reset();  // before its window
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Log log_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  test_support::TempDir dir_;
};

TEST_F(WindowedRendererTest, the_design_space_letterboxes_into_a_wider_window) {
  renderer_ = sdl::createRenderer({window_, 320, 180, true, {}, {}}, log_);
  ASSERT_NE(renderer_, nullptr);
  EXPECT_EQ(renderer_->logicalSize(), (Vec2{320, 180}));
  renderer_->clear({0, 0, 0, 255});
  ShapeSpec red;
  red.fill = {255, 0, 0, 255};
  renderer_->draw(*renderer_->shape(red, 8, 8), {0, 0, 320, 180}, {}, 1.f);
  const std::string shot = dir_.file("window.png");
  ASSERT_TRUE(renderer_->saveScreenshot(shot));  // the frame being drawn, before present
  renderer_->present();

  // 320 x 180 scaled by 400/180 fills 711 x 400 in the middle of the window, between black
  // bars of 44 and 45 pixels. Read the shot back through an off-screen renderer.
  auto reader = sdl::createRenderer({nullptr, 800, 400, false, {}, {}}, log_);
  const TextureRef image = reader->image(shot);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width(), 800);
  EXPECT_EQ(image->height(), 400);
  reader->clear({0, 0, 255, 255});
  reader->draw(*image, {0, 0, 800, 400}, {}, 1.f);
  reader->present();
  for (auto [x, y] : {std::pair{44, 0}, {400, 200}, {754, 399}})
    EXPECT_EQ(reader->readPixel(x, y), (Color{255, 0, 0, 255})) << x << "," << y;
  for (auto [x, y] : {std::pair{0, 0}, {43, 200}, {755, 200}, {799, 399}})
    EXPECT_EQ(reader->readPixel(x, y), (Color{0, 0, 0, 255})) << x << "," << y;
}

TEST_F(WindowedRendererTest, window_frames_cannot_be_read_pixel_by_pixel) {
  renderer_ = sdl::createRenderer({window_, 320, 180, false, {}, {}}, log_);
  ASSERT_NE(renderer_, nullptr);
  renderer_->clear({255, 255, 255, 255});
  renderer_->present();
  EXPECT_EQ(renderer_->readPixel(10, 10), (Color{0, 0, 0, 0}));
}

}  // namespace
