// Starting a game straight from the command line, set up exactly as the menus would.
#include <cstring>

#include "core/game.h"
#include "field/field.h"
#include "field/play.h"
#include "field/player.h"

void field_quick_start(int chara, int difficult, int stage, int power, int practice_from) {
    game.state = GAME_LIVE;
    std::memset(&pl, 0, sizeof pl);
    std::memset(&play, 0, sizeof play);
    pl.kind = chara;
    game.chara_sel = chara;
    if (difficult == 4) {
        game.mode = 1;
        play.difficult = 4;
    } else {
        game.mode = practice_from >= 0 ? 2 : 0;
        play.difficult = difficult;
        game.difficult_sel = difficult;
    }
    play.stage = difficult == 4 ? 3 : stage;
    play.power = power;
    if (practice_from >= 0) {
        play.stage_cnt = practice_from;
        // The practice entry a retry returns to: the stage, or its boss when started later.
        if (stage >= 0 && stage <= 2) game.practice_sel = stage * 2 + (practice_from > 0 ? 1 : 0);
    }
    phase = PHASE_NEW_GAME;
}
