#pragma once
// What images, movie clips and loaders share: turning an ImageSource into a cached texture and
// the rectangle it covers in a box. Emoji are rasterised for their size on screen (in buckets,
// so a scaling tween does not fill the cache), shapes at the box's size, files as they are.

#include <string>

#include "engine/Renderer.h"
#include "gui/ImageSource.h"
#include "gui/Types.h"

namespace gui::detail {

// How a picture sits in its box.
enum class PictureFit {
  Image,    // emoji fitted keeping their aspect and centred; shapes and files fill the box
  Contain,  // everything keeps its aspect, centred (shapes still fill: they have no aspect)
  Stretch,  // everything fills the box
  Natural,  // files at their pixel size, centred; emoji fitted; shapes fill
};

struct Picture {
  engine::TextureRef texture;  // null: nothing to draw
  Rect dst;                    // in the box's local space
};

// True when a box of `box` local units drawn through `toScreen` lies wholly outside the
// renderer's surface: nothing of it can show, so its texture need not even be looked up. Most
// of a level's content lies in the views not shown.
bool offScreen(const engine::Renderer& r, Vec2 box, const Affine& toScreen);
// How many screen pixels one local unit covers: the larger of the two axis scales.
float screenScale(const Affine& toScreen);
// Raster size of an emoji `screenSide` pixels across on screen: rounded up to a multiple of
// 16, from 16 to 256 (the font's bitmaps are smaller than that, so bigger adds nothing).
int emojiPixelSize(float screenSide);
// A picture file's path as the renderer needs it: relative paths are under the asset folder
// of the running game (or of the build when none runs).
std::string assetPath(const std::string& path);

// A shape rasterised at the box's size (whole units), covering the box.
Picture shapePicture(engine::Renderer& r, const engine::ShapeSpec& look, Vec2 box);

// The texture for `source` in a box of `box` local units drawn through `toScreen`; none when
// the box lies wholly off screen (unless the fit is Natural, whose files may overflow the box).
Picture picture(engine::Renderer& r, const ImageSource& source, Vec2 box, const Affine& toScreen,
                PictureFit fit = PictureFit::Image);

}  // namespace gui::detail
