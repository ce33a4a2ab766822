#pragma once

// Every heap allocation the benchmark program makes is counted (operator new is replaced for
// the whole program), so that a benchmark can show that its steady path allocates nothing.
namespace bench {

// Allocations made since the program started.
long AllocationCount();

}  // namespace bench
