// The offline sound output: effects decoded from WAV bytes and mixed over the music the way the
// window's mixer does (the music first, each voice scaled in 128ths, truncated, added, clipped).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kit_backend.h"

namespace {

// A PCM RIFF WAVE of the given layout around the sample bytes.
std::vector<unsigned char> wav(int channels, int bits, unsigned rate,
                               const std::vector<unsigned char>& data, int format = 1) {
    std::vector<unsigned char> b;
    auto u16 = [&](unsigned v) {
        b.push_back(v & 0xff);
        b.push_back((v >> 8) & 0xff);
    };
    auto u32 = [&](unsigned v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size counts everything after its own eight bytes: 4 for WAVE, 24 for the fmt chunk
    // (8 of header, 16 of body) and 8 for the data chunk header, hence 36 plus the sample bytes.
    u32(static_cast<unsigned>(36 + data.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(static_cast<unsigned>(format));
    u16(static_cast<unsigned>(channels));
    u32(rate);
    // Byte rate and block align follow from the layout, e.g. mono 16 bit at 44100 gives 88200
    // bytes a second and 2 bytes a frame; integer division truncates odd widths such as 12 bits.
    u32(rate * channels * bits / 8);
    u16(static_cast<unsigned>(channels * bits / 8));
    u16(static_cast<unsigned>(bits));
    tag("data");
    u32(static_cast<unsigned>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Little-endian bytes of each sample; negatives go through the unsigned cast as two's complement,
// so -1000 (0xfc18) becomes 0x18 then 0xfc.
std::vector<unsigned char> s16(const std::vector<int16_t>& v) {
    std::vector<unsigned char> out;
    for (int16_t x : v) {
        out.push_back(static_cast<unsigned>(x) & 0xff);
        out.push_back((static_cast<unsigned>(x) >> 8) & 0xff);
    }
    return out;
}

// Music that is a constant level on both sides.
int16_t music_level;
// The music callback fills interleaved stereo, so a request for frames asks for twice as many
// samples.
void constant_music(int16_t* pcm, int frames) {
    for (int i = 0; i < frames * 2; i++) pcm[i] = music_level;
}

struct MixTest : ::testing::Test {
    void SetUp() override {
        // music_level is a global read by the callback, so each test starts it from silence and
        // the expected sums hold only the voices.
        music_level = 0;
        kit::mix_open(constant_music);
        // Four voices: the tests use 0, 1 and 2, and 99 as one past them.
        kit::mix_voices_reserve(4);
    }
    void TearDown() override {
        // Every effect that load accepted is freed before the mixer closes.
        for (auto* fx : loaded) kit::mix_effect_free(fx);
        kit::mix_close();
    }
    // Keeps each accepted effect for TearDown; ms gets the loader's length in milliseconds,
    // starting from 0.
    kit::device_t::effect_t* load(const std::vector<unsigned char>& bytes, double* ms = nullptr) {
        double length = 0;
        auto* fx = kit::mix_effect_load(bytes.data(), bytes.size(), &length);
        if (fx != nullptr) loaded.push_back(fx);
        if (ms != nullptr) *ms = length;
        return fx;
    }
    std::vector<int16_t> pull(int frames) {
        // Two samples a frame, left then right, so out[i * 2] is frame i's left side.
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        kit::mix_pull(out.data(), frames);
        return out;
    }
    std::vector<kit::device_t::effect_t*> loaded;
};

TEST_F(MixTest, DecodesPcmWavesAndRefusesTheRest) {
    struct case_t {
        const char* what;
        std::vector<unsigned char> bytes;
        bool ok;
        double ms;
    };
    std::vector<unsigned char> cut = wav(1, 16, 44100, s16(std::vector<int16_t>(441, 100)));
    // 441 samples are 882 data bytes; dropping 441 leaves 220 whole frames, 220 / 44100 = 4.99 ms,
    // inside the 0.05 of the expected 5.
    cut.resize(cut.size() - 441);  // the data chunk claims more than the file holds
    std::vector<unsigned char> no_data = wav(1, 16, 44100, {});
    // 12 bytes of RIFF header plus the 24-byte fmt chunk: the data tag is gone.
    no_data.resize(36);  // the header and fmt chunk only
    const case_t cases[] = {
        {"mono 16 bit", wav(1, 16, 44100, s16(std::vector<int16_t>(441, 100))), true, 10},
        {"stereo 8 bit", wav(2, 8, 44100, std::vector<unsigned char>(882, 200)), true, 10},
        {"another rate", wav(1, 16, 22050, s16(std::vector<int16_t>(441, 100))), true, 20},
        {"cut short: what is there", cut, true, 5},
        {"not PCM", wav(1, 16, 44100, s16({1, 2}), 3), false, 0},
        {"three channels", wav(3, 16, 44100, s16({1, 2, 3})), false, 0},
        {"12 bits", wav(1, 12, 44100, s16({1, 2})), false, 0},
        {"no data chunk", no_data, false, 0},
        {"not RIFF", std::vector<unsigned char>(64, 'x'), false, 0},
        {"nothing", {}, false, 0},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        double ms = -1;
        kit::device_t::effect_t* fx = load(c.bytes, &ms);
        EXPECT_EQ(fx != nullptr, c.ok);
        if (fx != nullptr) {
            // 441 frames at 44100 are 10 ms, 882 stereo 8-bit bytes are also 441 frames, and 441
            // at 22050 are 20 ms.
            EXPECT_NEAR(ms, c.ms, 0.05);
        }
    }
}

TEST_F(MixTest, VoicesAddToTheMusicAtTheirVolumeAndClip) {
    // Mono plays on both sides; the samples run 1000, -1000, 30000.
    auto* fx = load(wav(1, 16, 44100, s16({1000, -1000, 30000})));
    ASSERT_NE(fx, nullptr);
    music_level = 5000;
    kit::mix_voice_play(0, fx, 0.5, false);  // 64/128
    // Full volume adds the sample unscaled, so the second voice contributes 1000, -1000, 30000.
    kit::mix_voice_play(1, fx, 1.0, false);
    EXPECT_TRUE(kit::mix_voice_playing(0, fx));
    const std::vector<int16_t> out = pull(4);
    // 5000 + 500 + 1000; 5000 - 500 - 1000; 5000 + 15000 + 30000 clipped; the music alone.
    const int16_t want[4] = {6500, 3500, 32767, 5000};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(out[i * 2], want[i]) << "frame " << i;
        EXPECT_EQ(out[i * 2 + 1], want[i]) << "frame " << i;
    }
    // A single play is over with its last sample.
    EXPECT_FALSE(kit::mix_voice_playing(0, nullptr));
    EXPECT_FALSE(kit::mix_voice_playing(1, nullptr));
}

TEST_F(MixTest, ScalingTruncatesTowardZeroAsTheWindowsMixerDoes) {
    auto* fx = load(wav(1, 16, 44100, s16({-3, 3, -32768})));
    ASSERT_NE(fx, nullptr);
    // 0.3 becomes 38/128, the mono sample again appearing on both sides, even indexes being the
    // left.
    kit::mix_voice_play(0, fx, 0.3, false);  // volume 38/128
    const std::vector<int16_t> out = pull(3);
    // -3 * 38 / 128 is -114 / 128, which truncates to 0 in C++ where a floor would give -1; -32768
    // comes out exactly -9728.
    EXPECT_EQ(out[0], -3 * 38 / 128);
    EXPECT_EQ(out[2], 3 * 38 / 128);
    EXPECT_EQ(out[4], -32768 * 38 / 128);
}

TEST_F(MixTest, LoopsHaltsAndGainChangesFollowTheVoice) {
    auto* fx = load(wav(1, 16, 44100, s16({100, 200})));
    auto* other = load(wav(1, 16, 44100, s16({7, 7})));
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(other, nullptr);
    kit::mix_voice_play(2, fx, 1.0, true);
    std::vector<int16_t> out = pull(5);
    // Even indexes are the left side: the two-sample effect repeats 100, 200 for as long as it is
    // pulled.
    EXPECT_EQ((std::vector<int16_t>{out[0], out[2], out[4], out[6], out[8]}),
              (std::vector<int16_t>{100, 200, 100, 200, 100}));
    // A change meant for another effect leaves the voice alone.
    kit::mix_voice_gain(2, other, 0.0);
    kit::mix_voice_halt(2, other);
    EXPECT_TRUE(kit::mix_voice_playing(2, fx));
    // With the music at 0, a zero gain makes the output exactly 0.
    kit::mix_voice_gain(2, fx, 0.0);
    out = pull(1);
    EXPECT_EQ(out[0], 0);
    EXPECT_TRUE(kit::mix_voice_playing(2, fx)) << "silent but still playing";
    kit::mix_voice_halt(2, fx);
    EXPECT_FALSE(kit::mix_voice_playing(2, nullptr));
    // Voices that do not exist are no trouble.
    kit::mix_voice_play(99, fx, 1.0, false);
    EXPECT_FALSE(kit::mix_voice_playing(99, nullptr));
}

}  // namespace
