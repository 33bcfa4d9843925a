// The real main loop in a fresh folder (game_run_fixture.h), with a scripted player that
// weaves, shoots and bombs.
#pragma once

#include "core/config.h"
#include "game_run_fixture.h"
#include "platform/kit.h"
#include "records/replay.h"

class ReplayLoopTest : public GameRunTest {
  public:
    // The scripted player of frame i: shot held, sweeping left and right, focusing now and
    // then, a bomb every so often.
    static void script_player(long long i) {
        kit_script_key(KEY_INPUT_Z, 1);
        kit_script_key(KEY_INPUT_LEFT, (i / 50) % 2 == 0);
        kit_script_key(KEY_INPUT_RIGHT, (i / 50) % 2 == 1);
        kit_script_key(KEY_INPUT_LSHIFT, (i / 170) % 3 == 0);
        kit_script_key(KEY_INPUT_X, i % 400 == 399);
    }

  protected:
    ReplayLoopTest() : GameRunTest(2) {}
    // Plays n frames of the scripted player, calling extra before each one when given.
    void play_scripted(int n, void (*extra)() = nullptr) {
        for (int i = 0; i < n; i++) {
            script_player(script_frame_++);
            if (extra) extra();
            ASSERT_TRUE(loop_iteration());
        }
        release_keys();
    }
    static void release_keys() {
        for (int k : {KEY_INPUT_Z, KEY_INPUT_X, KEY_INPUT_LEFT, KEY_INPUT_RIGHT, KEY_INPUT_LSHIFT})
            kit_script_key(k, 0);
    }
    long long script_frame_ = 0;
};
