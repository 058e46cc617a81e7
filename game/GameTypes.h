#pragma once

// Makes the game's own scene components and data assets content types.
void RegisterGameTypes();
