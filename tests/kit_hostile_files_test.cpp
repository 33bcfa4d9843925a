// Damaged sound and image files given to the kit's loaders: refused or loaded, never read past.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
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

namespace {

uint32_t crc32_of(const bytes& b) {
    uint32_t c = 0xffffffffu;
    for (unsigned char x : b) {
        c ^= x;
        for (int k = 0; k < 8; k++) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return ~c;
}

// A 68-byte PNG declaring w x h pixels: a sound header and a few bytes of pixel data, enough for
// a decoder to go on and reserve the whole image.
bytes png_header(unsigned w, unsigned h) {
    auto be32 = [](uint32_t v) {
        return bytes{bytes::value_type(v >> 24), bytes::value_type(v >> 16),
                     bytes::value_type(v >> 8), bytes::value_type(v)};
    };
    auto chunk = [&](const char* type, const bytes& body) {
        const bytes typed = cat({tag(type), body});
        return cat({be32(static_cast<uint32_t>(body.size())), typed, be32(crc32_of(typed))});
    };
    const bytes eight_zeros = {0x78, 0x9c, 0x63, 0x60, 0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x01};
    return cat({{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'},
                chunk("IHDR", cat({be32(w), be32(h), {8, 6, 0, 0, 0}})), chunk("IDAT", eight_zeros),
                chunk("IEND", {})});
}

long max_rss_kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

// A few bytes declaring a giant image are refused from the header, before any memory is reserved
// for its pixels, whether the image is drawn or only measured.
TEST_F(KitHostileFiles, ImagesDeclaringMoreThanTheGameUsesAreRefusedBeforeDecoding) {
    struct case_t {
        unsigned w, h;
    };
    const case_t cases[] = {{65535, 65535}, {20000, 20000}, {4097, 16}, {16, 4097}};
    for (const int backend : {KIT_BACKEND_OFFSCREEN, KIT_BACKEND_NULL})
        for (const case_t& c : cases) {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " on back end " +
                         std::to_string(backend));
            put("big.png", png_header(c.w, c.h));
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
#ifndef __SANITIZE_ADDRESS__  // (its shadow memory already takes more room than this)
                // Room for what a 20000x20000 decode would touch, not for a 65535x65535 one.
                rlimit cap{};
                getrlimit(RLIMIT_AS, &cap);
                cap.rlim_cur = 6ull << 30;
                setrlimit(RLIMIT_AS, &cap);
#endif
                kit_select_backend(backend);
                if (DxLib_Init() != 0) _exit(3);
                const long before = max_rss_kb();
                const int g = LoadGraph("big.png");
                const long grown_mb = (max_rss_kb() - before) / 1024;
                _exit(g != -1 ? 1 : grown_mb > 64 ? 2 : 0);
            }
            int status = 0;
            waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "1: loaded, 2: memory reserved, 3: no kit";
        }
}

namespace {

// Runs load (true when the file was loaded) in a child process on the given back end, with its
// standard error going to err.txt: 0 when the file was refused and the child's peak memory grew
// by no more than 64 MB, 1 when it was loaded, 2 when memory grew, 3 when the kit did not start.
int refused_without_reading(int backend, bool (*load)()) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (std::freopen("err.txt", "w", stderr) == nullptr) _exit(4);
        kit_select_backend(backend);
        if (DxLib_Init() != 0) _exit(3);
        const long before = max_rss_kb();
        const bool loaded = load();
        const long grown_mb = (max_rss_kb() - before) / 1024;
        std::fflush(stderr);
        _exit(loaded ? 1 : grown_mb > 64 ? 2 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp_text(const char* path) {
    std::string out;
    if (FILE* f = std::fopen(path, "rb")) {
        for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
        std::fclose(f);
    }
    return out;
}

}  // namespace

// A data file of a gigabyte (sparse: no disk is used) with a sound start is refused from its
// size alone, before anything is read or reserved, with one line saying what and why.
TEST_F(KitHostileFiles, DataFilesFarLargerThanTheirKindAreRefusedUnread) {
    struct case_t {
        const char* what;
        const char* name;
        bytes head;
        int backend;
        bool (*load)();
        const char* says;
    };
    const bytes wav_head = cat({tag("RIFF"), le32(0x3ffffff8u), tag("WAVE"), tag("fmt "), le32(16),
                                {1, 0, 2, 0}, le32(44100), le32(176400), {4, 0, 16, 0},
                                tag("data"), le32(0x3fffffd0u)});
    const bytes mp3_head = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0, 0xff, 0xfb, 0x90, 0x64};
    const case_t cases[] = {
        {"a sound effect", "cursor.wav", wav_head, KIT_BACKEND_NULL,
         [] { return LoadSoundMem("cursor.wav") > 0; }, "more than a sound effect of the game"},
        {"a piece of music", "title.mp3", mp3_head, KIT_BACKEND_NULL,
         [] {
             SetCreateSoundDataType(DX_SOUNDDATATYPE_FILE);
             return LoadSoundMem("title.mp3") > 0;
         },
         "more than a piece of music of the game"},
        {"an image declaring 65535x65535", "big.png", png_header(65535, 65535),
         KIT_BACKEND_OFFSCREEN, [] { return LoadGraph("big.png") > 0; }, "not loaded"},
        {"an image of a usable size", "pad.png", png_header(16, 16), KIT_BACKEND_OFFSCREEN,
         [] { return LoadGraph("pad.png") > 0; }, "more than an image of the game"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.name, c.head);
        ASSERT_EQ(truncate(c.name, 1ll << 30), 0);
        EXPECT_EQ(refused_without_reading(c.backend, c.load), 0)
            << "1: loaded, 2: read or reserved, 3: no kit";
        const std::string err = slurp_text("err.txt");
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        std::remove(c.name);
    }
}
