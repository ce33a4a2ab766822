/*
 * Starts a new record with the configured battery maximum and the current time.
 */
#include "persistence/PlayMachineData.h"

#include "core/GameConfigRepo.h"
#include "core/TimeUtils.h"

PlayMachineData::PlayMachineData()
    : BateriesAmount(GameConfigRepo::maxBateriesAmount),
      LastRecievedBateryTimestamp(TimeUtils::Now()) {}
