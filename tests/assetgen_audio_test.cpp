// The generated sound effects: playable format, clean edges, sane levels, and lengths the sound
// step's restart rule depends on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Holds only the fields the test checks, filled by read_wav; samples gets every 16-bit value of
// the data chunk, with channels interleaved.
struct wav_t {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;  // interleaved
};

// Assembles n bytes from p, least significant first, so bytes 0x44 0xAC give 44100; the caller
// keeps p + n inside b.
uint32_t le(const std::vector<unsigned char>& b, size_t p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; i++) v |= static_cast<uint32_t>(b[p + i]) << (8 * i);
    return v;
}

// Walks the chunks after the 12-byte RIFF header, taking format fields from "fmt " and samples
// from "data". Returns false on a short or non-RIFF file, a chunk running past the end, or a
// missing format or empty sample list.
bool read_wav(const std::string& path, wav_t* w) {
    std::ifstream f(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), {});
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF") return false;
    size_t p = 12;
    while (p + 8 <= b.size()) {
        const std::string id(b.begin() + p, b.begin() + p + 4);
        const uint32_t len = le(b, p + 4, 4);
        // Checked before any chunk body is read, so le never indexes past the buffer.
        if (p + 8 + len > b.size()) return false;
        if (id == "fmt ") {
            w->format = le(b, p + 8, 2);
            w->channels = le(b, p + 10, 2);
            w->rate = le(b, p + 12, 4);
            // Bits per sample sit 14 bytes into the fmt body, after format, channels, rate, byte
            // rate and block align.
            w->bits = le(b, p + 22, 2);
        } else if (id == "data") {
            for (size_t i = 0; i + 1 < len; i += 2)
                w->samples.push_back(static_cast<int16_t>(le(b, p + 8 + i, 2)));
        }
        // Chunks are padded to an even length, so a 9-byte chunk moves p on by 18.
        p += 8 + len + (len & 1);
    }
    return w->format != 0 && !w->samples.empty();
}

TEST(AssetgenAudio, EffectsAreCleanAndLongEnough) {
    // One frame at 60 per second, so 4.5 frames is 0.075 s, about 3308 mono samples at 44100.
    constexpr double frame_s = 1.0 / 60.0;
    const struct {
        const char* file;
        double min_s, max_s;
    } cases[] = {
        // The restart rule assumes the shot still plays after 4 frames and damage after 6.
        {"pshot.wav", 4.5 * frame_s, 0.3},
        {"damage.wav", 6.5 * frame_s, 0.3},
        {"eshot.wav", 0.05, 0.4},
        {"graze.wav", 0.03, 0.3},
        {"cursor.wav", 0.03, 0.3},
        {"pi.wav", 0.05, 0.5},
        {"yes.wav", 0.1, 1.0},
        {"no.wav", 0.1, 1.0},
        {"count.wav", 0.05, 0.5},
        {"gon.wav", 0.1, 1.0},
        {"pdeath.wav", 0.3, 2.0},
        {"bomb.wav", 0.5, 3.0},
        {"spell.wav", 0.5, 3.0},
        {"extend.wav", 0.3, 2.0},
        {"suzu.wav", 0.2, 2.0},
        {"scrash.wav", 0.5, 3.0},
        {"bdeath.wav", 1.0, 5.0},
        {"laser.wav", 0.3, 2.0},
        {"charge.wav", 0.5, 2.0},
        {"powerup.wav", 0.2, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        wav_t w;
        ASSERT_TRUE(read_wav(std::string(TIDEGATE_GAME_DIR) + "/data/se/" + c.file, &w));
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        ASSERT_GE(w.channels, 1);
        // The sample count covers all channels, so dividing by channels gives frames; 13230 mono
        // samples are 0.3 s.
        const double seconds = static_cast<double>(w.samples.size()) / w.channels / w.rate;
        EXPECT_GE(seconds, c.min_s);
        EXPECT_LE(seconds, c.max_s);
        // Starts and ends at rest (no click), no DC, not clipped, clearly audible.
        EXPECT_LT(std::abs(w.samples.front()), 64);
        EXPECT_LT(std::abs(w.samples.back()), 64);
        double sum = 0;
        int peak = 0;
        for (int16_t s : w.samples) {
            sum += s;
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        // The mean over all samples, with both channels together, must stay within 50 of zero.
        EXPECT_LT(std::fabs(sum / w.samples.size()), 50.0);
        EXPECT_LT(peak, 32700);
        // A peak above 4096, an eighth of full scale, counts as audible, while 32700 leaves room
        // under 32767 so clipping is caught.
        EXPECT_GT(peak, 32768 / 8);
    }
}

}  // namespace
