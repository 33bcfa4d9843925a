// Program entry, the main loop and the phase machine.
#include "app/loop.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "app/cli.h"
#include "app/fade.h"
#include "app/links.h"
#include "app/pacing.h"
#include "app/places.h"
#include "app/replay_cli.h"
#include "app/snapshot.h"
#include "app/startup.h"
#include "app/summary.h"
#include "app/video_cli.h"
#include "assets/assets.h"
#include "assets/sound.h"
#include "bot/bot.h"
#include "core/config.h"
#include "core/fade.h"
#include "core/game.h"
#include "field/camera.h"
#include "field/field.h"
#include "field/play.h"
#include "input/input.h"
#include "menu/menu.h"
#include "platform/kit.h"
#include "platform/kit_video.h"
#include "records/post_game.h"
#include "records/ranking.h"
#include "records/replay.h"
#include "records/replay_save.h"
#include "records/score_file.h"
#include "records/spell_record.h"
#include "story/ending.h"
#include "story/pause_menus.h"
#include "story/spell_fight.h"

namespace {
cli_t cli;
long long iteration;
bool flipped;

void unknown_phase() { printfDx("不明なphase\n"); }

// The paused branch of the play phases: the menus over the frozen field and the flows that
// run at the end of a game.
void paused_frame() {
    pause_update();
    result_update();
    rep_save_menu();
}

// A live game, a replay or the title demo; during a dialogue the dialogue runs in place of the
// field's own schedule.
void play_frame(bool recorded, bool talk) {
    if (recorded)
        input_replay();
    else
        input_live();
    // Nothing is recorded past the replay's last frame: it ends there.
    if (recorded && game.state == GAME_REPLAY && game.pause == PAUSE_NONE && rep_past_end())
        rep_run_out();
    if (game.pause == PAUSE_NONE) {
        if (talk)
            talk_update_frame();
        else
            play_update();
    }
    play_tail_draw();
    const bool demo = phase == PHASE_DEMO;
    if (game.pause != PAUSE_NONE) {
        paused_frame();
    } else {
        play_tail_advance(talk ? 0 : 1);
        if (spell_practice_live()) spell_fight_step();
        if (!demo && game.pause == 0) pause_check();
    }
    // A demo also ends when its game does (an end menu there has nothing to choose).
    if (demo) demo_update();
}

// Phases 39 and 59: a playback begins at play.stage.
void playback_start(int next) {
    rep_ini(play.stage);
    stage_start();
    if (next == PHASE_DEMO) bgm_state = 2;  // the title music keeps playing
    phase = next;
}

}  // namespace

bool frame_skipped() {
    if (phase == PHASE_ENDING) return game.button[8] % 8 != 0;
    if (game.state != GAME_MENUS && game.state != GAME_LIVE && game.state != GAME_ENDING &&
        game.pause <= PAUSE_NONE)
        return game.button[8] % 4 != 0;
    return false;
}

namespace {
void save_window_position() {
    // Without a window the player can move there is no position worth keeping.
    if (!kit_window_is_real()) return;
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

bool shot_failed;

void take_requested_shots() {
    for (const shot_request_t& s : cli.shots) {
        if (s.frame != iteration) continue;
        if (SaveDrawScreen(0, 0, 640, 480, s.file.c_str(), DX_IMAGESAVETYPE_BMP, 80, TRUE, -1) !=
            0) {
            std::fprintf(stderr, "tidegate: --shot %lld: cannot write %s\n", s.frame,
                         s.file.c_str());
            shot_failed = true;
        }
    }
}

// The kit refuses a window larger than the display system allows: the run goes on at the
// default size rather than ending.
// The run's own game, fight or replay is over: an end menu waits for a choice, or the ending and
// the screens after it have begun. A headless run without a frame limit ends here (nobody is
// there to choose).
bool own_play_over() {
    if (phase == PHASE_ENDING || phase == PHASE_POST_GAME) return true;
    return game.pause == PAUSE_GAME_OVER || game.pause == PAUSE_PLAY_END ||
           game.pause == PAUSE_SPELL_RESULT;
}

bool kit_start() {
    if (DxLib_Init() == 0) return true;
    if (kit_backend() != KIT_BACKEND_WINDOW || config.window_width <= 0 ||
        config.window_width == 640)
        return false;
    std::fprintf(stderr, "tidegate: no window %d pixels wide could be opened; using 640\n",
                 config.window_width);
    SetWindowSizeExtendRate(1.0, -1);
    return DxLib_Init() == 0;
}
}  // namespace

void run_phase() {
    switch (phase) {
        case PHASE_LOADING:
            sound_heard = kit_sound_device() != 0;
            asset_load();
            if (asset_images_total > 0 && asset_images_missing == asset_images_total) {
                // Not one picture: there is nothing to show, so the run ends (see program_main).
                game.quit = 1;
                break;
            }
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
        case PHASE_SPELL_DIFFICULTY:
        case PHASE_SPELL_LIST:
        case PHASE_MUSIC_ROOM:
        case PHASE_REPLAY_LIST:
        case PHASE_REPLAY_STAGE:
        case PHASE_PLAY_DATA:
        case PHASE_OPTIONS:
        case PHASE_KEYCONF:
            input_live();
            menu_update();
            graph_menu();
            break;
        case PHASE_NEW_GAME:
            new_game();
            stage_start();
            if (spell_practice_live()) spell_fight_begin();
            phase = PHASE_GAME;
            break;
        case PHASE_GAME:
            play_frame(false, false);
            break;
        case PHASE_GAME_TALK:
            play_frame(false, true);
            break;
        case PHASE_DEMO_START:
            playback_start(PHASE_DEMO);
            break;
        case PHASE_DEMO:
        case PHASE_REPLAY:
            play_frame(true, false);
            break;
        case PHASE_REPLAY_START:
            playback_start(PHASE_REPLAY);
            break;
        case PHASE_REPLAY_TALK:
            play_frame(true, true);
            break;
        case PHASE_ENDING:
            input_live();
            ending_update();
            graph_ending();
            break;
        case PHASE_POST_GAME:
            post_game_frame();
            break;
        default: unknown_phase(); break;
    }
}

bool loop_iteration() {
    if (ProcessMessage() != 0 || ClearDrawScreen() != 0) return false;
    input_keyboard();
    input_pad();
    input_merge();
    if (cli.bot) bot_press();
    std::memset(se_flag, 0, sizeof se_flag);
    if (game.quit == 1) return false;
    run_phase();
    score_flush_pending();
    fade_update();
    graph_fade();
    save_window_position();
    sound_update();
    camera_capture();
    snapshot();
    take_requested_shots();
    game.count++;
    flipped = !frame_skipped();
    if (flipped) {
        fps_wait();
        ScreenFlip();
    }
    iteration++;
    return true;
}

void (*loop_before_frame)(long long iteration);

bool loop_flipped() { return flipped; }

namespace {
// The run between program_begin and program_finish.
bool run_started;
int run_status;
}  // namespace

int program_begin(int argc, char** argv) {
    cli = cli_t{};
    record_cli_reset();
    bot_reset();
    const int parsed = cli_parse(argc, argv, cli);
    if (parsed != 0) return parsed == 1 ? 0 : 2;
    // An installed game works in the player's own folder; names given on the command line
    // still mean files where it was started.
    char start_dir[4096];
    const bool start_dir_known = getcwd(start_dir, sizeof start_dir) != nullptr;
    places_t places;
    if (!places_enter(places)) return 1;
    if (places.installed && start_dir_known) cli_paths_from(cli, start_dir);
    if (!cli_targets_ok(cli, stderr)) return 1;
    if (cli.video && !video_target_ok(cli, stderr)) return 1;
    const bool verify = !cli.verify.empty();
    // A video is made headless, its sound mixed by the kit rather than played.
    kit_set_offline_sound(cli.video);
    if (cli.headless || verify || cli.video) {
        // A check draws nothing and runs as fast as the machine allows.
        kit_select_backend(cli.no_draw || verify ? KIT_BACKEND_NULL : KIT_BACKEND_OFFSCREEN);
        kit_set_virtual_clock(1);
    }
    // Checks and headless runs keep the score record in memory: runs with the same options
    // play the same game.
    score_keep_in_memory(cli.headless || verify || cli.video);
    spell_record_keep_in_memory(cli.headless || verify || cli.video);
    links_install();
    if (!data_folder_present()) {
        char here[4096];
        if (getcwd(here, sizeof here) == nullptr) std::snprintf(here, sizeof here, ".");
        std::fprintf(stderr,
                     "tidegate: the game's data folder is missing: expected %s/data (or "
                     "%s/data.arc); start the game from the folder that holds it\n",
                     here, here);
        return 1;
    }
    startup();
    if (!kit_start()) return -1;
    if (SetDrawScreen(DX_SCREEN_BACK) != 0) return -1;
    phase = PHASE_LOADING;
    iteration = 0;
    shot_failed = false;
    run_started = false;
    run_status = 0;
    return program_running;
}

bool program_step() {
    if (cli.frames >= 0 && iteration >= cli.frames) return false;
    // The quick start and the command-line replays take over once the assets are loaded,
    // as the menus would.
    if (!run_started && phase == PHASE_TITLE) {
        if (cli.start) {
            const int power = cli.start_power >= 0      ? cli.start_power
                              : cli.start_difficult == 4 ? 100
                                                         : 0;
            field_quick_start(cli.start_chara, cli.start_difficult, cli.start_stage, power,
                              cli.practice_from);
        } else if (cli.spell) {
            game.chara_sel = cli.spell_chara;
            game.spell_difficult_sel = cli.spell_difficult;
            game.spell_sel = cli.spell_card;
            spell_fight_prepare();
        } else if (!cli.verify.empty()) {
            run_status = verify_replay(cli.verify.c_str(), stdout);
            return false;
        } else if (cli.video) {
            run_status = video_render(cli, cli.frames < 0 ? -1 : cli.frames - iteration);
            run_started = true;
            return false;
        } else if (!cli.replay.empty()) {
            run_status = replay_cli_watch(cli.replay.c_str(), cli.replay_stage);
            if (run_status != 0) return false;
        }
        run_started = true;
    }
    if (loop_before_frame) loop_before_frame(iteration);
    if (!loop_iteration()) return false;
    if (!cli.record.empty()) record_cli_frame(cli.record.c_str());
    // Nobody is there to choose at the screen where a headless run's own play ends.
    const bool own_play = cli.start || cli.spell || !cli.replay.empty();
    if (cli.headless && cli.frames < 0 && own_play && run_started && own_play_over()) return false;
    return true;
}

long long program_iteration() { return iteration; }

int program_finish() {
    int status = run_status;
    if (cli.video && !run_started && status == 0) {
        std::fprintf(stderr,
                     "tidegate: --video: the run ended before the replay began; %s not written\n",
                     cli.video_out.c_str());
        status = 1;
    }
    if (!cli.record.empty() && status == 0) status = record_cli_finish(cli.record.c_str());
    score_game_cut_short();
    score_flush();
    if (status == 0 && shot_failed) status = 1;
    if (status == 0 && asset_images_total > 0 && asset_images_missing == asset_images_total) {
        std::fprintf(stderr, "tidegate: no image under ./data/img could be loaded\n");
        status = 1;
    }
    if (cli.summary) print_summary(stdout);
    DxLib_End();
    return status;
}

int program_main(int argc, char** argv) {
    const int begun = program_begin(argc, argv);
    if (begun != program_running) return begun;
    while (program_step()) {
    }
    return program_finish();
}
