// Placeholder until the package helper lands.
#include "gui/PackageRegistry.h"

namespace gui {
struct PackageRegistry::Impl {};
PackageRegistry::PackageRegistry(Toolkit&) : impl_(std::make_unique<Impl>()) {}
PackageRegistry::~PackageRegistry() = default;
bool PackageRegistry::addPackage(const std::string&) { return false; }
bool PackageRegistry::addPackageFile(const std::string&) { return false; }
bool PackageRegistry::hasPackage(std::string_view) const { return false; }
Ref<Object> PackageRegistry::createObject(std::string_view, std::string_view) { return nullptr; }
Ref<Object> PackageRegistry::createObjectFromURL(std::string_view) { return nullptr; }
std::optional<ImageSource> PackageRegistry::imageForURL(std::string_view) const { return std::nullopt; }
bool PackageRegistry::isComponentURL(std::string_view) const { return false; }
void PackageRegistry::setExtension(std::string_view, Factory) {}
}  // namespace gui
