// Bitmap-font text and the font fallback.
#include "assets/assets.h"

#include <gtest/gtest.h>

#include <string>

#include "boss/catalogue.h"
#include "core/game.h"
#include "platform/kit.h"

namespace {
TEST(DrawText, StopsOutsideTheGlyphRangeAndAfter128Characters) {
    struct {
        std::string s;
        int drawn;
    } cases[] = {
        {"", 0},
        {"Score 100", 9},
        {std::string("AB\x82" "CD"), 2},    // 130 is past the last glyph (129): stops there
        {std::string("AB\x81" "CD"), 5},
        {std::string("AB\x7f\x80\x81"), 5}, // delete, end and space mark are glyphs
        {std::string("AB\x1f" "CD"), 2},    // control characters stop it
        {std::string(200, 'x'), 128},
    };
    for (const auto& c : cases) EXPECT_EQ(draw_text_length(c.s.c_str()), c.drawn) << c.s;
}

TEST(Fonts, MissingDisplayFaceFallsBackToTheGothicFaces) {
    kit_select_backend(KIT_BACKEND_OFFSCREEN);
    ASSERT_EQ(DxLib_Init(), 0);
    assets_load_fonts();
    // This machine has no display face of that name, so both slots take the fallbacks.
    const std::string f0 = kit_font_face(game.font[0]);
    const std::string f1 = kit_font_face(game.font[1]);
    EXPECT_NE(f0.find("IPAPGothic"), std::string::npos) << f0;
    EXPECT_NE(f1.find("IPAGothic"), std::string::npos) << f1;
    // Font 0 has its glyphs drawn a pixel closer: undoing that widens 8 glyphs by 7 gaps.
    const char* s = "ABCDEFGH";
    const int w0 = GetDrawFormatStringWidthToHandle(game.font[0], "%s", s);
    const int w1 = GetDrawFormatStringWidthToHandle(game.font[1], "%s", s);
    EXPECT_GT(w0, 0);
    EXPECT_GT(w1, 0);
    SetFontSpaceToHandle(0, game.font[0]);
    EXPECT_EQ(GetDrawFormatStringWidthToHandle(game.font[0], "%s", s), w0 + 7);
    DxLib_End();
}

// Every card's name on every difficulty, in the banner's font at full size, ends at x 405 and
// starts inside the banner picture (x 160 on), far from the field's left edge (x 32). (A name
// wider than the dark strip, 30 characters, is narrowed onto it when drawn, by 3%.)
TEST(Fonts, EveryCardNameFitsTheSpellBanner) {
    constexpr int name_right = 405, banner_left = 160;
    kit_select_backend(KIT_BACKEND_OFFSCREEN);
    ASSERT_EQ(DxLib_Init(), 0);
    assets_load_fonts();
    for (int d = 0; d <= 4; d++) {
        for (int i = 0; i < spell_card_count(d); i++) {
            char name[64] = "";
            spell_name(d, spell_card_at(d, i)->card->id, name);
            const int w = GetDrawFormatStringWidthToHandle(game.font[1], "%s", name);
            EXPECT_GT(w, 0) << d << " " << i;
            EXPECT_GE(name_right - w, banner_left)
                << "difficulty " << d << " card " << i << ": " << name << " is " << w << " wide";
        }
    }
    DxLib_End();
}
}  // namespace
