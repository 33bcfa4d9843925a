// Running a dialogue: when each fires, paging through the script, its events and its end.
#include <cstdio>
#include <cstring>

#include "assets/sound.h"
#include "boss/boss_control.h"
#include "core/boss.h"
#include "core/game.h"
#include "core/play.h"
#include "core/replay.h"
#include "field/hud.h"
#include "field/player.h"
#include "input/input.h"
#include "platform/kit.h"
#include "story/talk.h"

namespace {

// The stage counter at which a dialogue fires, its number and the talk_flag it sets (99: the
// stage's last dialogue, whose end clears the stage).
struct talk_point_t {
    int stage_cnt, n, flag;
};
constexpr int points_max = 3;
constexpr talk_point_t points[4][points_max] = {
    {{7400, 0, 1}, {7445, 1, 99}, {-1, 0, 0}},
    {{5150, 0, 1}, {9715, 1, 1}, {9760, 2, 99}},
    {{5520, 0, 1}, {5790, 1, 1}, {-1, 0, 0}},
    {{6100, 0, 1}, {10460, 1, 1}, {10505, 2, 99}},
};

// Name plates by boss kind (kinds 3 and 6 have none).
const char* const plate_file[BOSS_KIND_N] = {"./data/img/face/name10.png",
                                             "./data/img/face/name11.png",
                                             "./data/img/face/name12.png",
                                             nullptr,
                                             "./data/img/face/name14.png",
                                             "./data/img/face/name15.png",
                                             nullptr};
constexpr double plate_cx = 286, plate_cy = 325;
constexpr const char* clear_file = "./data/img/other/cns.png";
constexpr double clear_cx = 192, clear_cy = 224;
constexpr int mes_caption = 3, mes_name = 10;
constexpr int boss_attack_clock = -60;  // the boss waits a second after a dialogue
constexpr char page_error[] = "会話Z値エラー\n";

const story_t empty_line = {};

// Line i of the script; past the end of the table it reads as the end of the script.
const story_t& line(int i) { return i >= 0 && i < STORY_MAX ? story[i] : empty_line; }
story_t* line_mut(int i) { return i >= 0 && i < STORY_MAX ? &story[i] : nullptr; }

bool is_control(const story_t& s) { return s.text[0] == 'Z'; }

// Captions are placed by their top-left corner; these are centred on (cx, cy). The message
// list releases the image when the caption ends.
void add_caption(int kind, const char* file, int alpha, double cx, double cy) {
    const int image = LoadGraph(file);
    int w = 0, h = 0;
    GetGraphSize(image, &w, &h);
    if (mes_add(kind, image, alpha, cx - w / 2.0, cy - h / 2.0, 1.0) < 0) DeleteGraph(image);
}

void next_page() {
    play.text[0][0] = '\0';
    play.text[1][0] = '\0';
    play.talk_cnt = 0;
    play.talk_n += 1;
    play.talk_frame = 0;
}

void advance() {
    const story_t& l = line(play.talk_n);
    const bool pressed = play.button[BTN_SHOT] == 1 || play.button[BTN_SKIP] > 0;
    if (pressed && l.text[0] != '\0' && !is_control(l) && play.text[0][0] != '\0') {
        if (play.talk_cnt == TALK_PAGE_FULL) {
            next_page();
        } else {
            play.talk_cnt = TALK_PAGE_FULL;
            play.talk_frame = 20;
        }
    } else if (play.talk_frame > TALK_AUTO_FRAMES) {
        next_page();
    }
}

void events(story_t& l) {
    const int e = l.event;
    if ((e == 1 || e == 4) && bustup[1].state == 0) {
        play.stage_cnt = boss_sched.boss_frame;  // the boss arrives on the next boss step
        bustup[1].state = 1;
        bustup[1].move = 0;
    }
    if ((e == 2 || e == 5) && bgm_state == 2) bgm_state = 0;
    if (e == 3 || e == 4 || e == 5) {
        if (boss.kind >= 0 && boss.kind < BOSS_KIND_N && plate_file[boss.kind] != nullptr)
            add_caption(mes_name, plate_file[boss.kind], 0, plate_cx, plate_cy);
    }
    if (e >= 2 && e <= 5) l.event = 0;
}

// Who speaks this page: portraits enter, step forward or back, and take the line's face.
void portraits(const story_t& l) {
    if (l.type != 0 && l.type != 1) return;  // the text box says what is wrong
    if (play.talk_n == 0) {
        bustup[l.type].state = 1;
    } else if (l.type != line(play.talk_n - 1).type) {
        if (l.type == 0) {
            const int s = bustup[0].state;
            if (s == 0) bustup[0].state = 1;
            if (s == 0 || s == 2) {
                bustup[0].move = 1;
                bustup[1].move = 2;
            }
        } else if (bustup[1].state == 0 || bustup[1].state == 2) {
            if (bustup[1].state == 0 && l.face != -1) bustup[1].state = 1;
            bustup[0].move = 2;
            bustup[1].move = 1;
        }
    }
    bustup[l.type].character = l.character;
    bustup[l.type].face = l.face;
}

// First byte of a two-byte Shift_JIS character (whose second byte may look like a 'Z').
bool sjis_lead(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 0x81 && u <= 0x9f) || (u >= 0xe0 && u <= 0xfc);
}

// Copies text up to its "Z " marker; true when the page ends with it (or with a full line,
// which is cut there).
bool copy_until_marker(const char* src, char* dst) {
    int i = 0;
    for (; i < STORY_TEXT - 1 && src[i] != '\0'; i++) {
        if (src[i] == 'Z' && src[i + 1] == ' ') {
            dst[i] = '\0';
            return true;
        }
        dst[i] = src[i];
        if (sjis_lead(src[i]) && src[i + 1] != '\0' && i + 1 < STORY_TEXT - 1) {
            i++;
            dst[i] = src[i];
        }
    }
    dst[i] = '\0';
    return i >= STORY_TEXT - 1;
}

// The page starting at talk_n: one line, or two when the first has no marker.
void build_page() {
    if (copy_until_marker(line(play.talk_n).text, play.text[0])) return;
    const story_t& next = line(play.talk_n + 1);
    if (next.text[0] == '\0' || is_control(next)) {
        // The script runs out mid-page: show what there is rather than skip it.
        printfDx(page_error);
        return;
    }
    play.talk_n += 1;
    if (!copy_until_marker(next.text, play.text[1])) printfDx(page_error);
}

bool normal_game() {
    if (phase == PHASE_GAME_TALK) return game.mode == 0;
    if (phase == PHASE_REPLAY_TALK) return rep.practice == 0;
    return false;
}

void end_dialogue() {
    phase -= PHASE_TALK_STEP;
    bshot.cnt = boss_attack_clock;
    play.talk_n = 0;
    play.talk_cnt = 0;
    play.talk_frame = 0;
    story[0].text[0] = '\0';
    std::memset(bustup, 0, sizeof bustup);
    if (play.talk_flag == 99) {
        play.talk_flag = 0;
        play.clear_flag = 1;
    }
}

void end_of_script() {
    bustup_update();
    if (play.talk_cnt == 0 && play.talk_flag == 99 && play.stage < 2 && normal_game())
        add_caption(mes_caption, clear_file, 255, clear_cx, clear_cy);
    if (play.talk_cnt < TALK_CLOSE_FRAMES) {
        play.talk_frame += 1;
        play.talk_cnt += 1;
    } else {
        end_dialogue();
    }
}

}  // namespace

void talk_trigger() {
    if (play.clear_flag) return;
    if (phase == PHASE_DEMO) return;  // a demo has no dialogue phase to go to
    if (play.stage < 0 || play.stage > 3) return;
    for (const talk_point_t& p : points[play.stage]) {
        if (p.stage_cnt == play.stage_cnt && play.talk_flag == 0) {
            play.talk_flag = p.flag;
            talk_start(p.n);
            return;
        }
    }
}

void talk_start(int n) {
    char file[64];
    std::snprintf(file, sizeof file, "./data/csv/text_%d%d%d.csv", play.stage + 1, n, pl.kind);
    talk_load(file);
    boss_clear_field();
    phase += PHASE_TALK_STEP;
}

void talk_update() {
    advance();
    story_t* l = line_mut(play.talk_n);
    if (l == nullptr || l->text[0] == '\0') {
        end_of_script();
        return;
    }
    events(*l);
    if (play.talk_cnt == 0) portraits(*l);
    if (!is_control(*l)) {
        bustup_update();
        if (play.talk_cnt == 0) build_page();
        if (play.talk_n > 0 && play.talk_cnt == 1) se_flag[SE_PSHOT] = 1;
        play.talk_frame += 1;
        if (play.talk_cnt < TALK_PAGE_FULL) play.talk_cnt += 1;
        return;
    }
    // A control line brings the player's own portrait back on the left.
    if (play.talk_cnt == 0) {
        bustup[0].state = 3;
        bustup[0].character = pl.kind;
        bustup[0].face = 0;
    }
    bustup_update();
    if (play.talk_cnt >= TALK_SWAP_FRAMES) {
        play.talk_n += 1;
        play.talk_frame = 0;
        play.talk_cnt = 0;
    } else {
        play.talk_frame += 1;
        play.talk_cnt += 1;
    }
}

int talk_line_shown() { return line(play.talk_n).text[0] != '\0' ? 1 : 0; }

void talk_stage_clear() {
    std::memset(story, 0, sizeof story);
    std::memset(bustup, 0, sizeof bustup);
}
