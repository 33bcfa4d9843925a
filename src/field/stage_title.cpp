// The stage title and number fade in and out early in each stage; a demo shows its sign instead.
#include "field/stage_title.h"

#include <cstdio>

#include "core/config.h"
#include "core/game.h"
#include "field/hud.h"
#include "field/play.h"
#include "platform/kit.h"

namespace {
constexpr int stage_n = 4;
const char* const title_file[stage_n] = {"./data/img/other/sub01.png", "./data/img/other/sub02.png",
                                         "./data/img/other/sub03.png",
                                         "./data/img/other/sub0X.png"};
constexpr const char* number_file = "./data/img/other/sub00.png";
constexpr const char* demo_file = "./data/img/other/demo.png";
constexpr int number_w = 128, number_h = 50;

// These pictures are loaded when they are shown, not with the others at start-up: one that
// cannot be loaded is named once, as the others are.
int load_said(const char* path) {
    static const char* said[8];
    const int image = LoadGraph(path);
    if (image > 0) return image;
    for (const char*& p : said) {
        if (p == path) break;
        if (p != nullptr) continue;
        p = path;
        std::fprintf(stderr, "tidegate: missing or unreadable image %s\n", path);
        break;
    }
    return image;
}

// Messages are placed by their top-left corner; these are centred on (cx, cy) in the field.
void add_centred(int kind, int image, int alpha, double cx, double cy) {
    int w = 0, h = 0;
    GetGraphSize(image, &w, &h);
    if (mes_add(kind, image, alpha, cx - w / 2.0, cy - h / 2.0, 1.0) < 0) DeleteGraph(image);
}

// One cell of the stage-number strip; the other cells are released at once.
int load_number(int stage) {
    int cells[stage_n] = {};
    LoadDivGraph(number_file, stage_n, 1, stage_n, number_w, number_h, cells);
    for (int i = 0; i < stage_n; i++)
        if (i != stage) DeleteGraph(cells[i]);
    return cells[stage];
}
}  // namespace

void stage_title_update() {
    if (phase == PHASE_DEMO) {
        if (play.stage_cnt == 0) add_centred(40, load_said(demo_file), 255, 192, 224);
        return;
    }
    if (play.stage < 0 || play.stage >= stage_n) {
        printfDx("play.stage違反\n");
        return;
    }
    if (play.stage_cnt != stage_title_frame[play.stage]) return;
    add_centred(1, load_said(title_file[play.stage]), 0, 192, 224);
    add_centred(1, load_number(play.stage), 0, 295, 315);
}
