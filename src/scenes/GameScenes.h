#pragma once

// Registers every scene of the game with the scene manager under its name.
void RegisterGameScenes();
