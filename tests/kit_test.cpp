// The kit: random vectors, handle safety, image cutting, pixels on the offscreen back end,
// files, sound state, scripted input and fonts.
#include "platform/kit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit_dir_fixture.h"

namespace {

// ---- fixtures written by the tests themselves ----

struct rgba {
    uint8_t r, g, b, a = 255;
};

// Appends x with its most significant byte first, so 0x01020304 becomes 01 02 03 04; PNG lengths,
// sizes and checksums all use this order.
void put32be(std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>(x >> s));
}

// Bitwise CRC-32 in the reflected form that PNG chunks use. 0u - (c & 1u) is all ones when the low
// bit is set and zero otherwise, so the polynomial is XORed in only on odd values, with no branch.
uint32_t crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; i++) {
        c ^= p[i];
        for (int k = 0; k < 8; k++) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Writes one PNG chunk: the length of data alone, then the type and data, then a CRC over the type
// and data but not the length.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32be(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32be(out, crc32(body.data(), body.size()));
}

// An RGBA PNG with stored (uncompressed) deflate blocks.
void write_png(const char* path, int w, int h, const std::vector<rgba>& px) {
    // Each row starts with a filter byte of 0 (no filter), followed by the row's pixels as four
    // bytes each in r, g, b, a order.
    std::vector<uint8_t> raw;
    for (int y = 0; y < h; y++) {
        raw.push_back(0);
        for (int x = 0; x < w; x++) {
            const rgba& c = px[y * w + x];
            raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
        }
    }
    // A two-byte stream header, then the pixel bytes split into stored (uncompressed) deflate
    // blocks.
    std::vector<uint8_t> z = {0x78, 0x01};
    // The off == 0 test makes sure at least one block is written even when raw is empty. A stored
    // block holds at most 65535 bytes, so larger images take several blocks.
    for (size_t off = 0; off < raw.size() || off == 0;) {
        size_t n = std::min<size_t>(65535, raw.size() - off);
        bool last = off + n == raw.size();
        // Block header: 1 marks the final block, then LEN in little-endian order, then its ones'
        // complement. For n = 100 that gives 64 00 9b ff.
        z.push_back(last ? 1 : 0);
        z.push_back(n & 0xff);
        z.push_back(n >> 8);
        z.push_back(~n & 0xff);
        z.push_back((~n >> 8) & 0xff);
        z.insert(z.end(), raw.begin() + off, raw.begin() + off + n);
        off += n;
        if (last) break;
    }
    // Adler-32 of the uncompressed bytes, written big-endian, closes the zlib stream. Both sums
    // are kept modulo 65521.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
    put32be(z, (b << 16) | a);
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    put32be(ihdr, w);
    put32be(ihdr, h);
    // After width and height come the bytes for 8-bit depth with four channels per pixel, then
    // zeros for compression, filter and interlace.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    FILE* f = fopen(path, "wb");
    // A failed ASSERT here returns only from this helper; the calling test keeps running and then
    // fails on the missing file.
    ASSERT_NE(f, nullptr);
    fwrite(out.data(), 1, out.size(), f);
    fclose(f);
}

void write_solid_png(const char* path, int w, int h, rgba c) {
    // w * h is computed in int before the cast, so it is meant for small test images only.
    write_png(path, w, h, std::vector<rgba>(static_cast<size_t>(w * h), c));
}

// Mono 16-bit PCM of the given length in milliseconds.
void write_wav(const char* path, int ms) {
    // For 500 ms: n = 22050 * 500 / 1000 = 11025 samples, which is 22050 bytes at two bytes per
    // sample.
    const uint32_t rate = 22050, n = rate * ms / 1000, bytes = n * 2;
    std::vector<uint8_t> v;
    auto s = [&](const char* t) { v.insert(v.end(), t, t + 4); };
    auto u32 = [&](uint32_t x) {
        for (int k = 0; k < 4; k++) v.push_back(static_cast<uint8_t>(x >> (8 * k)));
    };
    auto u16 = [&](uint16_t x) { v.insert(v.end(), {uint8_t(x), uint8_t(x >> 8)}); };
    // The RIFF size counts everything after its own field: the 36 bytes of header that follow plus
    // the sample bytes.
    s("RIFF");
    u32(36 + bytes);
    s("WAVE");
    s("fmt ");
    u32(16);
    // PCM format tag, then one channel. The byte rate is rate * 2 and the block align is 2, both
    // for one 16-bit channel.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    s("data");
    u32(bytes);
    // The samples are all zero. The sound tests depend only on the length of the audio, not on
    // what it contains.
    v.resize(v.size() + bytes, 0);
    FILE* f = fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    fwrite(v.data(), 1, v.size(), f);
    fclose(f);
}

// The screen read back, with pixels as the colours the tests compare.
struct bmp : bmp_t {
    // Alpha is fixed at 255, since the saved screen carries none and expect_near never compares
    // it.
    rgba at(int x, int y) const {
        int r, g, b;
        px(x, y, &r, &g, &b);
        return rgba{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
    }
};

// A fresh directory to work in for one test; the kit starts on a headless back end.
struct kit_fixture : KitDirTest {
    void start(int backend) { start_kit(backend); }
    // Always saves the whole 640x480 screen to shot.bmp and reads it back. EXPECT is used instead
    // of ASSERT, so the caller still gets b when the save fails.
    bmp screen() {
        bmp b;
        EXPECT_EQ(SaveDrawScreen(0, 0, 640, 480, "shot.bmp"), 0);
        EXPECT_TRUE(read_bmp("shot.bmp", &b));
        return b;
    }
};

// Compares only r, g and b, each within tol.
void expect_near(rgba got, rgba want, int tol, const char* what) {
    EXPECT_NEAR(got.r, want.r, tol) << what;
    EXPECT_NEAR(got.g, want.g, tol) << what;
    EXPECT_NEAR(got.b, want.b, tol) << what;
}

// ---- random ----

TEST(KitRandom, SeededVector) {
    // A fixed seed must reproduce this exact sequence of draws in the range 0..1023.
    SRand(4357);
    const int want[5] = {683, 377, 742, 704, 587};
    for (int w : want) EXPECT_EQ(GetRand(1023), w);
    // floor(r*(n+1)/2^32) over the full output: the first output of seed 4357 is 2867219139.
    SRand(4357);
    // For n = 0x7ffffffe, n + 1 = 0x7fffffff, so the result is (2867219139 * 0x7fffffff) >> 32.
    EXPECT_EQ(GetRand(0x7ffffffe), static_cast<int>((2867219139ull * 0x7fffffffull) >> 32));
    SRand(4357);
    // GetRand(0) has a single possible result, 0.
    EXPECT_EQ(GetRand(0), 0);
}

// Runs in the death-test child. _exit reports the result through the exit code, with no exit
// handlers and no test teardown.
void first_draws_match_seed_4357() {
    const int want[5] = {683, 377, 742, 704, 587};
    bool ok = true;
    for (int w : want) ok = ok && GetRand(1023) == w;
    _exit(ok ? 0 : 1);
}

TEST(KitRandom, DefaultSeedWithoutSRand) {
    // A fresh process, so nothing has drawn or seeded before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty pattern accepts any stderr output; only the exit code decides the result.
    EXPECT_EXIT(first_draws_match_seed_4357(), ::testing::ExitedWithCode(0), "");
}

// ---- handles ----

TEST_F(kit_fixture, InvalidAndFreedHandlesAreNoOps) {
    start(KIT_BACKEND_OFFSCREEN);
    write_solid_png("a.png", 4, 4, {255, 255, 255, 255});
    int freed = LoadGraph("a.png");
    ASSERT_GT(freed, 0);
    EXPECT_EQ(DeleteGraph(freed), 0);
    int font = CreateFontToHandle("ＭＳ ゴシック", 12, 3, DX_FONTTYPE_NORMAL);
    ASSERT_GT(font, 0);
    EXPECT_EQ(DeleteFontToHandle(font), 0);
    // Covers a zero handle, a negative one, one never issued, and a freed graph handle. Every API
    // must refuse each of them with -1.
    for (int h : {0, -1, 99999, freed}) {
        int w = 7, hh = 7;
        EXPECT_EQ(GetGraphSize(h, &w, &hh), -1);
        // A failed size query leaves its output variables as they were.
        EXPECT_EQ(w, 7);
        EXPECT_EQ(DrawGraph(0, 0, h, TRUE), -1);
        EXPECT_EQ(DrawRotaGraphF(0, 0, 1.0, 0.0, h, TRUE), -1);
        EXPECT_EQ(DrawModiGraphF(0, 0, 1, 0, 1, 1, 0, 1, h, TRUE), -1);
        EXPECT_EQ(DerivationGraph(0, 0, 1, 1, h), -1);
        EXPECT_EQ(DeleteGraph(h), -1);
        EXPECT_EQ(GetDrawScreenGraph(0, 0, 4, 4, h), -1);
        EXPECT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), -1);
        EXPECT_EQ(StopSoundMem(h), -1);
        EXPECT_EQ(CheckSoundMem(h), -1);
        EXPECT_EQ(SetVolumeSoundMem(5000, h), -1);
        EXPECT_EQ(DeleteSoundMem(h), -1);
        EXPECT_EQ(FileRead_getc(h), -1);
        EXPECT_EQ(FileRead_close(h), -1);
    }
    // The font handle was deleted above, so font calls on it fail as well.
    EXPECT_EQ(DrawStringToHandle(0, 0, "x", 0, font), -1);
    EXPECT_EQ(GetDrawStringWidthToHandle("x", 1, font), -1);
    EXPECT_EQ(LoadGraph("no/such/file.png"), -1);
    EXPECT_EQ(LoadSoundMem("no/such/file.wav"), -1);
    int cells[4] = {1, 1, 1, 1};
    // A failed LoadDivGraph writes -1 into every cell it was asked for.
    EXPECT_EQ(LoadDivGraph("no/such/file.png", 4, 4, 1, 8, 8, cells), -1);
    for (int c : cells) EXPECT_EQ(c, -1);
    // the screen was never touched
    bmp b = screen();
    // None of the failed draws may reach the screen, which stays cleared to black.
    expect_near(b.at(1, 1), {0, 0, 0, 255}, 0, "untouched");
}

TEST_F(kit_fixture, RepeatedInitAndEnd) {
    // A 3x5 image, so w * 10 + hh = 35 checks both sizes with one comparison.
    write_solid_png("a.png", 3, 5, {1, 2, 3, 255});
    // Back ends alternate, and offscreen repeats, to show that init works again after each
    // DxLib_End whichever back end came before.
    for (int backend :
         {KIT_BACKEND_NULL, KIT_BACKEND_OFFSCREEN, KIT_BACKEND_OFFSCREEN, KIT_BACKEND_NULL}) {
        start(backend);
        int h = LoadGraph("a.png");
        int w = 0, hh = 0;
        EXPECT_EQ(GetGraphSize(h, &w, &hh), 0);
        EXPECT_EQ(w * 10 + hh, 35);
        EXPECT_EQ(ScreenFlip(), 0);
        EXPECT_EQ(DxLib_End(), 0);
        // Handles issued before DxLib_End are invalid afterwards.
        EXPECT_EQ(GetGraphSize(h, &w, &hh), -1) << "handles end with the kit";
    }
}

// ---- images ----

TEST_F(kit_fixture, DivGraphCellsInReadingOrder) {
    // 3 x 2 cells of 8x6, each its own colour; the last cell of the grid is left out
    const rgba colours[6] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                             {255, 255, 0, 255}, {0, 255, 255, 255}, {9, 9, 9, 255}};
    // Colour index (y / 6) * 3 + x / 8 picks the cell; for example x = 10, y = 7 gives 3 + 1 = 4.
    std::vector<rgba> px(24 * 12);
    for (int y = 0; y < 12; y++)
        for (int x = 0; x < 24; x++) px[y * 24 + x] = colours[(y / 6) * 3 + x / 8];
    write_png("sheet.png", 24, 12, px);
    for (int backend : {KIT_BACKEND_NULL, KIT_BACKEND_OFFSCREEN}) {
        start(backend);
        int cells[5];
        // Five cells from a 3x2 grid of 8x6 cells, in reading order: cells[i] has colours[i], and
        // the sixth cell is never loaded.
        ASSERT_EQ(LoadDivGraph("sheet.png", 5, 3, 2, 8, 6, cells), 0);
        for (int i = 0; i < 5; i++) {
            int w = 0, h = 0;
            EXPECT_EQ(GetGraphSize(cells[i], &w, &h), 0);
            EXPECT_EQ(w, 8);
            EXPECT_EQ(h, 6);
            DrawGraph(100 + 20 * i, 50, cells[i], FALSE);
        }
        // a grid larger than the sheet, or more cells than the grid, fails whole
        int bad[8];
        // Four cells across at 8 pixels each need 32 columns, and the sheet has only 24.
        EXPECT_EQ(LoadDivGraph("sheet.png", 4, 4, 1, 8, 6, bad), -1);
        // Seven cells do not fit in a 3x2 grid of six.
        EXPECT_EQ(LoadDivGraph("sheet.png", 7, 3, 2, 8, 6, bad), -1);
        // a derived cell shares the sheet and outlives it
        int sub = DerivationGraph(2, 1, 4, 4, cells[4]);
        ASSERT_GT(sub, 0);
        // Deleting every cell, cells[4] included, must leave sub drawable.
        for (int c : cells) DeleteGraph(c);
        DrawGraph(300, 50, sub, FALSE);
        // The region x 6..9 lies beyond sub's 4-pixel width, so the call is refused.
        EXPECT_EQ(DerivationGraph(6, 0, 4, 4, sub), -1) << "outside the parent cell";
        if (backend == KIT_BACKEND_OFFSCREEN) {
            bmp b = screen();
            for (int i = 0; i < 5; i++) {
                // Cell i lands on x 100+20i..107+20i and y 50..55. The checks take its two
                // opposite corners and the column just past its right edge.
                expect_near(b.at(100 + 20 * i, 50), colours[i], 0, "cell top-left");
                expect_near(b.at(107 + 20 * i, 55), colours[i], 0, "cell bottom-right");
                expect_near(b.at(108 + 20 * i, 55), {0, 0, 0, 255}, 0, "beside the cell");
            }
            // sub is 4 pixels wide at x = 300, so column 303 is inside it and 304 is not.
            expect_near(b.at(303, 53), colours[4], 0, "derived");
            expect_near(b.at(304, 53), {0, 0, 0, 255}, 0, "derived size");
        }
        DxLib_End();
    }
}

// One case of blending a 20x20 sprite over a grey background.
struct blend_case {
    const char* name;
    // mode and param go to SetDrawBlendMode, bright goes to SetDrawBright, and want is the colour
    // expected at the sprite's centre.
    int mode, param;
    rgba sprite;
    int bright[3];
    rgba want;
};

TEST_F(kit_fixture, BlendModesAndTint) {
    start(KIT_BACKEND_OFFSCREEN);
    // Worked cases on grey 100: alpha 128 gives 100 + (200 - 100) * 128 / 255 ≈ 150. Add at 128
    // gives 100 + 200 * 128 / 255 ≈ 200. Tint with add scales 100 by (0, 255, 0) / 255 to (0, 100,
    // 0) and adds it, giving (100, 200, 100).
    const blend_case cases[] = {
        {"none", DX_BLENDMODE_NOBLEND, 0, {200, 100, 50, 255}, {255, 255, 255}, {200, 100, 50}},
        {"alpha half",
         DX_BLENDMODE_ALPHA,
         128,
         {200, 200, 200, 255},
         {255, 255, 255},
         {150, 150, 150}},
        {"alpha zero", DX_BLENDMODE_ALPHA, 0, {255, 0, 0, 255}, {255, 255, 255}, {100, 100, 100}},
        {"image alpha", DX_BLENDMODE_NOBLEND, 255, {0, 0, 0, 0}, {255, 255, 255}, {100, 100, 100}},
        {"add", DX_BLENDMODE_ADD, 255, {100, 20, 0, 255}, {255, 255, 255}, {200, 120, 100}},
        {"add param",
         DX_BLENDMODE_ADD,
         128,
         {200, 200, 200, 255},
         {255, 255, 255},
         {200, 200, 200}},
        {"add saturates",
         DX_BLENDMODE_ADD,
         255,
         {250, 250, 250, 255},
         {255, 255, 255},
         {255, 255, 255}},
        {"tint", DX_BLENDMODE_NOBLEND, 0, {255, 255, 255, 255}, {255, 0, 128}, {255, 0, 128}},
        {"tint with add",
         DX_BLENDMODE_ADD,
         255,
         {100, 100, 100, 255},
         {0, 255, 0},
         {100, 200, 100}},
    };
    int x = 0;
    for (const blend_case& c : cases) {
        std::string f = std::string(c.name) + ".png";
        write_solid_png(f.c_str(), 20, 20, c.sprite);
        int h = LoadGraph(f.c_str());
        ASSERT_GT(h, 0);
        // Mode and brightness are reset before each background, so the previous case's settings
        // cannot change the grey box.
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        SetDrawBright(255, 255, 255);
        // The grey box spans x..x+30. The sprite covers x+5..x+24, so x+15 is its centre and x+2
        // is bare background.
        DrawBox(x, 0, x + 30, 30, GetColor(100, 100, 100), TRUE);
        SetDrawBlendMode(c.mode, c.param);
        SetDrawBright(c.bright[0], c.bright[1], c.bright[2]);
        DrawGraph(x + 5, 5, h, TRUE);
        x += 40;
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawBright(255, 255, 255);
    bmp b = screen();
    x = 0;
    for (const blend_case& c : cases) {
        // A tolerance of 2 absorbs rounding in the blend arithmetic.
        expect_near(b.at(x + 15, 15), c.want, 2, c.name);
        expect_near(b.at(x + 2, 2), {100, 100, 100, 255}, 0, c.name);
        x += 40;
    }
}

TEST_F(kit_fixture, SubtractiveDarkens) {
    start(KIT_BACKEND_OFFSCREEN);
    write_solid_png("s.png", 20, 20, {50, 100, 150, 255});
    int h = LoadGraph("s.png");
    DrawBox(0, 0, 40, 40, GetColor(200, 200, 200), TRUE);
    SetDrawBlendMode(DX_BLENDMODE_SUB, 255);
    DrawGraph(10, 10, h, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    bmp b = screen();
    // p is taken from the first scene and checked only at the end, after the second scene is
    // drawn.
    rgba p = b.at(20, 20);
    // The offscreen back end must report that it supports subtractive blending.
    EXPECT_EQ(kit_subtractive_supported(), 1) << "the offscreen rasterizer subtracts";
    // half strength takes off half the colour, and nothing goes below black
    write_solid_png("big.png", 10, 10, {255, 255, 255, 255});
    int big = LoadGraph("big.png");
    DrawBox(100, 0, 130, 20, GetColor(200, 100, 50), TRUE);
    // At 128, about half of (50, 100, 150) is taken off: (200, 100, 50) - (25, 50, 75) gives (175,
    // 50, 0), with blue clamped at 0 instead of going negative.
    SetDrawBlendMode(DX_BLENDMODE_SUB, 128);
    DrawGraph(100, 0, h, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_SUB, 255);
    // big covers 110..119 by 10..19, on top of the half-subtracted area. Subtracting full white
    // takes every channel there to 0.
    DrawGraph(110, 10, big, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    bmp b2 = screen();
    expect_near(b2.at(105, 5), {175, 50, 0, 255}, 2, "half subtract");
    expect_near(b2.at(115, 15), {0, 0, 0, 255}, 0, "clamped at black");
    // (125, 5) is right of h's last column, 119, and above big, so it keeps the box colour.
    expect_near(b2.at(125, 5), {200, 100, 50, 255}, 0, "outside the sprites");
    expect_near(p, {150, 100, 50, 255}, 2, "subtract");
}

TEST_F(kit_fixture, DrawAreaClips) {
    start(KIT_BACKEND_OFFSCREEN);
    write_solid_png("w.png", 100, 100, {255, 255, 255, 255});
    int h = LoadGraph("w.png");
    // The area's right and bottom edges are exclusive: pixel (49, 59) is inside and x = 50 or y =
    // 60 is outside.
    SetDrawArea(10, 20, 50, 60);
    DrawGraph(0, 0, h, FALSE);
    DrawBox(0, 0, 640, 480, GetColor(255, 0, 0), FALSE);  // frame lies outside the area
    // A zero-width area (left == right) clips away everything that is drawn.
    SetDrawArea(30, 30, 30, 40);                          // empty: nothing at all
    DrawGraph(0, 0, h, FALSE);
    SetDrawArea(0, 0, 640, 480);
    bmp b = screen();
    expect_near(b.at(10, 20), {255, 255, 255, 255}, 0, "inside corner");
    expect_near(b.at(49, 59), {255, 255, 255, 255}, 0, "inside corner");
    expect_near(b.at(9, 30), {0, 0, 0, 255}, 0, "left of the area");
    expect_near(b.at(30, 19), {0, 0, 0, 255}, 0, "above the area");
    expect_near(b.at(50, 30), {0, 0, 0, 255}, 0, "right of the area");
    expect_near(b.at(30, 60), {0, 0, 0, 255}, 0, "below the area");
    expect_near(b.at(0, 0), {0, 0, 0, 255}, 0, "frame clipped");
}

TEST_F(kit_fixture, ShapesCoverWhatTheySay) {
    start(KIT_BACKEND_OFFSCREEN);
    DrawCircle(100, 100, 30, GetColor(255, 0, 0), TRUE);
    DrawCircle(200, 100, 30, GetColor(0, 255, 0), FALSE);
    DrawLine(10, 200, 300, 260, GetColor(255, 255, 255));
    DrawBox(400, 100, 420, 110, GetColor(0, 0, 255), FALSE);
    bmp b = screen();
    // every quadrant of the disc, not just some
    for (int dx : {-20, 20})
        for (int dy : {-20, 20}) expect_near(b.at(100 + dx, 100 + dy), {255, 0, 0}, 0, "disc");
    // 34 pixels above the centre lies beyond the radius of 30.
    expect_near(b.at(100, 100 - 34), {0, 0, 0}, 0, "disc radius");
    expect_near(b.at(200, 100), {0, 0, 0}, 0, "ring is hollow");
    bool ring = false;
    // The ring's pixels may land anywhere in 226..231, so the scan accepts any green pixel there.
    for (int x = 226; x <= 231; x++) ring = ring || b.at(x, 100).g > 128;
    EXPECT_TRUE(ring);
    int lit = 0;
    // The band contains the whole line from (10, 200) to (300, 260) with some margin.
    for (int x = 10; x <= 300; x++)
        for (int y = 195; y <= 265; y++) lit += b.at(x, y).r > 128 ? 1 : 0;
    // The line spans 291 columns. It must light nearly all of them, and no more than two pixels in
    // each.
    EXPECT_GE(lit, 290) << "a line lights every column";
    EXPECT_LE(lit, 2 * 291);
    expect_near(b.at(400, 105), {0, 0, 255}, 0, "frame left");
    expect_near(b.at(419, 105), {0, 0, 255}, 0, "frame right");
    expect_near(b.at(410, 105), {0, 0, 0}, 0, "frame inside");
    // The outline fills x1..x2-1, so x2 = 420 itself stays unlit.
    expect_near(b.at(420, 105), {0, 0, 0}, 0, "frame ends at x2");
}

TEST_F(kit_fixture, ModiGraphMapsCorners) {
    start(KIT_BACKEND_OFFSCREEN);
    // four quadrants: red, green / blue, white
    std::vector<rgba> px(16 * 16);
    // Quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            px[y * 16 + x] = y < 8 ? (x < 8 ? rgba{255, 0, 0, 255} : rgba{0, 255, 0, 255})
                                   : (x < 8 ? rgba{0, 0, 255, 255} : rgba{255, 255, 255, 255});
    write_png("q.png", 16, 16, px);
    int h = LoadGraph("q.png");
    // upright and stretched to 64x64 at (100,100)
    DrawModiGraphF(100, 100, 164, 100, 164, 164, 100, 164, h, TRUE);
    // mirrored: corners given right to left
    DrawModiGraphF(264, 100, 200, 100, 200, 164, 264, 164, h, TRUE);
    // a trapezoid: the top edge narrower than the bottom
    DrawModiGraphF(330, 300, 370, 300, 400, 364, 300, 364, h, TRUE);
    // Corners are passed as top-left, top-right, bottom-right, bottom-left. The mirrored call
    // swaps left and right, so its left side at x = 210 shows the green top-right quadrant.
    bmp b = screen();
    expect_near(b.at(110, 110), {255, 0, 0, 255}, 0, "top-left");
    expect_near(b.at(154, 110), {0, 255, 0, 255}, 0, "top-right");
    expect_near(b.at(110, 154), {0, 0, 255, 255}, 0, "bottom-left");
    expect_near(b.at(154, 154), {255, 255, 255, 255}, 0, "bottom-right");
    expect_near(b.at(210, 110), {0, 255, 0, 255}, 0, "mirrored");
    expect_near(b.at(305, 362), {0, 0, 255, 255}, 0, "trapezoid bottom-left");
    expect_near(b.at(395, 362), {255, 255, 255, 255}, 0, "trapezoid bottom-right");
    // At y = 302 the trapezoid spans only about 330..370, so x = 315 is outside its narrow top.
    expect_near(b.at(315, 302), {0, 0, 0, 255}, 0, "outside the narrow top");
    expect_near(b.at(90, 90), {0, 0, 0, 255}, 0, "outside");
}

TEST_F(kit_fixture, RotaGraphTurnsAndScales) {
    start(KIT_BACKEND_OFFSCREEN);
    // 20x10 image: red in the left half, blue in the right half.
    std::vector<rgba> px(20 * 10);
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 20; x++)
            px[y * 20 + x] = x < 10 ? rgba{255, 0, 0, 255} : rgba{0, 0, 255, 255};
    write_png("r.png", 20, 10, px);
    int h = LoadGraph("r.png");
    DrawRotaGraph(100, 100, 2.0, 0.0, h, TRUE);                  // 40x20 centred
    DrawRotaGraph(200, 100, 1.0, 3.1415926535898 / 2, h, TRUE);  // red half now on top
    DrawRotaGraph(300, 100, 1.0, 0.0, h, TRUE, TRUE);            // turned: blue on the left
    // At scale 2 the 40x20 image centred at (100, 100) covers x 80..119 and y 90..109, so x = 77
    // is outside. Turned a quarter, the sprite is 10 wide and 20 tall, with red above the centre.
    bmp b = screen();
    expect_near(b.at(82, 92), {255, 0, 0, 255}, 0, "scaled left");
    expect_near(b.at(118, 108), {0, 0, 255, 255}, 0, "scaled right");
    expect_near(b.at(77, 100), {0, 0, 0, 255}, 0, "scaled extent");
    expect_near(b.at(200, 93), {255, 0, 0, 255}, 0, "rotated top");
    expect_near(b.at(200, 107), {0, 0, 255, 255}, 0, "rotated bottom");
    expect_near(b.at(293, 100), {0, 0, 255, 255}, 0, "turned left");
    expect_near(b.at(307, 100), {255, 0, 0, 255}, 0, "turned right");
}

// Filtered, rotated, scaled sprites in every blend mode, tinted and clipped, plus shapes: the
// drawing a boss curtain does, with soft-edged sprites so filtering and clear texels both count.
void draw_busy_scene() {
    std::vector<rgba> px(24 * 24);
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 24; x++) {
            // Alpha falls off from the texel (12, 11): it is 255 - 2 * d2 inside radius 11, lowest
            // at 15 where d2 = 120, and 0 from d2 = 121 out.
            const int d2 = (x - 12) * (x - 12) + (y - 11) * (y - 11);
            const int a = d2 >= 121 ? 0 : 255 - d2 * 2;
            px[y * 24 + x] = rgba{static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 10), 200,
                                  static_cast<uint8_t>(a)};
        }
    write_png("glow.png", 24, 24, px);
    const int h = LoadGraph("glow.png");
    DrawBox(0, 0, 640, 480, GetColor(30, 60, 90), TRUE);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    const int modes[3] = {DX_BLENDMODE_ALPHA, DX_BLENDMODE_ADD, DX_BLENDMODE_SUB};
    for (int i = 0; i < 300; i++) {
        // Modes cycle alpha, add, subtract, and the parameter runs from 120 up to 255.
        SetDrawBlendMode(modes[i % 3], 120 + i % 136);
        // The green level cycles down from 255 to 156, so every draw is tinted differently.
        SetDrawBright(255, 255 - i % 100, 255);
        // Only draws from the 151st on are clipped to the inner area.
        if (i == 150) SetDrawArea(40, 30, 600, 450);
        // Positions, scales from 0.5 to 3.5 and angles all vary with i, so many sprites overlap
        // and land at fractional positions.
        DrawRotaGraphF(20.0f + (i * 37) % 600 + i * 0.13f, 20.0f + (i * 53) % 440, 0.5 + i % 7 * 0.5,
                       i * 0.37, h, TRUE);
    }
    SetDrawArea(0, 0, 640, 480);
    SetDrawBright(255, 255, 255);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 160);
    DrawCircle(320, 240, 60, GetColor(250, 200, 10), TRUE);
    DrawLine(0, 479, 639, 0, GetColor(255, 255, 255));
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// A window on a CPU-only renderer draws with the offscreen rasterizer: it must show exactly the
// picture the headless screenshots show.
TEST_F(kit_fixture, WindowOnTheRasterizerDrawsWhatOffscreenDraws) {
    start(KIT_BACKEND_OFFSCREEN);
    draw_busy_scene();
    const bmp off = screen();
    DxLib_End();
    // The variable is set only around DxLib_Init and cleared right after, so later code never sees
    // it.
    setenv("TIDEGATE_RENDER", "raster", 1);
    kit_select_backend(KIT_BACKEND_WINDOW);
    const int rc = DxLib_Init();
    unsetenv("TIDEGATE_RENDER");
    // A machine without a display cannot open the window, so the comparison is skipped there.
    if (rc != 0) GTEST_SKIP() << "no window here";
    EXPECT_EQ(kit_subtractive_supported(), 1);  // the rasterizer subtracts on any renderer
    draw_busy_scene();
    const bmp win = screen();
    ASSERT_EQ(win.w, off.w);
    ASSERT_EQ(win.h, off.h);
    int differing = 0;
    // Compares the raw bytes of the two screenshots; a single byte of difference fails the test.
    for (size_t i = 0; i < off.bgr.size(); i++) differing += off.bgr[i] != win.bgr[i];
    EXPECT_EQ(differing, 0);
    ScreenFlip();  // the upload and the scaled copy to the window
    const bmp flipped = screen();
    // The back buffer read after ScreenFlip must match the one read before it.
    EXPECT_TRUE(flipped.bgr == win.bgr) << "a flip keeps the back buffer";
}

TEST_F(kit_fixture, HalfTransparentQuadsBlendEachPixelOnce) {
    start(KIT_BACKEND_OFFSCREEN);
    write_solid_png("white.png", 40, 40, {255, 255, 255, 255});
    int h = LoadGraph("white.png");
    // the two triangles of a quad share a diagonal: blended twice it would show as a bright seam
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    // The 40x40 white image at scale 1.3 is 52x52, turned and placed off the pixel grid.
    DrawRotaGraphF(100.3f, 100.7f, 1.3, 0.7, h, TRUE);
    // its diagonal (slope 1/2) runs exactly through pixel centres every other row
    DrawModiGraphF(200.5f, 60.5f, 250.5f, 80.5f, 232.5f, 124.5f, 180.5f, 100.5f, h, TRUE);
    // a thin quad crossing the row strips of both drawing threads
    DrawModiGraphF(300, 5, 304, 5, 310, 470, 306, 470, h, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    bmp b = screen();
    int lit = 0, wrong = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 400; x++) {
            rgba p = b.at(x, y);
            if (p.r == 0) continue;
            lit++;
            // One blend of white at 128 over black gives about 255 * 128 / 255 = 128. A pixel
            // blended twice would be near 192, so anything outside 126..130 counts as wrong.
            wrong += p.r < 126 || p.r > 130 ? 1 : 0;
        }
    // The rotated quad alone covers about 52 * 52 pixels, and the other two quads add at least
    // 3000 more.
    EXPECT_GT(lit, 52 * 52 + 3000);
    EXPECT_EQ(wrong, 0) << "every covered pixel is blended exactly once";
    // Follows the thin quad's centre line from x = 302 at y = 5 to x = 308 at y = 470. For
    // example, y = 238 gives 302 + 233 * 6 / 465 = 305. Each row must be lit, so no row is lost
    // where the drawing threads' strips meet.
    for (int y = 6; y < 469; y++) EXPECT_GT(b.at(302 + (y - 5) * 6 / 465, y).r, 100) << y;
}

TEST_F(kit_fixture, PlainStretchedTurnedAndPartialDraws) {
    start(KIT_BACKEND_OFFSCREEN);
    // 4x2 image: columns 0..1 red, columns 2..3 blue.
    std::vector<rgba> px(4 * 2);
    for (int x = 0; x < 4; x++)
        for (int y = 0; y < 2; y++)
            px[y * 4 + x] = x < 2 ? rgba{255, 0, 0} : rgba{0, 0, 255};  // red | blue
    write_png("rb.png", 4, 2, px);
    int h = LoadGraph("rb.png");
    DrawTurnGraph(10, 10, h, FALSE);
    // Stretching 4 columns to 40 makes each texel 10 pixels wide: red at x 10..29, blue at 30..49,
    // and nothing at 50.
    DrawExtendGraph(10, 20, 50, 40, h, FALSE);
    DrawRectGraph(60, 10, 2, 0, 2, 2, h, FALSE);  // the blue half only
    // Source columns 3..7 of a 4-wide image clip down to column 3 alone, so one blue pixel is
    // drawn at x = 70.
    DrawRectGraph(70, 10, 3, 0, 5, 2, h, FALSE);  // runs past the image: clipped to one column
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    // Both rows stretch the same image to 80 pixels: y 10..13 filtered bilinearly, y 20..23 with
    // nearest sampling.
    DrawExtendGraph(100, 10, 180, 14, h, FALSE);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    DrawExtendGraph(100, 20, 180, 24, h, FALSE);
    bmp b = screen();
    expect_near(b.at(10, 10), {0, 0, 255}, 0, "turned: blue first");
    expect_near(b.at(13, 11), {255, 0, 0}, 0, "turned: red last");
    expect_near(b.at(29, 39), {255, 0, 0}, 0, "stretched left half");
    expect_near(b.at(30, 20), {0, 0, 255}, 0, "stretched right half");
    expect_near(b.at(50, 30), {0, 0, 0}, 0, "stretched extent");
    expect_near(b.at(60, 10), {0, 0, 255}, 0, "rect source");
    expect_near(b.at(62, 10), {0, 0, 0}, 0, "rect size");
    expect_near(b.at(70, 11), {0, 0, 255}, 0, "clipped rect");
    expect_near(b.at(71, 11), {0, 0, 0}, 0, "clipped rect size");
    // bilinear blends across the colour edge; nearest never does
    auto mixed = [&](int y) {
        int n = 0;
        for (int x = 100; x < 180; x++) {
            rgba p = b.at(x, y);
            n += p.r > 40 && p.b > 40 ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(mixed(12), 4);
    EXPECT_EQ(mixed(22), 0);
}

TEST_F(kit_fixture, BilinearEdgesFadeWithoutDarkening) {
    start(KIT_BACKEND_OFFSCREEN);
    // opaque red beside fully transparent black: filtering must not pull in the black
    write_png("edge.png", 2, 1, {{255, 0, 0, 255}, {0, 0, 0, 0}});
    // Stretched to 80 pixels, the two texel centres fall near x = 20 and x = 60, and the fade
    // happens between them.
    int h = LoadGraph("edge.png");
    DrawBox(0, 0, 100, 20, GetColor(255, 255, 255), TRUE);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawExtendGraph(0, 0, 80, 10, h, TRUE);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    bmp b = screen();
    int darkest = 255;
    // Red over white keeps the red channel at 255 wherever the sprite is. A filter that pulled in
    // the transparent texel's black would lower it.
    for (int x = 0; x < 100; x++) darkest = std::min<int>(darkest, b.at(x, 5).r);
    EXPECT_GE(darkest, 250) << "red over white stays at full red in every column";
    // At x = 45 the sprite is partly transparent, so less of the white shows through the green
    // channel than on bare white.
    EXPECT_LT(b.at(45, 5).g, 250) << "the red does fade in across the edge";
}

TEST_F(kit_fixture, ScreenCaptureAndSave) {
    start(KIT_BACKEND_OFFSCREEN);
    DrawBox(10, 10, 20, 20, GetColor(0, 200, 0), TRUE);
    int g = MakeGraph(32, 32);
    ASSERT_GT(g, 0);
    // Copies screen pixels 0..31 by 0..31, which include the green box at 10..19, into g.
    EXPECT_EQ(GetDrawScreenGraph(0, 0, 32, 32, g), 0);
    ClearDrawScreen();
    // Drawn at (100, 100), the captured box lands on 110..119, so (115, 115) is inside it.
    DrawGraph(100, 100, g, FALSE);
    printfDx("debug text is not part of the picture\n");
    bmp b = screen();
    EXPECT_EQ(b.w, 640);
    EXPECT_EQ(b.h, 480);
    expect_near(b.at(115, 115), {0, 200, 0, 255}, 0, "captured");
    expect_near(b.at(15, 15), {0, 0, 0, 255}, 0, "cleared");
    expect_near(b.at(2, 2), {0, 0, 0, 255}, 0, "no debug text");
    clsDx();
    EXPECT_EQ(SaveDrawScreen(0, 0, 640, 480, "missing_dir/x.bmp"), -1);
    // A failed save must not leave a temporary .tmp file behind.
    FILE* f = fopen("missing_dir/x.bmp.tmp", "rb");
    EXPECT_EQ(f, nullptr);
}

// A region three pixels wide: nine bytes a row, padded to twelve, stored bottom row first.
TEST_F(kit_fixture, SavedRegionRowsArePaddedAndBottomUp) {
    start(KIT_BACKEND_OFFSCREEN);
    // DrawBox(0, 0, 1, 1) fills the single pixel (0, 0); the next box fills only (2, 1).
    DrawBox(0, 0, 1, 1, GetColor(255, 0, 0), TRUE);
    DrawBox(2, 1, 3, 2, GetColor(0, 0, 255), TRUE);
    ASSERT_EQ(SaveDrawScreen(0, 0, 3, 2, "region.bmp"), 0);
    FILE* f = fopen("region.bmp", "rb");
    ASSERT_NE(f, nullptr);
    fseek(f, 0, SEEK_END);
    // A 54-byte header, then two rows of 12 bytes each (9 bytes of pixels plus 3 of padding), for
    // 78 bytes in all.
    EXPECT_EQ(ftell(f), 54 + 12 * 2);
    fclose(f);
    bmp b;
    ASSERT_TRUE(read_bmp("region.bmp", &b));
    EXPECT_EQ(b.w, 3);
    EXPECT_EQ(b.h, 2);
    expect_near(b.at(0, 0), {255, 0, 0, 255}, 0, "top left");
    expect_near(b.at(2, 1), {0, 0, 255, 255}, 0, "bottom right");
    expect_near(b.at(2, 0), {0, 0, 0, 255}, 0, "top right");
    expect_near(b.at(0, 1), {0, 0, 0, 255}, 0, "bottom left");
}

TEST_F(kit_fixture, NullBackendSavesABlankScreen) {
    start(KIT_BACKEND_NULL);
    // The null back end reports success for drawing but keeps nothing, so the saved screen is all
    // black.
    EXPECT_EQ(DrawBox(0, 0, 100, 100, GetColor(255, 255, 255), TRUE), 0);
    bmp b = screen();
    EXPECT_EQ(b.w, 640);
    EXPECT_EQ(b.h, 480);
    expect_near(b.at(50, 50), {0, 0, 0, 255}, 0, "nothing drawn");
}

// ---- files ----

TEST_F(kit_fixture, FileReadLooseFiles) {
    FILE* f = fopen("five.bin", "wb");
    ASSERT_NE(f, nullptr);
    fwrite("abcde", 1, 5, f);
    fclose(f);
    // A failed open returns 0, not -1, for a missing file and for an empty name alike, while
    // FileRead_size reports a missing file as -1.
    EXPECT_EQ(FileRead_open("missing.bin"), 0);
    EXPECT_EQ(FileRead_open(""), 0);
    EXPECT_EQ(FileRead_size("missing.bin"), -1);
    EXPECT_EQ(FileRead_size("five.bin"), 5);
    int h = FileRead_open("five.bin");
    ASSERT_GT(h, 0);
    EXPECT_EQ(FileRead_getc(h), 'a');
    char buf[16] = {};
    // getc has already taken 'a', so only the last 4 of the 5 bytes remain to be read.
    EXPECT_EQ(FileRead_read(buf, 16, h), 4) << "a short file reads what is there";
    EXPECT_STREQ(buf, "bcde");
    EXPECT_EQ(FileRead_eof(h), 1);
    EXPECT_EQ(FileRead_getc(h), -1);
    EXPECT_EQ(FileRead_read(buf, 4, h), 0);
    EXPECT_EQ(FileRead_close(h), 0);
    // Closing a handle a second time fails.
    EXPECT_EQ(FileRead_close(h), -1);
    // handles are recycled and never run out when closed
    for (int i = 0; i < 500; i++) {
        int k = FileRead_open("five.bin");
        ASSERT_GT(k, 0);
        FileRead_close(k);
    }
}

// ---- sound ----

TEST(KitSound, VolumeIsHundredthsOfADecibel) {
    const struct {
        int volume;
        double gain;
    } cases[] = {{10000, 1.0},    {8000, 0.1}, {6000, 0.01}, {5000, 0.0031623},
                 {1, 1.00115e-5}, {0, 0.0},    {-5, 0.0},    {12000, 1.0}};
    // The expected gain is 10^((v - 10000) / 2000): 5000 gives 10^-2.5 ≈ 0.0031623, and 1 gives
    // 10^-4.9995 ≈ 1.00115e-5. Zero and negative volumes give silence, and 12000 is held at 1.0.
    // The added 1e-9 lets the zero cases pass a tolerance that would otherwise be 0.
    for (auto c : cases) EXPECT_NEAR(kit_volume_gain(c.volume), c.gain, c.gain * 1e-3 + 1e-9);
}

TEST_F(kit_fixture, HeadlessSoundKeepsPlayState) {
    write_wav("half.wav", 500);
    start(KIT_BACKEND_NULL);
    int s = LoadSoundMem("half.wav");
    ASSERT_GT(s, 0);
    // A newly loaded sound starts at volume 10000.
    EXPECT_EQ(kit_sound_volume(s), 10000);
    EXPECT_EQ(SetVolumeSoundMem(6500, s), 0);
    EXPECT_EQ(kit_sound_volume(s), 6500);
    EXPECT_EQ(CheckSoundMem(s), 0);
    EXPECT_EQ(PlaySoundMem(s, DX_PLAYTYPE_BACK), 0);
    EXPECT_EQ(kit_sound_play_count(s), 1);
    int frames = 0;
    // The 200-frame cap stops the loop if the sound never ends.
    while (CheckSoundMem(s) == 1 && frames < 200) {
        ScreenFlip();
        frames++;
    }
    // 500 ms at 1000/60 ms per frame is exactly 30 flips.
    EXPECT_EQ(frames, 30) << "half a second at 60 frames a second";
    PlaySoundMem(s, DX_PLAYTYPE_LOOP);
    for (int i = 0; i < 100; i++) ScreenFlip();
    EXPECT_EQ(CheckSoundMem(s), 1) << "a loop plays until stopped";
    StopSoundMem(s);
    EXPECT_EQ(CheckSoundMem(s), 0);
    // Each PlaySoundMem call counts once: the back play and the loop make two.
    EXPECT_EQ(kit_sound_play_count(s), 2);
    // a streamed track wraps to its loop point, and resumes where it was stopped
    SetCreateSoundDataType(DX_SOUNDDATATYPE_FILE);
    int m = LoadSoundMem("half.wav");
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
    ASSERT_GT(m, 0);
    SetLoopPosSoundMem(100, m);
    PlaySoundMem(m, DX_PLAYTYPE_LOOP, FALSE);
    EXPECT_EQ(CheckSoundMem(m), 1);
    for (int i = 0; i < 36; i++) ScreenFlip();  // 600 ms: 500 to the end, then 100 past the loop
    // 36 frames is 600 ms: 500 ms reaches the end, playback wraps to the 100 ms loop point, and
    // 100 ms more gives 200. The 2 ms tolerance allows for rounding in the frame time.
    EXPECT_NEAR(kit_sound_position(m), 200, 2);
    StopSoundMem(m);
    for (int i = 0; i < 10; i++) ScreenFlip();
    EXPECT_NEAR(kit_sound_position(m), 200, 2);
    // FALSE resumes from the stopped position: 6 frames is 100 ms, taking 200 to 300.
    PlaySoundMem(m, DX_PLAYTYPE_LOOP, FALSE);
    for (int i = 0; i < 6; i++) ScreenFlip();
    EXPECT_NEAR(kit_sound_position(m), 300, 2);
    PlaySoundMem(m, DX_PLAYTYPE_LOOP, TRUE);
    EXPECT_EQ(kit_sound_position(m), 0) << "from the top";
    EXPECT_EQ(DeleteSoundMem(m), 0);
    // Once deleted, a sound handle is reported as invalid, -1, and not as stopped, 0.
    EXPECT_EQ(CheckSoundMem(m), -1);
}

// ---- input and clock ----

TEST_F(kit_fixture, ScriptedInputAndVirtualClock) {
    start(KIT_BACKEND_NULL);
    // With the virtual clock on, time advances by frames instead of real time.
    kit_set_virtual_clock(1);
    char keys[256];
    kit_script_key(KEY_INPUT_Z, 1);
    kit_script_key(KEY_INPUT_LSHIFT, 1);
    // Each script call sets the key's current state, so left shift, pressed and then released,
    // reads as up.
    kit_script_key(KEY_INPUT_LSHIFT, 0);
    kit_script_key(KEY_INPUT_DOWN, 1);
    // The pad bits 0x1 | 0x10 read back unchanged as 0x11.
    kit_script_pad(0x1 | 0x10);
    ASSERT_EQ(GetHitKeyStateAll(keys), 0);
    for (int k = 0; k < 256; k++)
        EXPECT_EQ(keys[k], k == KEY_INPUT_Z || k == KEY_INPUT_DOWN ? 1 : 0) << k;
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 0x11);
    kit_script_clear();
    GetHitKeyStateAll(keys);
    EXPECT_EQ(keys[KEY_INPUT_Z], 0);
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 0);
    EXPECT_EQ(ProcessMessage(), 0);
    int t0 = GetNowCount();
    for (int i = 0; i < 3; i++) ScreenFlip();
    // 3 frames at 1000/60 ms each is exactly 50 ms.
    EXPECT_EQ(GetNowCount() - t0, 50);
    for (int i = 0; i < 57; i++) ScreenFlip();
    // 60 frames in total is exactly 1000 ms.
    EXPECT_EQ(GetNowCount() - t0, 1000);
    Sleep(500);
    EXPECT_EQ(GetNowCount() - t0, 1000) << "sleep returns at once on the virtual clock";
    int wx = -1, wy = -1;
    EXPECT_EQ(GetWindowPosition(&wx, &wy), 0) << "a headless window never moves";
    EXPECT_EQ(wx, 0);
    EXPECT_EQ(wy, 0);
}

// ---- fonts ----

TEST_F(kit_fixture, FontAliasesResolve) {
    start(KIT_BACKEND_NULL);
    const struct {
        const char* asked;
        const char* face;
    } cases[] = {{"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ ゴシック", "IPAGothic"}};
    for (auto c : cases) {
        int f = CreateFontToHandle(c.asked, 16, 3, DX_FONTTYPE_ANTIALIASING_EDGE);
        ASSERT_GT(f, 0) << c.asked;
        EXPECT_STREQ(kit_font_face(f), c.face);
    }
    // Handle 0 is not a font, and its face reads as an empty string.
    EXPECT_STREQ(kit_font_face(0), "");
}

// Rightmost column with any lit pixel in the band y0..y1.
int rightmost_lit(const bmp& b, int y0, int y1) {
    // A sum above 60 also counts dim antialiased edge pixels as lit.
    int right = -1;
    for (int y = y0; y < y1; y++)
        for (int x = 0; x < b.w; x++) {
            rgba p = b.at(x, y);
            if (p.r + p.g + p.b > 60 && x > right) right = x;
        }
    return right;
}

TEST_F(kit_fixture, FontWidthsMatchWhatIsDrawn) {
    start(KIT_BACKEND_OFFSCREEN);
    int f = CreateFontToHandle("ＭＳ Ｐゴシック", 20, 3, DX_FONTTYPE_ANTIALIASING);
    ASSERT_GT(f, 0);
    const char* text = "Lantern 42";
    int w = GetDrawStringWidthToHandle(text, static_cast<int>(strlen(text)), f);
    EXPECT_GT(w, 40);
    // Formatted and plain text measure the same: "%d" with 42 gives the same string.
    EXPECT_EQ(GetDrawFormatStringWidthToHandle(f, "Lantern %d", 42), w);
    // Measuring only the first 7 bytes equals measuring "Lantern" alone.
    EXPECT_EQ(GetDrawStringWidthToHandle(text, 7, f),
              GetDrawFormatStringWidthToHandle(f, "Lantern"));
    // Scaling by 2 doubles the width, within one pixel of rounding.
    EXPECT_NEAR(GetDrawExtendFormatStringWidthToHandle(2.0, f, "%s", text), 2 * w, 1);
    // Shift_JIS bytes of "ゲーム" measure the same as the UTF-8 text
    EXPECT_EQ(GetDrawStringWidthToHandle("\x83\x51\x81\x5b\x83\x80", 6, f),
              GetDrawFormatStringWidthToHandle(f, "ゲーム"));
    DrawStringToHandle(100, 100, text, GetColor(255, 255, 255), f);
    DrawExtendFormatStringToHandle(100, 200, 2.0, 2.0, GetColor(255, 255, 255), f, "%s", text);
    SetFontSpaceToHandle(3, f);
    int spaced = GetDrawStringWidthToHandle(text, static_cast<int>(strlen(text)), f);
    // Extra spacing of 3 goes into the 9 gaps between the 10 characters, and not after the last
    // one.
    EXPECT_EQ(spaced, w + 3 * 9);
    DrawStringToHandle(100, 300, text, GetColor(255, 255, 255), f);
    bmp b = screen();
    int r1 = rightmost_lit(b, 100, 130), r2 = rightmost_lit(b, 200, 260),
        r3 = rightmost_lit(b, 300, 330);
    // The rightmost lit column must lie within the measured width, and no more than 4 pixels short
    // of it; for the doubled text, no more than 8 short.
    EXPECT_LE(r1, 100 + w);
    EXPECT_GE(r1, 100 + w - 4);
    EXPECT_LE(r2, 100 + 2 * w);
    EXPECT_GE(r2, 100 + 2 * w - 8);
    EXPECT_LE(r3, 100 + spaced);
    EXPECT_GE(r3, 100 + spaced - 4);
}

TEST_F(kit_fixture, EdgeFontsDrawADarkOutline) {
    start(KIT_BACKEND_OFFSCREEN);
    int f = CreateFontToHandle("ＭＳ ゴシック", 24, 3, DX_FONTTYPE_ANTIALIASING_EDGE, -1, 2);
    ASSERT_GT(f, 0);
    DrawBox(0, 0, 640, 480, GetColor(0, 0, 255), TRUE);
    // The last argument is the edge colour, black here, against a blue background.
    DrawStringToHandle(50, 50, "I", GetColor(255, 255, 255), f, GetColor(0, 0, 0));
    bmp b = screen();
    // along the middle row: blue, then the dark edge, then the white stem
    bool dark = false, white_after_dark = false;
    // Scans one row from left of the stem to its right, and looks for dark edge pixels followed by
    // the white stem.
    for (int x = 45; x < 80; x++) {
        rgba p = b.at(x, 62);
        // The dark test allows a little more blue, since the outline's antialiased edge sits over
        // the blue background.
        if (p.r < 40 && p.g < 40 && p.b < 60) dark = true;
        if (dark && p.r > 200 && p.g > 200) white_after_dark = true;
    }
    EXPECT_TRUE(dark);
    EXPECT_TRUE(white_after_dark);
}

}  // namespace
