// Frame times per card: the autopilot plays each stage on Lunatic (the Extra stage on Extra)
// through the real main loop, every frame drawn offscreen beside the logic, and the worst frame
// and the 99th percentile of each stretch of the stage (the road, then every boss attack) are
// printed as a table. A frame is the whole main-loop iteration (input, logic, drawing, the
// rasterizer's flush); wall time, so say what else the machine was doing.
//
//   tidegate_cardframes [--frames N] [--chara C] [--stage S] [--practice F]
//
// N caps each stage's frames (default 20,000); C is the heroine (0..2, default 0); S plays one
// stage only (0..2, 3 the Extra stage); F starts stages 1-3 as practice games at stage count F
// (the boss's arrival, say, to time only the cards). A row is printed as soon as its stretch
// ends, so a run cut short still shows what it measured.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "app/loop.h"
#include "core/boss.h"
#include "core/game.h"
#include "core/play.h"

namespace {

using clock_type = std::chrono::steady_clock;

struct stretch_t {
    int stage, attack;  // attack -1: the stage before and between the bosses
    int spell;
    std::vector<double> ms;
};

std::deque<stretch_t> stretches;  // a deque: `current` stays valid as it grows
stretch_t* current = nullptr;
clock_type::time_point last;
bool timing = false;

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5));
    return v[i];
}

void print_row(const stretch_t& s) {
    if (s.ms.empty()) return;
    const std::string stage = s.stage == 3 ? "Extra" : std::to_string(s.stage + 1);
    const std::string what = s.attack < 0 ? "road" : "attack " + std::to_string(s.attack) +
                                                         (s.spell ? " (spell card)" : "");
    std::printf("| %s | %s | %zu | %.1f | %.1f |\n", stage.c_str(), what.c_str(), s.ms.size(),
                *std::max_element(s.ms.begin(), s.ms.end()), percentile(s.ms, 0.99));
    std::fflush(stdout);
}

// A stretch is printed when the field moves on to another one; the road between two bosses
// is one stretch with the road before them.
stretch_t& stretch_for(int stage, int attack, int spell) {
    if (current != nullptr && (current->stage != stage || current->attack != attack) &&
        current->attack >= 0)
        print_row(*current);
    for (stretch_t& s : stretches)
        if (s.stage == stage && s.attack == attack) return s;
    stretches.push_back(stretch_t{stage, attack, spell, {}});
    return stretches.back();
}

bool in_play() { return phase == PHASE_GAME || phase == PHASE_GAME_TALK; }

// Called before every loop iteration: the time since the last call belongs to the frame the
// last call saw begin.
void before_frame(long long) {
    const clock_type::time_point now = clock_type::now();
    if (timing && current != nullptr)
        current->ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    timing = in_play();
    if (timing) {
        const int attack = boss.flag ? boss.shotkind : -1;
        current = &stretch_for(play.stage, attack, boss.flag && boss.shottype >= 2);
    }
    last = clock_type::now();
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 20000, chara = 0, only = -1, practice = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--chara")) chara = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--stage")) only = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--practice")) practice = std::atoi(argv[i + 1]);
    }
    if (chdir(TIDEGATE_GAME_DIR) != 0) {
        std::fprintf(stderr, "no game folder at %s\n", TIDEGATE_GAME_DIR);
        return 1;
    }
    loop_before_frame = before_frame;
    std::printf("| stage | stretch | frames | worst ms | 99th percentile ms |\n");
    std::printf("|---|---|---|---|---|\n");
    for (int stage = 0; stage < 4; stage++) {
        if (only >= 0 && stage != only) continue;
        const int difficult = stage == 3 ? 4 : 3;
        const std::string start = std::to_string(chara) + "," + std::to_string(difficult) + "," +
                                  std::to_string(stage);
        const std::string cap = std::to_string(frames), from = std::to_string(practice);
        std::vector<const char*> args = {"tidegate", "--headless", "--bot", "--start",
                                         start.c_str(), "--frames", cap.c_str()};
        if (practice >= 0 && stage < 3) {
            args.push_back("--practice");
            args.push_back(from.c_str());
        }
        current = nullptr;
        timing = false;
        program_main(static_cast<int>(args.size()), const_cast<char**>(args.data()));
        std::fprintf(stderr, "stage %d done\n", stage + 1);
    }
    // the roads, and the attack each run ended in
    for (const stretch_t& s : stretches)
        if (s.attack < 0 || &s == current) print_row(s);
    return 0;
}
