// Placeholder until the display widgets land.
#include "gui/Loader.h"

namespace gui {
Loader::Loader() = default;
Loader::~Loader() = default;
void Loader::setUrl(std::string url) { url_ = std::move(url); }
void Loader::drawSelf(const DrawContext&) {}
void Loader::onDispose() {}
}  // namespace gui
