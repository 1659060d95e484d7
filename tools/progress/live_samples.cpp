/*
 * Rebuilds each recorded fight as a battle setup, runs it live and compares the winner with the
 * simulated one that comes back in the same outcome. The loop counts the samples that differ; the
 * closing line prints the rest as agreeing, and the caller gets the differing count.
 */
#include "tools/progress/live_samples.h"

#include <fmt/format.h>

#include <ostream>

#include "tools/battle/battle_run.h"

namespace progress {

int FightLiveSamples(const std::vector<LiveSample>& samples, const std::filesystem::path& assetsDir,
                     std::ostream& out) {
    int differing = 0;
    for (const LiveSample& s : samples) {
        battle::BattleSetup setup;
        setup.stage = s.stage;
        setup.heroLevel = s.heroLevel;
        setup.skill1 = s.skill1;
        setup.skill2 = s.skill2;
        setup.boostAtk = s.boostAtk;
        setup.boostDef = s.boostDef;
        setup.boostHp = s.boostHp;
        setup.assetsDir = assetsDir;
        const battle::BattleOutcome live = battle::RunBattle(setup);
        // Without a finished live fight and a simulation there is nothing to compare, so this is
        // tested before either winner is read.
        if (!live.error.empty() || !live.simulated.ran) {
            out << fmt::format("  live day {:>2} stage {:>3}: {}\n", s.day, s.stage,
                               live.error.empty() ? "the fight was not simulated" : live.error);
            // A fight that could not be compared counts as differing, and the loop goes on with
            // the next sample.
            ++differing;
            continue;
        }
        // The Undecided test has to stand apart: without it an undecided fight would read as "not
        // cleared" and agree with a simulated loss.
        const bool same = live.end != battle::BattleEnd::Undecided &&
                          (live.end == battle::BattleEnd::Cleared) == live.simulated.win;
        differing += !same;
        out << fmt::format(
            "  live day {:>2} stage {:>3}, hero {:>3} (skills {}/{}{}): live {} in {:.1f} s, "
            "simulated {} in {:.1f} s{}\n",
            s.day, s.stage, s.heroLevel, s.skill1, s.skill2,
            s.boostAtk || s.boostDef || s.boostHp ? ", boosted" : "",
            battle::BattleEndName(live.end), live.gameSeconds,
            live.simulated.win ? "cleared" : "lost", live.simulated.seconds,
            same ? "" : "  DIFFERENT");
    }
    out << fmt::format("  live battle: {} of {} sampled stages give the simulated winner\n",
                       static_cast<int>(samples.size()) - differing, samples.size());
    return differing;
}

}  // namespace progress
