#pragma once
#include <cstdint>

// The root of the play-machine save pm_data.svgm: batteries and the runner's counters.
class PlayMachineData {
public:
    // A new record: a full machine, the last battery received now.
    PlayMachineData();

    std::int32_t BateriesAmount;
    double LastRecievedBateryTimestamp;  // unix seconds
    std::int32_t Runner_GamesPlayed = 0;
    std::int32_t Runner_ScoresEarned = 0;
    std::int32_t Runner_MaxScore = 0;  // nothing in the game sets it

    bool operator==(const PlayMachineData&) const = default;
};
