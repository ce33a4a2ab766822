#pragma once

// The rule every care action raises a need's deadline by (unix seconds): an overdue need (or a
// deadline that is not a number) restarts from empty at `now`, and care never lifts the level
// past full.
inline double RaiseNeedDeadline(double deadline, double now, double raise, double fullDuration) {
    if (!(deadline >= now)) deadline = now;
    const double raised = deadline + raise;
    const double cap = now + fullDuration;
    return raised < cap ? raised : cap;
}
