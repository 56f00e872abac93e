// Starts the game: the command line, the window or the headless script driver (src/app).
// The game layer hands in its entry points here once it exists (see app/GameRegistry.h).

#include "app/Launcher.h"

int main(int argc, char** argv) { return app::Launcher::main(argc, argv, app::GameHooks{}); }
