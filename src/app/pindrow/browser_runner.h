// The game in a web page (the browser build only): the same systems and game scene as the
// windowed loop, with frames run from the browser's animation callback instead of a loop, the
// data folder in IndexedDB and the assets packed with the program. Leans on the backends, the
// game scene, the bot and Emscripten.
#pragma once

#ifdef __EMSCRIPTEN__

#include "content/scene/game_options.h"
#include "content/scene/game_scene.h"

namespace pindrow {

// Points the assets and the data folder at the page's packed assets and its IndexedDB folder.
void UseBrowserFolders(GameOptions& options);

// Builds the game on the page's canvas (or, headless, without one) and hands its frames to the
// browser's animation callback; returns at once. Errors are one line on stderr and an exit code.
int RunInBrowser(const GameOptions& options, const GameContent& content);

}  // namespace pindrow

#endif
