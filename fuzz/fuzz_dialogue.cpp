// Fuzz target: the dialogue script reader on arbitrary bytes, then the scene run to its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/game.h"
#include "core/play.h"
#include "field/hud.h"
#include "field/player.h"
#include "fuzz_common.h"
#include "story/talk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    fuzz_write("text.csv", data, size);
    std::memset(&play, 0, sizeof play);
    std::memset(mes, 0, sizeof mes);
    talk_stage_clear();
    pl.kind = 0;
    play.talk_flag = 99;
    phase = PHASE_GAME_TALK;
    talk_load("text.csv");
    // With skip held a page takes two frames and a control line twenty: every scene ends.
    for (int f = 0; f < STORY_MAX * (TALK_SWAP_FRAMES + 1) + 64 && phase == PHASE_GAME_TALK; f++) {
        play.button[8] += 1;
        play.button[4] = f % 3 == 0;
        talk_update();
        graph_talk();
        graph_bustup();
    }
    if (phase == PHASE_GAME_TALK) std::abort();
    return 0;
}
