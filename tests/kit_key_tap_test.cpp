// A key pressed and released between two polls still reads as held for one poll.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/kit.h"

TEST(KitKeyTap, ATapShorterThanAFrameIsSeenOnce) {
    kit_select_backend(KIT_BACKEND_WINDOW);  // the tests' video driver is SDL's offscreen one
    ASSERT_EQ(DxLib_Init(), 0);
    char keys[256];
    GetHitKeyStateAll(keys);  // drop anything pending
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = SDL_SCANCODE_P;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    ProcessMessage();
    GetHitKeyStateAll(keys);
    EXPECT_EQ(keys[KEY_INPUT_P], 1);  // the tap
    ProcessMessage();
    GetHitKeyStateAll(keys);
    EXPECT_EQ(keys[KEY_INPUT_P], 0);  // and only once
    DxLib_End();
}
