// progress: plays model players through days of the game headless and prints, per day, where
// they are and where their coins came from; checks the balance's bounds and draws the plot.
// See README.md ("Progression").

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/log.h"
#include "tools/progress/live_samples.h"
#include "tools/progress/player_profile.h"
#include "tools/progress/progress_plot.h"
#include "tools/progress/progress_sim.h"

namespace {

constexpr std::string_view kUsage =
    "usage: progress [--profile casual|daily|heavy|all] [--days N] [--plot FILE.png] [--check]\n"
    "                [--assets DIR] [--live-every N]\n"
    "  Plays the profile (default all) for N days (default 30) and prints each day: puzzle\n"
    "  level, stage, upgrade and experience levels, skill levels, coins earned by source and\n"
    "  spent, minutes waited on hearts, upgrades the cap refused, minutes with no stage the\n"
    "  hero could win, boosters taken. --plot draws stage, upgrade and experience level\n"
    "  against days for the profiles played. --check exits 1 when the daily player breaks a\n"
    "  bound of docs/balance.md (\"Progression\"). --assets reads the tables and level files\n"
    "  from DIR (default: the game's assets). --live-every N fights each stage that is a\n"
    "  multiple of N again in the live battle, with the hero as the player first cleared it,\n"
    "  beside the simulated outcome (a report; the progression follows the simulation).\n";

// Returns 2 for a wrong command line, which keeps it apart from the 1 of a failed run or a broken
// bound.
int Bad(const std::string& why) {
    std::cerr << "progress: " << why << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string profile = "all", plot;
    bool check = false;
    progress::SimOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument and moves `i` onto it, so the loop's own increment then steps
        // past the value. At the end of the line it gives null and leaves `i` alone. The next
        // argument is taken whatever it looks like: "--plot --check" makes "--check" the file
        // name.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--check") {
            check = true;
        } else if (a == "--profile" || a == "--plot" || a == "--days" || a == "--assets" ||
                   a == "--live-every") {
            // Fetched once before the tests on the option's name, because each call of `value`
            // uses up an argument.
            const char* v = value();
            if (!v) return Bad(std::string(a) + " needs a value");
            if (a == "--profile") profile = v;
            if (a == "--plot") plot = v;
            if (a == "--assets") options.assetsDir = v;
            if (a == "--live-every") {
                char* end = nullptr;
                const long every = std::strtol(v, &end, 10);
                // An empty value fails on `!*v`, trailing characters as in "10x" on `*end`. A
                // number too large for a long comes back from strtol as the largest long, so the
                // upper limit refuses it too.
                if (!*v || *end || every < 1 || every > 200)
                    return Bad("--live-every must be 1 to 200");
                // The range test above makes the narrowing to int exact.
                options.liveEvery = static_cast<int>(every);
            }
            if (a == "--days") {
                char* end = nullptr;
                const long days = std::strtol(v, &end, 10);
                if (!*v || *end || days < 1 || days > 365) return Bad("--days must be 1 to 365");
                options.days = static_cast<int>(days);
            }
        } else {
            return Bad("unknown option '" + std::string(a) + "'");
        }
    }
    // The pointers refer to entries of the static table behind Profiles(), which lasts until the
    // program ends.
    std::vector<const progress::PlayerProfile*> players;
    if (profile == "all") {
        for (const progress::PlayerProfile& p : progress::Profiles()) players.push_back(&p);
    } else if (const progress::PlayerProfile* p = progress::FindProfile(profile)) {
        players.push_back(p);
    } else {
        return Bad("no profile '" + profile + "' (casual, daily, heavy, all)");
    }
    // The bounds are tested for the daily player alone, so a check without him would pass having
    // tested nothing.
    if (check && profile != "daily" && profile != "all")
        return Bad("--check holds the daily player to the bounds; play it (or all)");
    // The simulator runs the background battle without a scene: its note that no battle hero
    // is bound (the hero table's row is used) would come with every fight.
    engine::log::SetMinimumLevel(engine::log::Level::Error);
    // Kept for all players, since the plot draws them together after the last one has finished.
    std::vector<progress::ProgressResult> results;
    int status = 0;
    for (const progress::PlayerProfile* p : players) {
        results.push_back(progress::SimulateProfile(*p, options));
        // Refers into the vector, so it holds until the next push_back, which comes in the next
        // turn of the loop.
        const progress::ProgressResult& r = results.back();
        // The first failing player ends the program before his days are printed; later players are
        // not run and no plot is drawn.
        if (!r.error.empty()) {
            std::cerr << "progress: " << r.error << "\n";
            return 1;
        }
        progress::PrintResult(r, std::cout);
        if (options.liveEvery > 0)
            progress::FightLiveSamples(r.liveSamples, options.assetsDir, std::cout);
        // Each broken bound is printed and the run goes on; the exit code carries the failure to
        // the end.
        if (check && p->name == "daily")
            for (const std::string& broken : progress::CheckBounds(r)) {
                std::cout << "progress: bound broken: " << broken << "\n";
                status = 1;
            }
    }
    // The plot is drawn even when a bound was broken. Failing to write it gives 1 as well.
    if (!plot.empty() && !progress::DrawProgressPng(results, plot)) return 1;
    return status;
}
