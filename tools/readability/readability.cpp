// Readability of the boss attacks: plays one stage with the autopilot in the real main loop,
// drawn offscreen, and every few frames (5 by default) of each boss attack measures the share of
// the play field that is saturated white and the share that glares (see saturation.h). Prints one
// table row per attack (the worst sampled frame of each figure and the means), and can save each
// attack's worst frames as pictures to look at.
//   readability [--game DIR] [--chara C] [--step N] [--frames N] [--attack A] [--worst DIR]
//               DIFFICULTY STAGE
// --attack A measures (and draws) only attack A: the others are played without drawing.
// DIFFICULTY 0..3, or 4 with STAGE 3 for the Extra stage. Stages 0..2 are played as practice
// games with the practice menu's power. The player's lives and bombs are topped up, so the
// autopilot reaches every attack and bombs whenever it is cornered or hit: the bombs' light is
// part of what is measured (its misses still clear the field as they do in play).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../tests/bmp_reader.h"
#include "app/loop.h"
#include "boss/boss_control.h"
#include "boss/catalogue.h"
#include "core/boss.h"
#include "core/game.h"
#include "field/field.h"
#include "field/play.h"
#include "platform/kit.h"
#include "saturation.h"

namespace {

struct card_t {
    int attack = -1;
    int spell = 0;
    std::string name;
    int samples = 0;
    double worst = 0, sum = 0;  // white
    int worst_frame = -1;
    double glare_worst = 0, glare_sum = 0;
    int glare_frame = -1;
};

struct run_t {
    int difficult = 3, stage = 0, chara = 0, step = 5;
    int only = -1;  // measure only this attack (-1: every one)
    std::string worst_dir;
    std::string frame_file;
    bool entered = false;
    std::vector<card_t> cards;
} run;

card_t& card_of(int attack) {
    for (card_t& c : run.cards)
        if (c.attack == attack) return c;
    card_t c;
    c.attack = attack;
    c.spell = boss.shottype >= 2;
    if (c.spell) {
        char name[128] = "";
        spell_name(play.difficult, spell_id(play.stage, attack), name);
        c.name = name;
    } else {
        c.name = "(normal attack)";
    }
    run.cards.push_back(c);
    return run.cards.back();
}

constexpr int bomb_stock = 6;  // three bombs, counted in halves

// Keeps the frame just measured as the attack's worst of one figure.
void save_worst(const card_t& c, const char* figure) {
    if (run.worst_dir.empty()) return;
    char path[4096];
    std::snprintf(path, sizeof path, "%s/c%d_d%d_s%d_a%02d_%s.bmp", run.worst_dir.c_str(), run.chara,
                  run.difficult, run.stage, c.attack, figure);
    SaveDrawScreen(0, 0, 640, 480, path, 0, 80, TRUE, -1);
}

bool attack_running() {
    return phase == PHASE_GAME && game.pause == 0 && boss.flag && boss.wait == 0 &&
           boss.shotkind >= 0 && boss.shotkind < BOSS_ATTACK_MAX &&
           (run.only < 0 || boss.shotkind == run.only);
}

// Called before each main-loop iteration: the back buffer still holds the frame just drawn.
// Only the frames to be sampled are drawn (the attack's clock advances once in the frame).
void before_frame(long long) {
    field_skip_drawing = !(attack_running() && (bshot.cnt + 1) % run.step == 0);
    const bool in_game = phase == PHASE_GAME || phase == PHASE_GAME_TALK;
    if (in_game) run.entered = true;
    // The stage is over when the game leaves play, moves on, or shows an end menu.
    if (run.entered && (!in_game || play.stage != run.stage || game.pause >= 2)) {
        game.quit = 1;
        return;
    }
    if (!in_game) return;
    if (play.life < 3) play.life = 3;
    if (play.bomb < bomb_stock) play.bomb = bomb_stock;
    if (!attack_running() || bshot.cnt < 0 || bshot.cnt % run.step != 0) return;
    if (SaveDrawScreen(0, 0, 640, 480, run.frame_file.c_str(), 0, 80, TRUE, -1) != 0) return;
    bmp_t shot;
    if (!read_bmp(run.frame_file.c_str(), &shot) || shot.w != 640 || shot.h != 480) return;
    const readability::shares_t share = readability::field_shares(shot.bgr.data(), shot.w);
    card_t& c = card_of(boss.shotkind);
    c.samples++;
    c.sum += share.white;
    c.glare_sum += share.glare;
    if (share.white > c.worst || c.worst_frame < 0) {
        c.worst = share.white;
        c.worst_frame = bshot.cnt;
        save_worst(c, "white");
    }
    if (share.glare > c.glare_worst || c.glare_frame < 0) {
        c.glare_worst = share.glare;
        c.glare_frame = bshot.cnt;
        save_worst(c, "glare");
    }
}

int usage() {
    std::fprintf(stderr,
                 "usage: readability [--game DIR] [--chara C] [--step N] [--frames N] "
                 "[--attack A] [--worst DIR] DIFFICULTY STAGE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string game_dir = "build/game";
    int& chara = run.chara;
    long long frames = -1;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--game" && has_value)
            game_dir = argv[++i];
        else if (a == "--chara" && has_value)
            chara = std::atoi(argv[++i]);
        else if (a == "--step" && has_value)
            run.step = std::max(1, std::atoi(argv[++i]));
        else if (a == "--frames" && has_value)
            frames = std::atoll(argv[++i]);
        else if (a == "--attack" && has_value)
            run.only = std::atoi(argv[++i]);
        else if (a == "--worst" && has_value)
            run.worst_dir = argv[++i];
        else if (a.size() > 1 && a[0] == '-')
            return usage();
        else
            rest.push_back(a);
    }
    if (rest.size() != 2) return usage();
    run.difficult = std::atoi(rest[0].c_str());
    run.stage = std::atoi(rest[1].c_str());
    const bool extra = run.difficult == 4;
    if (run.difficult < 0 || run.difficult > 4 || run.stage < 0 || run.stage > 3 ||
        extra != (run.stage == 3) || chara < 0 || chara > 2)
        return usage();
    // The Extra boss alone lasts about 50,000 frames.
    if (frames < 0) frames = extra ? 80000 : 40000;
    if (!run.worst_dir.empty() && run.worst_dir[0] != '/') {
        char here[4096];
        if (getcwd(here, sizeof here) != nullptr)
            run.worst_dir = std::string(here) + "/" + run.worst_dir;
    }
    if (chdir(game_dir.c_str()) != 0) {
        std::fprintf(stderr, "readability: no game folder %s\n", game_dir.c_str());
        return 2;
    }
    char tmp[] = "/tmp/readability.XXXXXX";
    if (mkdtemp(tmp) == nullptr) return 1;
    run.frame_file = std::string(tmp) + "/frame.bmp";

    const int power = extra ? 100 : run.stage == 0 ? 0 : 400;
    std::string start = std::to_string(chara) + "," + std::to_string(run.difficult) + "," +
                        std::to_string(run.stage) + "," + std::to_string(power);
    const std::string frames_arg = std::to_string(frames);
    std::vector<std::string> args = {"tidegate", "--headless", "--bot",   "--start",
                                     start,      "--frames",   frames_arg};
    if (!extra) {
        args.push_back("--practice");
        args.push_back("0");
    }
    std::vector<char*> av;
    for (std::string& s : args) av.push_back(s.data());
    av.push_back(nullptr);
    loop_before_frame = before_frame;
    const int status = program_main(static_cast<int>(args.size()), av.data());
    std::remove(run.frame_file.c_str());
    rmdir(tmp);

    std::sort(run.cards.begin(), run.cards.end(),
              [](const card_t& a, const card_t& b) { return a.attack < b.attack; });
    for (const card_t& c : run.cards) {
        const double n = c.samples ? c.samples : 1;
        std::printf("%d\t%d\t%d\t%2d\t%s\t%-40s\t%4d\t%6.2f%%\t%5d\t%6.2f%%\t%6.2f%%\t%5d\t%6.2f%%\n",
                    run.chara, run.difficult, run.stage, c.attack, c.spell ? "spell" : "normal",
                    c.name.c_str(), c.samples, c.worst * 100, c.worst_frame, c.sum * 100 / n,
                    c.glare_worst * 100, c.glare_frame, c.glare_sum * 100 / n);
    }
    return status;
}
