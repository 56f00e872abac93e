// Placeholder until the package helper lands.
#include "gui/Component.h"

namespace gui {
void Component::constructFromPackage(const ComponentDesc&) {}
}  // namespace gui
