// Damaged sound and image files given to the kit's loaders: refused or loaded, never read past.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit_dir_fixture.h"
#include "platform/kit.h"

namespace {

using bytes = std::vector<unsigned char>;

void put(const char* path, const bytes& b) {
    FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

bytes le32(unsigned v) { return {bytes::value_type(v), bytes::value_type(v >> 8), bytes::value_type(v >> 16), bytes::value_type(v >> 24)}; }

bytes cat(std::initializer_list<bytes> parts) {
    bytes out;
    for (const bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

bytes tag(const char* s) { return bytes(s, s + 4); }

// Each case writes its files into a fresh directory and starts the kit itself.
class KitHostileFiles : public KitDirTest {};

}  // namespace

TEST_F(KitHostileFiles, SoundFilesCutShortOrLyingAboutTheirChunks) {
    kit_select_backend(KIT_BACKEND_NULL);
    ASSERT_EQ(DxLib_Init(), 0);
    const bytes fmt16 = cat({tag("fmt "), le32(16)});
    struct case_t {
        const char* what;
        bytes file;
    };
    const case_t cases[] = {
        // RIFF, WAVE, a 16-byte fmt chunk header, then only 8 of its bytes: the byte rate
        // would be read past the end of the file.
        {"fmt chunk cut inside the byte rate",
         cat({tag("RIFF"), le32(20), tag("WAVE"), fmt16, bytes(8, 1)})},
        {"chunk length beyond the file", cat({tag("RIFF"), le32(20), tag("WAVE"), tag("data"), le32(0xfffffff0u)})},
        {"only the RIFF tag", tag("RIFF")},
        {"empty file", {}},
        {"fmt chunk claiming 4 GB", cat({tag("RIFF"), le32(20), tag("WAVE"), tag("fmt "), le32(0xffffffffu), bytes(3, 0)})},
    };
    for (const case_t& c : cases) {
        put("x.wav", c.file);
        const int h = LoadSoundMem("x.wav");
        if (h > 0) {
            PlaySoundMem(h, DX_PLAYTYPE_BACK);
            DeleteSoundMem(h);
        }
        SUCCEED() << c.what;
    }
}

TEST_F(KitHostileFiles, ImagesThatAreNotPngAreRefused) {
    kit_select_backend(KIT_BACKEND_OFFSCREEN);
    ASSERT_EQ(DxLib_Init(), 0);
    const char* svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
    struct case_t {
        const char* what;
        bytes file;
    };
    const case_t cases[] = {
        {"an svg named .png", bytes(svg, svg + std::string(svg).size())},
        {"png signature then garbage", cat({{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, bytes(40, 0xff)})},
        {"empty file", {}},
    };
    for (const case_t& c : cases) {
        put("x.png", c.file);
        EXPECT_EQ(LoadGraph("x.png"), -1) << c.what;
    }
}
