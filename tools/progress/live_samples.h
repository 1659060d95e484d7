#pragma once
// The stages a simulated player cleared, fought again headless in the live battle with the
// hero as he cleared them, beside what the game simulated for the same fight: the progression
// rests on the simulation, this shows where the live battle would have gone otherwise.

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "tools/progress/progress_sim.h"

namespace progress {

// Prints one line per sample and a closing count; returns the samples whose live winner
// differs from the simulated one (a fight the live battle leaves undecided counts too).
int FightLiveSamples(const std::vector<LiveSample>& samples, const std::filesystem::path& assetsDir,
                     std::ostream& out);

}  // namespace progress
