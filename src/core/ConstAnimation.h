#pragma once
#include <string>

// Names of the animation parameters that code sets on the pets and the play machine.
struct ConstAnimation {
    static inline const std::string isTurnedOn = "isTurnedOn";  // bool: the machine holds a battery
    static inline const std::string petX_X = "isX_X";           // bool: the pet is dead
    static inline const std::string petSleep = "isSleeping";    // bool: the pet sleeps
    static inline const std::string isLying = "isLying";        // float 0 or 1: the pet lies down
    static inline const std::string moveX = "moveX";            // float: walking direction x
    static inline const std::string moveY = "moveY";            // float: walking direction y
};
