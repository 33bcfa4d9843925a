// The real main loop on the null back end (or offscreen, when TIDEGATE_SCENARIO_SHOTS names a
// folder for pictures), run in a fresh folder whose data/ is a folder of links to the built
// game's files (so a test may add files such as demo replays), brought to the title screen.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/links.h"
#include "app/loop.h"
#include "app/startup.h"
#include "core/fade.h"
#include "core/game.h"
#include "core/pause_menu.h"
#include "core/save.h"
#include "field/play.h"
#include "field/player.h"
#include "input/input.h"
#include "menu/menu.h"
#include "platform/kit.h"

class GameRunTest : public ::testing::Test {
  protected:
    // Frames let pass after a tap unless the test says otherwise.
    explicit GameRunTest(int settle = 30) : settle_(settle) {}

    void SetUp() override {
        namespace fs = std::filesystem;
        old_ = fs::current_path();
        const char* suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        dir_ = fs::temp_directory_path() /
               ("tidegate_" + std::string(suite) + "_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        // The game's data beside a fresh config: nothing of the build folder is written.
        for (const auto& e : fs::directory_iterator(fs::path(TIDEGATE_GAME_DIR) / "data"))
            fs::create_symlink(e.path(), dir_ / "data" / e.path().filename());
        fs::create_directory_symlink(fs::path(TIDEGATE_GAME_DIR) / "data_s", dir_ / "data_s");
        fs::current_path(dir_);
        const char* shots = std::getenv("TIDEGATE_SCENARIO_SHOTS");
        shot_dir_ = shots ? shots : "";
        kit_select_backend(shot_dir_.empty() ? KIT_BACKEND_NULL : KIT_BACKEND_OFFSCREEN);
        kit_set_virtual_clock(1);
        kit_script_clear();
        std::memset(key_cnt, 0, sizeof key_cnt);
        std::memset(pad_cnt, 0, sizeof pad_cnt);
        std::memset(&fade, 0, sizeof fade);
        std::memset(&play, 0, sizeof play);
        std::memset(&pl, 0, sizeof pl);
        std::memset(&pause_menu, 0, sizeof pause_menu);
        std::memset(&save, 0, sizeof save);
        game.pause = PAUSE_NONE;
        game.state = GAME_MENUS;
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
        wait(40);  // assets, then the title brightens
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
    // Taps a key (one frame down, one up), then lets any screen change finish.
    void tap(int key, int settle = -1) {
        kit_script_key(key, 1);
        wait(1);
        kit_script_key(key, 0);
        wait(settle < 0 ? settle_ : settle);
    }
    // Saves the back buffer as NAME.bmp when pictures were asked for.
    void shot(const char* name) {
        if (shot_dir_.empty()) return;
        const std::string path = shot_dir_ + "/" + name + ".bmp";
        SaveDrawScreen(0, 0, 640, 480, path.c_str(), DX_IMAGESAVETYPE_BMP, 80, TRUE, -1);
    }

    int settle_;
    std::filesystem::path old_, dir_;
    std::string shot_dir_;
};
