// A fresh temporary directory to work in for one test, and the kit started on a chosen back
// end; both are undone afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bmp_reader.h"
#include "platform/kit.h"

class KitDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(getcwd(old_cwd, sizeof old_cwd), nullptr);
        ASSERT_NE(mkdtemp(dir), nullptr);
        ASSERT_EQ(chdir(dir), 0);
    }
    void TearDown() override {
        DxLib_End();
        kit_select_backend(KIT_BACKEND_WINDOW);
        kit_set_virtual_clock(0);
        kit_script_clear();
        ASSERT_EQ(chdir(old_cwd), 0);
        ASSERT_EQ(std::system((std::string("rm -rf ") + dir).c_str()), 0);
    }
    void start_kit(int backend) {
        kit_select_backend(backend);
        ASSERT_EQ(DxLib_Init(), 0);
    }
    // The whole screen as it would be shown now.
    bmp_t screen() {
        bmp_t b;
        EXPECT_EQ(SaveDrawScreen(0, 0, 640, 480, "shot.bmp"), 0);
        EXPECT_TRUE(read_bmp("shot.bmp", &b));
        return b;
    }

    char old_cwd[1024];
    char dir[64] = "/tmp/tidegate_test_XXXXXX";
};
