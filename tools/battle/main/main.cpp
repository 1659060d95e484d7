// battle: fights one adventure stage (or an auto run from it) headless and prints how it ended
// and the game time it took. See README.md ("Battle runs").

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "tools/battle/battle_run.h"
#include "tools/battle/versus_simulation.h"

namespace {

constexpr std::string_view kUsage =
    "usage: battle --stage N [--level L] [--skill1 S] [--skill2 S] [--boost atk,def,hp,x2]\n"
    "              [--auto] [--limit SECONDS]\n"
    "       battle --versus-simulation\n"
    "  Fights stage N (1 to 200) with the hero at upgrade level L (default 1) and the skill\n"
    "  levels given (default 1), the boosters named running; --auto fights stage after stage\n"
    "  until the hero falls or the last stage. Prints the outcome and the game time it took.\n"
    "  Exit status: 0 cleared, 3 lost, 4 undecided within --limit game seconds (default 600),\n"
    "  2 for a bad command line, 1 when the fight could not start.\n"
    "  --versus-simulation fights every tenth stage from 10 to 200 at the hero level the\n"
    "  balance intends for it and prints the live outcome beside the background battle's;\n"
    "  exit status 1 when more than one stage gives a different winner.\n";

// Takes whole numbers from 0 to 1000000 and nothing after the digits: "12x", "-1" and an empty
// text give no value. A number too big for long is clamped by strtol to its largest value, which
// the upper bound then refuses.
std::optional<int> Int(const char* text) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!text[0] || *end || v < 0 || v > 1000000) return std::nullopt;
    return static_cast<int>(v);
}

// Returns the status for a bad command line, so main can report and leave in one statement.
int Bad(const std::string& why) {
    std::cerr << "battle: " << why << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    battle::BattleSetup setup;
    bool haveStage = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves i on to the value, so the loop doesn't read it again as an option. The next
        // argument is taken whatever it looks like: in "--stage --auto" the value is "--auto",
        // which Int refuses.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--help") {
            std::cout << kUsage;
            return 0;
        }
        // Starts at once and ends the program, so options after it aren't read and those before it
        // have no effect on the comparison.
        if (a == "--versus-simulation") {
            const battle::VersusReport report = battle::RunVersusSimulation({}, std::cout);
            return report.agreeing >= report.required ? 0 : 1;
        }
        if (a == "--auto") {
            setup.autoFight = true;
            continue;
        }
        if (a == "--stage" || a == "--level" || a == "--skill1" || a == "--skill2" ||
            a == "--limit") {
            const char* v = value();
            // A missing value and an unreadable one end in the same message.
            std::optional<int> n = v ? Int(v) : std::nullopt;
            if (!n) return Bad(std::string(a) + " needs a whole number");
            // The setup already defaults to stage 1, so only the separate flag can tell that the
            // option was left out.
            if (a == "--stage") setup.stage = *n, haveStage = true;
            if (a == "--level") setup.heroLevel = *n;
            if (a == "--skill1") setup.skill1 = *n;
            if (a == "--skill2") setup.skill2 = *n;
            if (a == "--limit") setup.limitSeconds = *n;
            continue;
        }
        if (a == "--boost") {
            const char* v = value();
            if (!v) return Bad("--boost needs a list such as atk,def");
            std::string_view list = v;
            while (!list.empty()) {
                // For "atk,hp" the first pass takes "atk" and leaves "hp"; the second finds no
                // comma, takes the whole rest and empties the list. An empty name between two
                // commas is refused as unknown, while a single comma at the end is accepted.
                const size_t comma = list.find(',');
                std::string_view name = list.substr(0, comma);
                if (name == "atk")
                    setup.boostAtk = true;
                else if (name == "def")
                    setup.boostDef = true;
                else if (name == "hp")
                    setup.boostHp = true;
                else if (name == "x2")
                    setup.boostX2 = true;
                else
                    return Bad("unknown booster '" + std::string(name) + "' (atk, def, hp, x2)");
                list = comma == std::string_view::npos ? "" : list.substr(comma + 1);
            }
            continue;
        }
        return Bad("unknown option '" + std::string(a) + "'");
    }
    // The checks wait until all arguments are read, so the options may come in any order.
    if (!haveStage) return Bad("--stage is needed");
    // Int lets 0 through, so the lower bounds of stage and level are enforced here.
    if (setup.stage < 1 || setup.stage > 200) return Bad("--stage must be 1 to 200");
    if (setup.heroLevel < 1) return Bad("--level must be 1 or more");
    battle::BattleOutcome outcome = battle::RunBattle(setup);
    // Has to come before the switch: a fight that never started is also Undecided and would
    // otherwise exit with 4 instead of 1.
    if (!outcome.error.empty()) {
        std::cerr << "battle: " << outcome.error << "\n";
        return 1;
    }
    std::cout << battle::DescribeOutcome(setup, outcome) << "\n";
    // Lost and undecided get their own statuses, apart from 1 and 2, so a script can tell a
    // fight's result from a failure to run it.
    switch (outcome.end) {
        case battle::BattleEnd::Cleared:
            return 0;
        case battle::BattleEnd::Lost:
            return 3;
        default:
            return 4;
    }
}
