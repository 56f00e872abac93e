// The same probe with the include pointing down: the economy layer reaching the core builds.
// It shows that the failure of the back-edge probe is the layer's doing, not the probe's.
#include "game/core/Prefs.h"
#include "game/economy/DataController.h"
