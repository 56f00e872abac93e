#pragma once
// The analytics bridge: starts the host's analytics SDK on the phone platforms with the build's
// key and channel, and takes the game's events (forwarded nowhere; each is logged at debug level).

#include <string>

#include "engine/SceneObject.h"

namespace game {

class analyticsController : public engine::SceneObject {
 public:
  analyticsController() : engine::SceneObject("analyticsController") {}
  static analyticsController* instance();

  void analyticsLogin();
  void AnalyticsEvent(const std::string& key);
  void AnalyticsLevelEvent(const std::string& levelState, const std::string& key);

 protected:
  void awake() override;
  void start() override;
};

// A plain event through the bridge, while there is one.
void analyticsEvent(const std::string& key);

}  // namespace game
