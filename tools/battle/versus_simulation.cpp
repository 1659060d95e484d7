#include "tools/battle/versus_simulation.h"

#include <fmt/format.h>

#include <ostream>

#include "tools/balance/balance_formulas.h"

namespace battle {
VersusReport RunVersusSimulation(const std::filesystem::path& assetsDir, std::ostream& out) {
    VersusReport report;
    // "margin": the simulated time the enemies need to kill the hero over the time he needs
    // to clear the stage; near 1 the stage is close, far from 1 either side wins easily.
    out << fmt::format("{:>5} {:>5} | {:<9} {:>8} | {:<9} {:>8} {:>7} | {}\n", "stage", "hero",
                       "live", "seconds", "simulated", "seconds", "margin", "winner");
    for (int stage = kVersusFirstStage; stage <= kVersusLastStage; stage += kVersusStep) {
        VersusRow row;
        row.stage = stage;
        row.heroLevel = tools::balance::IntendedHeroLevel(stage);
        BattleSetup setup;
        setup.stage = stage;
        setup.heroLevel = row.heroLevel;
        setup.assetsDir = assetsDir;
        row.live = RunBattle(setup);
        const SimulatedOutcome& sim = row.live.simulated;
        if (!row.live.error.empty() || !sim.ran) {
            out << fmt::format(
                "{:>5} {:>5} | {}\n", stage, row.heroLevel,
                row.live.error.empty() ? "the fight was not simulated" : row.live.error);
        } else {
            // An undecided live fight (past the time limit) has no winner to agree with.
            const bool decided = row.live.end != BattleEnd::Undecided;
            const bool liveWin = row.live.end == BattleEnd::Cleared;
            row.agree = decided && liveWin == sim.win;
            const double margin = sim.timeKillEnemy > 0 ? sim.timeKillHero / sim.timeKillEnemy : 0;
            out << fmt::format("{:>5} {:>5} | {:<9} {:>8.1f} | {:<9} {:>8.1f} {:>7.2f} | {}\n",
                               stage, row.heroLevel, BattleEndName(row.live.end),
                               row.live.gameSeconds, sim.win ? "cleared" : "lost", sim.seconds,
                               margin,
                               row.agree ? "same" : (decided ? "DIFFERENT" : "no live winner"));
        }
        report.agreeing += row.agree;
        report.rows.push_back(std::move(row));
        out.flush();
    }
    report.required = static_cast<int>(report.rows.size()) - kVersusAllowedDisagreements;
    out << fmt::format("{} of {} stages give the same winner live and simulated ({} needed)\n",
                       report.agreeing, report.rows.size(), report.required);
    return report;
}

}  // namespace battle
