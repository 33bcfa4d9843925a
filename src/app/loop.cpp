// Program entry, the main loop and the phase machine.
#include "app/loop.h"

#include <cstdio>
#include <cstring>

#include "app/cli.h"
#include "app/fade.h"
#include "app/links.h"
#include "app/pacing.h"
#include "app/snapshot.h"
#include "app/startup.h"
#include "app/summary.h"
#include "assets/assets.h"
#include "assets/sound.h"
#include "core/config.h"
#include "core/fade.h"
#include "core/game.h"
#include "field/camera.h"
#include "field/field.h"
#include "field/play.h"
#include "input/input.h"
#include "menu/menu.h"
#include "platform/kit.h"

namespace {
cli_t cli;
long long iteration;

void unknown_phase() { printfDx("不明なphase\n"); }

// A live game; during a dialogue the dialogue runs in place of the field's own schedule.
void live_game(bool talk) {
    input_live();
    if (game.pause == 0) {
        if (talk)
            talk_update_frame();
        else
            play_update();
    }
    play_tail_draw();
    if (game.pause == 0) play_tail_advance(talk ? 0 : 1);
}

}  // namespace

bool frame_skipped() {
    if (phase == PHASE_ENDING) return game.button[8] % 8 != 0;
    if (game.state != 0 && game.state != 1 && game.state != 4 && game.pause <= 0)
        return game.button[8] % 4 != 0;
    return false;
}

namespace {
void save_window_position() {
    int x = 0, y = 0;
    if (GetWindowPosition(&x, &y) == -1) {
        printfDx("ウィンドウ移動エラー\n");
        return;
    }
    bool moved = false;
    if (x != config.window_x) {
        config.window_x = x;
        moved = true;
    } else if (y != config.window_y) {
        config.window_y = y;
        moved = true;
    }
    if (moved) config_write();
}

void take_requested_shots() {
    for (const shot_request_t& s : cli.shots)
        if (s.frame == iteration)
            SaveDrawScreen(0, 0, 640, 480, s.file.c_str(), DX_IMAGESAVETYPE_BMP, 80, TRUE, -1);
}
}  // namespace

void run_phase() {
    switch (phase) {
        case PHASE_LOADING:
            asset_load();
            leave_to(PHASE_TITLE);
            break;
        case PHASE_TITLE:
        case PHASE_DIFFICULTY:
        case PHASE_CHARA_UNUSED:
        case PHASE_EXTRA:
        case PHASE_EXTRA_CHARA:
        case PHASE_PRACTICE_DIFFICULTY:
        case PHASE_CHARA:
        case PHASE_PRACTICE:
        case PHASE_OPTIONS:
        case PHASE_KEYCONF:
            input_live();
            menu_update();
            graph_menu();
            break;
        case PHASE_NEW_GAME:
            new_game();
            stage_start();
            phase = PHASE_GAME;
            break;
        case PHASE_GAME:
            live_game(false);
            break;
        case PHASE_GAME_TALK:
            live_game(true);
            break;
        default: unknown_phase(); break;
    }
}

bool loop_iteration() {
    if (ProcessMessage() != 0 || ClearDrawScreen() != 0) return false;
    input_keyboard();
    input_pad();
    input_merge();
    std::memset(se_flag, 0, sizeof se_flag);
    if (game.quit == 1) return false;
    run_phase();
    fade_update();
    graph_fade();
    save_window_position();
    sound_update();
    camera_capture();
    snapshot();
    take_requested_shots();
    game.count++;
    if (!frame_skipped()) {
        fps_wait();
        ScreenFlip();
    }
    iteration++;
    return true;
}

int program_main(int argc, char** argv) {
    const int parsed = cli_parse(argc, argv, cli);
    if (parsed != 0) return parsed == 1 ? 0 : 2;
    if (cli.headless) {
        kit_select_backend(cli.no_draw ? KIT_BACKEND_NULL : KIT_BACKEND_OFFSCREEN);
        kit_set_virtual_clock(1);
    }
    links_install();
    startup();
    if (DxLib_Init() == -1) return -1;
    if (SetDrawScreen(DX_SCREEN_BACK) != 0) return -1;
    phase = PHASE_LOADING;
    iteration = 0;
    bool started = false;
    while (cli.frames < 0 || iteration < cli.frames) {
        // The quick start takes over once the assets are loaded, as the menus would.
        if (cli.start && !started && phase == PHASE_TITLE) {
            const int power = cli.start_power >= 0 ? cli.start_power
                              : cli.start_difficult == 4 ? 100
                                                         : 0;
            field_quick_start(cli.start_chara, cli.start_difficult, cli.start_stage, power,
                              cli.practice_from);
            started = true;
        }
        if (!loop_iteration()) break;
    }
    if (cli.summary) print_summary(stdout);
    DxLib_End();
    return 0;
}
