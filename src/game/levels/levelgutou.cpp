#include "game/levels/levelgutou.h"

namespace game {

void levelgutou::wireLevel() {}

}  // namespace game
