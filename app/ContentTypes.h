#pragma once

// Makes every content type of the game known to the loader: the engine's (physics, rendering,
// effects), the framework's, the items', the world's and the game's own. The game, the content
// validator and the tests that play the shipped content all call this one function, so a new
// library's types cannot be missing from one of them.
void RegisterContentTypes();
