// Starts the game: the command line, the window or the headless script driver (src/app).

#include "app/GameEntry.h"
#include "app/Launcher.h"

int main(int argc, char** argv) { return app::Launcher::main(argc, argv, app::gameHooks()); }
