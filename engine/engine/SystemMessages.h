#pragma once

namespace engine {

// Libraries below SDL that print to the terminal themselves (ALSA without a sound card prints a
// dozen lines) are made to write into the log instead, as information lines.
class SystemMessages {
public:
    static void RouteIntoLog();
};

}  // namespace engine
