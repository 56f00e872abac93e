#include "game/levels/levelshenghuo.h"

namespace game {

void levelshenghuo::wireLevel() {}

}  // namespace game
