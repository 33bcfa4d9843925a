// The screen transition's progress: at the darkest point it performs its target action.
#include "app/fade.h"

#include "assets/sound.h"
#include "core/fade.h"
#include "core/game.h"
#include "core/pause_menu.h"
#include "core/play.h"
#include "records/save_state.h"

namespace {
// Clears the pause menu and the game's pause together, so no menu over the play field carries into
// the menus or title that the transition leads to.
void close_play_menus() {
    pause_menu.kind = PAUSE_NONE;
    pause_menu.fade = 0;
    game.pause = PAUSE_NONE;
}

// Each target sets the phase and resets what that phase expects to start from zero. The ending
// targets leave the pause state as it is, and FADE_TO_POST_GAME leaves game.state unchanged.
void fade_action() {
    switch (fade.target) {
        case FADE_TO_TITLE:
            bgm_state = 0;
            game.state = GAME_MENUS;
            close_play_menus();
            phase = PHASE_TITLE;
            play.ending_cnt = 0;
            break;
        case FADE_TO_REPLAY_LIST:
            game.state = GAME_MENUS;
            bgm_state = 0;
            close_play_menus();
            fade_to_replay_list();
            phase = PHASE_REPLAY_LIST;
            break;
        case FADE_TO_SPELL_LIST:
            game.state = GAME_MENUS;
            bgm_state = 0;
            close_play_menus();
            phase = PHASE_SPELL_LIST;
            break;
        case FADE_DEMO_END:
            game.state = GAME_MENUS;
            close_play_menus();
            phase = PHASE_TITLE;
            break;
        case FADE_TO_ENDING:
            game.state = GAME_ENDING;
            bgm_state = 0;
            play.clear_flag = 0;
            phase = PHASE_ENDING;
            play.ending_cnt = 0;
            break;
        // Unlike FADE_TO_ENDING, this keeps play.clear_flag and instead zeroes play.frame and
        // play.difficult.
        case FADE_TO_ENDING_SHORTCUT:
            game.state = GAME_ENDING;
            bgm_state = 0;
            play.frame = 0;
            play.difficult = 0;
            phase = PHASE_ENDING;
            play.ending_cnt = 0;
            break;
        case FADE_TO_POST_GAME:
            fade_to_post_game();
            phase = PHASE_POST_GAME;
            play.ending_cnt = 0;
            break;
        default: break;  // a purely visual transition
    }
}
}  // namespace

void fade_update() {
    if (!fade.flag) return;
    // The action runs on an update that finds cnt equal to out, before cnt advances, so it happens
    // at the darkest point rather than one frame after it.
    if (fade.cnt == fade.out) fade_action();
    // With out 30, hold 10 and in 30, the update that finds cnt at 71 ends the transition and
    // resets the counter without advancing it.
    if (fade.cnt > fade.out + fade.hold + fade.in) {
        fade.flag = 0;
        fade.cnt = 0;
        return;
    }
    // Paused during the run-out to the ending: the transition waits.
    if (pause_menu.kind == PAUSE_MENU && fade.target == FADE_TO_ENDING) return;
    fade.cnt++;
}
