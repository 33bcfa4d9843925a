// The generated portraits, checked where a wrong file breaks a scene silently: the game draws
// nothing for a missing portrait or plate, and the dialogue layout centres a 208x256 picture
// so that the right-hand portrait ends at the field's edge.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "kit_dir_fixture.h"
#include "platform/kit.h"

namespace {

std::string art(const std::string& rel) {
    return std::string(TIDEGATE_GAME_DIR) + "/data/img/" + rel;
}

struct PortraitArt : KitDirTest {
    void SetUp() override {
        KitDirTest::SetUp();
        start_kit(KIT_BACKEND_OFFSCREEN);
    }
};

// Every face of the portrait table, by file stem and the letters the table loads.
struct Row {
    const char* stem;
    const char* faces;
};
const Row kRows[] = {{"face00", "abcd"}, {"face01", "abcdef"}, {"face02", "abcdef"},
                     {"face10", "abde"}, {"face11", "af"},     {"face12", "abcfg"},
                     {"face14", "abef"}, {"face15", "abcdg"},  {"face20", "abc"}};

TEST_F(PortraitArt, EveryTableFaceIsAPortraitOfTheDialogueSize) {
    for (const Row& r : kRows) {
        for (const char* p = r.faces; *p; ++p) {
            const std::string f = std::string("face/") + r.stem + *p + ".png";
            const int h = LoadGraph(art(f).c_str());
            ASSERT_GT(h, 0) << f;
            int w = 0, hh = 0;
            GetGraphSize(h, &w, &hh);
            EXPECT_EQ(w, 208) << f;
            EXPECT_EQ(hh, 256) << f;
        }
    }
}

TEST_F(PortraitArt, NamePlatesAndSelectArtExist) {
    for (const char* f :
         {"face/name10.png", "face/name11.png", "face/name12.png", "face/name14.png",
          "face/name15.png", "other/psel00a.png", "other/psel01a.png", "other/psel02a.png",
          "other/psel00b.png", "other/psel01b.png", "other/psel02b.png"}) {
        EXPECT_GT(LoadGraph(art(f).c_str()), 0) << f;
    }
}

}  // namespace
