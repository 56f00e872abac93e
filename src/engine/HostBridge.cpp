#include "engine/HostBridge.h"

#include "engine/Log.h"

namespace engine {

namespace {

// An owner that was never set cannot be told from one that died, and both mean "no owner".
bool ownerAlive(const std::weak_ptr<const void>& owner) { return !owner.expired(); }

std::string describe(const std::string& method, const std::vector<std::string>& args) {
  std::string text = method + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) text += ", ";
    text += args[i];
  }
  return text + ")";
}

}  // namespace

HostBridge::HostBridge(Log& log) : log_(log) {}

HostBridge::~HostBridge() = default;

void HostBridge::setActivity(std::shared_ptr<HostActivity> activity) { activity_ = std::move(activity); }

void HostBridge::call(std::string method, std::vector<std::string> args) {
  log_.info("host call: " + describe(method, args));
  calls_.push_back(HostCall{method, args});
  // A local share keeps the activity alive even if the call replaces it.
  if (auto activity = activity_) activity->invoke(method, args);
}

void HostBridge::registerReceiver(std::string object, std::string method, Receiver fn,
                                  std::weak_ptr<const void> owner) {
  if (!fn || !ownerAlive(owner)) {
    log_.warning("host receiver " + object + "." + method + " refused: no callback or no live owner");
    return;
  }
  receivers_[Key{std::move(object), std::move(method)}] =
      std::make_shared<Registration>(Registration{std::move(fn), std::move(owner)});
}

void HostBridge::unregisterReceiver(const std::string& object, const std::string& method) {
  receivers_.erase(Key{object, method});
}

bool HostBridge::hasReceiver(const std::string& object, const std::string& method) const {
  auto it = receivers_.find(Key{object, method});
  return it != receivers_.end() && ownerAlive(it->second->owner);
}

bool HostBridge::receive(const std::string& object, const std::string& method, const std::string& arg) {
  Key key{object, method};
  auto it = receivers_.find(key);
  std::shared_ptr<Registration> reg;
  std::shared_ptr<const void> owner;
  if (it != receivers_.end()) {
    reg = it->second;
    owner = reg->owner.lock();
    // A dead registration is dropped the first time the host reaches for it.
    if (!owner) receivers_.erase(it);
  }
  if (!owner) {
    log_.warning("host call to unregistered " + object + "." + method + "(" + arg + ")");
    return false;
  }
  // Holding the registration and its owner lets the receiver unregister or replace itself
  // (or drop the last other reference to its owner) while it runs.
  reg->fn(arg);
  return true;
}

}  // namespace engine
