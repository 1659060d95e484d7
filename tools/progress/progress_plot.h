#pragma once
// The progression plot: for each profile, the stage, the upgrade level and the experience
// level against the days, in three panels side by side, one colour per profile.

#include <filesystem>
#include <vector>

#include "tools/progress/progress_sim.h"

namespace progress {

// False (after logging why) when the PNG could not be written.
bool DrawProgressPng(const std::vector<ProgressResult>& results, const std::filesystem::path& path);

}  // namespace progress
