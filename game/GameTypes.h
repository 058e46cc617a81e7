#pragma once

// Makes the game's own scene components content types.
void RegisterGameTypes();
