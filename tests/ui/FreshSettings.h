#pragma once
#include "support/ScopedDataDir.h"

// A new player's settings: an empty data folder of the test's own and nothing held in memory.
using FreshSettings = ScopedDataDir;
