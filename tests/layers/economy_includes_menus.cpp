// A back-edge on purpose: the economy layer reaching up into the menus. It must not build (the
// menus' headers are not on the economy layer's include path); tests/layers/CMakeLists.txt
// checks that it fails for that reason.
#include "game/economy/DataController.h"
#include "game/menus/MainSceneController.h"
