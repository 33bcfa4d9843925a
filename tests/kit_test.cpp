// The kit: random vectors, handle safety, image cutting, pixels on the offscreen back end,
// files, sound state, scripted input and fonts.
#include "platform/kit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Starts the kit on a headless back end for one test and ends it afterwards.
struct kit_session {
    explicit kit_session(int backend) {
        kit_select_backend(backend);
        ok = DxLib_Init() == 0;
    }
    ~kit_session() {
        DxLib_End();
        kit_select_backend(KIT_BACKEND_WINDOW);
    }
    bool ok;
};

TEST(KitRandom, SeededVectorAndDefaultSeed) {
    SRand(4357);
    const int want[5] = {683, 377, 742, 704, 587};
    for (int w : want) EXPECT_EQ(GetRand(1023), w);
    // GetRand(n) spans 0..n inclusive: the top of the 32-bit range maps to n.
    SRand(4357);
    EXPECT_EQ(GetRand(0xFFFF), static_cast<int>((2867219139ull * 0x10000ull) >> 32));
}

TEST(KitHandles, InvalidHandlesAreNoOps) {
    kit_session s(KIT_BACKEND_NULL);
    ASSERT_TRUE(s.ok);
    for (int h : {0, -1, 99999}) {
        int w = 7, hh = 7;
        EXPECT_EQ(GetGraphSize(h, &w, &hh), -1);
        EXPECT_EQ(w, 7);
        EXPECT_EQ(DrawGraph(0, 0, h, TRUE), -1);
        EXPECT_EQ(DrawRotaGraphF(0, 0, 1.0, 0.0, h, TRUE), -1);
        EXPECT_EQ(DeleteGraph(h), -1);
        EXPECT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), -1);
        EXPECT_EQ(CheckSoundMem(h), -1);
        EXPECT_EQ(SetVolumeSoundMem(5000, h), -1);
        EXPECT_EQ(DrawStringToHandle(0, 0, "x", 0, h), -1);
        EXPECT_EQ(FileRead_getc(h), -1);
    }
    EXPECT_EQ(LoadGraph("no/such/file.png"), -1);
    EXPECT_EQ(LoadSoundMem("no/such/file.wav"), -1);
}

}  // namespace
