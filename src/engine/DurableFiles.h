#pragma once
// Files the game has written are on the device's storage once written, except in a browser: there
// the files live in the page's memory and reach the browser's storage (IndexedDB) only when they
// are handed over. The settings store calls this after each committed write.

namespace engine {

// Hands the page's files over to lasting storage (in the background); nothing to do elsewhere.
void keepWrittenFiles();

}  // namespace engine
