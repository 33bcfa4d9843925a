// A real main loop on the null back end in a fresh folder (with its own data folder of links,
// so demo files can be put there), and a scripted player that weaves, shoots and bombs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/links.h"
#include "app/loop.h"
#include "app/startup.h"
#include "core/config.h"
#include "core/fade.h"
#include "core/game.h"
#include "core/pause_menu.h"
#include "core/save.h"
#include "field/play.h"
#include "field/player.h"
#include "input/input.h"
#include "menu/menu.h"
#include "platform/kit.h"
#include "records/replay.h"

class ReplayLoopTest : public ::testing::Test {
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
    void SetUp() override {
        namespace fs = std::filesystem;
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("tidegate_replay_run_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        for (const auto& e : fs::directory_iterator(fs::path(TIDEGATE_GAME_DIR) / "data"))
            fs::create_symlink(e.path(), dir_ / "data" / e.path().filename());
        fs::create_directory_symlink(fs::path(TIDEGATE_GAME_DIR) / "data_s", dir_ / "data_s");
        fs::current_path(dir_);
        kit_select_backend(KIT_BACKEND_NULL);
        kit_set_virtual_clock(1);
        kit_script_clear();
        std::memset(key_cnt, 0, sizeof key_cnt);
        std::memset(pad_cnt, 0, sizeof pad_cnt);
        std::memset(&fade, 0, sizeof fade);
        std::memset(&play, 0, sizeof play);
        std::memset(&pl, 0, sizeof pl);
        std::memset(&pause_menu, 0, sizeof pause_menu);
        std::memset(&save, 0, sizeof save);
        game.pause = 0;
        game.state = 0;
        game.idle = 0;
        game.demo_n = 0;
        menu_dir = menu_dir_cnt = menu_decide = menu_decide_cnt = 0;
        menu_prev = menu_anim_cnt = menu_result = 0;
        menu_lock = 0;
        loop_before_frame = nullptr;
        links_install();
        startup();
        ASSERT_EQ(DxLib_Init(), 0);
        SetDrawScreen(DX_SCREEN_BACK);
        phase = PHASE_LOADING;
        wait(40);
        ASSERT_EQ(phase, PHASE_TITLE);
    }
    void TearDown() override {
        loop_before_frame = nullptr;
        kit_script_clear();
        DxLib_End();
        kit_select_backend(KIT_BACKEND_WINDOW);
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    void wait(int frames) {
        for (int i = 0; i < frames; i++) ASSERT_TRUE(loop_iteration());
    }
    void tap(int key, int settle = 2) {
        kit_script_key(key, 1);
        wait(1);
        kit_script_key(key, 0);
        wait(settle);
    }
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
    std::filesystem::path old_, dir_;
};
