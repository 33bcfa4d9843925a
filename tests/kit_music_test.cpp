// Streamed music: the decoder's output across a loop wrap, and the kit's music handle driving it
// (stop and resume, volume, single plays) with the output pulled by hand instead of a device.
#include "platform/kit_music.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kit.h"

using namespace kit;

namespace {

// TIDEGATE_GAME_DIR comes from the build and points at the game's files.
std::string track_path(const char* name) {
    return std::string(TIDEGATE_GAME_DIR) + "/data/music/" + name;
}

std::vector<unsigned char> read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // An unopened file gives an empty range, which the callers assert against.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Samples the encoder was given, from the LAME tag in the first frame: frames x 1152 less the
// encoder delay and the padding; -1 when the tag is missing.
int64_t tagged_length(const std::vector<unsigned char>& b) {
    // The Info or Xing header is looked for only within the first 200 bytes of the first frame.
    size_t tag = 0;
    while (tag + 4 <= b.size() && tag < 200 && memcmp(&b[tag], "Info", 4) != 0 &&
           memcmp(&b[tag], "Xing", 4) != 0)
        tag++;
    constexpr size_t lame = 120;  // after the Xing fields: flags, frames, bytes, toc, quality
    // Flags 0x0f mean frames, bytes, table and quality are all present, which puts the LAME fields
    // at a fixed 120 bytes (4 tag + 4 flags + 4 + 4 + 100 + 4); the extra 24 keep the delay and
    // padding bytes at 141 to 143 in range.
    if (tag >= 200 || tag + lame + 24 > b.size() || b[tag + 7] != 0x0f) return -1;
    const int64_t frame_count =
        b[tag + 8] << 24 | b[tag + 9] << 16 | b[tag + 10] << 8 | b[tag + 11];
    const unsigned char* d = &b[tag + lame + 21];
    // Delay and padding share three bytes, 12 bits each: delay in the first 12, padding in the
    // last 12.
    const int delay = d[0] << 4 | d[1] >> 4;
    const int padding = (d[1] & 0x0f) << 8 | d[2];
    return frame_count * 1152 - delay - padding;
}

// The whole track decoded straight through, one single play.
std::vector<int16_t> decode_all(const std::vector<unsigned char>& bytes) {
    music_stream_t m;
    EXPECT_TRUE(music_stream_open(&m, bytes.data(), bytes.size()));
    // Looping stays off, so the fill stops at the end and ended is set.
    m.playing = true;
    std::vector<int16_t> pcm;
    int16_t buf[4096 * 2];
    int n;
    while ((n = music_stream_fill(&m, buf, 4096)) > 0) pcm.insert(pcm.end(), buf, buf + n * 2);
    EXPECT_TRUE(m.ended);
    EXPECT_EQ(static_cast<int64_t>(pcm.size() / 2), m.length);
    music_stream_close(&m);
    return pcm;
}

// Frames [from, from + count) of a decoded track.
std::vector<int16_t> frames(const std::vector<int16_t>& pcm, int64_t from, int64_t count) {
    // Frame offsets are doubled into sample offsets of the interleaved data.
    return {pcm.begin() + from * 2, pcm.begin() + (from + count) * 2};
}

std::vector<int16_t> pull(int count) {
    // Prefilled with 12345 so a pull that writes nothing cannot pass silent().
    std::vector<int16_t> out(static_cast<size_t>(count) * 2, 12345);
    kit_music_pull(out.data(), count);
    return out;
}

bool silent(const std::vector<int16_t>& pcm) {
    for (int16_t v : pcm)
        if (v != 0) return false;
    return true;
}

}  // namespace

TEST(KitMusic, LoopSampleIsTheFloorOfTheMilliseconds) {
    // 1 ms is 44.1 samples, floored to 44; 3001 ms is 132344.1, floored to 132344; negatives clamp
    // to 0.
    EXPECT_EQ(music_loop_sample(0), 0);
    EXPECT_EQ(music_loop_sample(1), 44);
    EXPECT_EQ(music_loop_sample(3001), 132344);
    EXPECT_EQ(music_loop_sample(37000), 1631700);
    EXPECT_EQ(music_loop_sample(-5), 0);
}

TEST(KitMusic, WrapGoesFromTheLastSampleStraightToTheLoopSample) {
    const struct {
        const char* file;
        int loop_ms;
    } cases[] = {{"2_1.mp3", 1}, {"3_1.mp3", 3001}, {"1_0.mp3", 28000}};
    for (auto c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<unsigned char> bytes = read_file(track_path(c.file));
        ASSERT_FALSE(bytes.empty());
        std::vector<int16_t> ref = decode_all(bytes);
        const int64_t len = static_cast<int64_t>(ref.size() / 2);
        EXPECT_EQ(len, tagged_length(bytes)) << "encoder delay and padding trimmed";
        const int64_t loop = music_loop_sample(c.loop_ms);
        // 3000 frames are compared on each side of the wrap; the track must be longer than the
        // loop point plus that.
        constexpr int64_t span = 3000;
        ASSERT_GT(len, loop + span);

        music_stream_t m;
        ASSERT_TRUE(music_stream_open(&m, bytes.data(), bytes.size()));
        m.playing = m.looping = true;
        m.loop_sample = loop;
        // Starts 3000 frames before the end so the wrap comes within the first few fills.
        ASSERT_TRUE(music_stream_seek(&m, len - span));
        std::vector<int16_t> got;
        int16_t buf[777 * 2];  // an odd size so the wrap falls inside a fill
        // 6000 frames are wanted; 777 does not divide that, so the last fill overshoots and the
        // resize cuts it back.
        while (got.size() < 2 * span * 2) {
            // While looping, every fill is full, including the one holding the wrap.
            EXPECT_EQ(music_stream_fill(&m, buf, 777), 777);
            got.insert(got.end(), buf, buf + 777 * 2);
        }
        got.resize(2 * span * 2);
        std::vector<int16_t> want = frames(ref, len - span, span);
        std::vector<int16_t> after = frames(ref, loop, span);
        want.insert(want.end(), after.begin(), after.end());
        EXPECT_TRUE(got == want) << "the wrap must join the end to the loop point, nothing between";
        EXPECT_TRUE(m.playing);
        EXPECT_FALSE(m.ended);
        music_stream_close(&m);
    }
}

TEST(KitMusic, RejectsBytesThatAreNotATrack) {
    const unsigned char junk[] = "RIFF....WAVEfmt this is no mpeg stream at all";
    music_stream_t m;
    EXPECT_FALSE(music_stream_open(&m, junk, sizeof junk));
    // A failed open leaves no decoder handle behind.
    EXPECT_EQ(m.mh, nullptr);
    EXPECT_FALSE(music_stream_open(&m, nullptr, 0));
}

struct kit_music_fixture : ::testing::Test {
    std::vector<int16_t> ref;
    int h = -1;
    void SetUp() override {
        ref = decode_all(read_file(track_path("2_1.mp3")));
        // Music is decoded with no device, pulled by hand through kit_music_pull; TearDown turns
        // this back off.
        kit_music_decode_headless(true);
        kit_select_backend(KIT_BACKEND_NULL);
        ASSERT_EQ(DxLib_Init(), 0);
        // The file data type makes this load a streamed music handle; the type is put back so
        // later loads take the default.
        SetCreateSoundDataType(DX_SOUNDDATATYPE_FILE);
        h = LoadSoundMem(track_path("2_1.mp3").c_str());
        SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
        ASSERT_GT(h, 0);
    }
    void TearDown() override {
        DxLib_End();
        kit_select_backend(KIT_BACKEND_WINDOW);
        kit_music_decode_headless(false);
    }
};

TEST_F(kit_music_fixture, StopResumeAndVolume) {
    // Loop point at 1 ms, set before the first play.
    SetLoopPosSoundMem(1, h);
    EXPECT_TRUE(silent(pull(500))) << "nothing before a play";
    PlaySoundMem(h, DX_PLAYTYPE_LOOP, FALSE);
    EXPECT_EQ(CheckSoundMem(h), 1);
    EXPECT_TRUE(pull(1000) == frames(ref, 0, 1000));
    StopSoundMem(h);
    EXPECT_EQ(CheckSoundMem(h), 0);
    EXPECT_TRUE(silent(pull(700)));
    // Position is in whole milliseconds: 1000 frames at 44100 are 22.67 ms, truncated to 22.
    EXPECT_EQ(kit_sound_position(h), 1000 * 1000 / 44100);
    PlaySoundMem(h, DX_PLAYTYPE_LOOP, FALSE);
    EXPECT_TRUE(pull(1000) == frames(ref, 1000, 1000)) << "resumes at the sample it stopped on";
    // silent at volume 0, but the track goes on underneath
    SetVolumeSoundMem(0, h);
    EXPECT_TRUE(silent(pull(1000)));
    SetVolumeSoundMem(10000, h);
    EXPECT_TRUE(pull(1000) == frames(ref, 3000, 1000));
    // -20 dB scales every sample by a tenth
    SetVolumeSoundMem(8000, h);
    std::vector<int16_t> quiet = pull(1000);
    std::vector<int16_t> full = frames(ref, 4000, 1000);
    for (size_t i = 0; i < full.size(); i++) ASSERT_NEAR(quiet[i], full[i] * 0.1, 1.0) << i;
    SetVolumeSoundMem(10000, h);
    // The third argument TRUE restarts from the top instead of resuming.
    PlaySoundMem(h, DX_PLAYTYPE_LOOP, TRUE);
    EXPECT_TRUE(pull(1000) == frames(ref, 0, 1000)) << "from the top";
    // Deleting the handle returns 0 and stops its output.
    EXPECT_EQ(DeleteSoundMem(h), 0);
    EXPECT_TRUE(silent(pull(100)));
}

TEST_F(kit_music_fixture, SinglePlayEndsAndLoopKeepsGoing) {
    const int len = static_cast<int>(ref.size() / 2);
    PlaySoundMem(h, DX_PLAYTYPE_BACK);
    // Pulls 2000 frames past the end to check that nothing follows a single play.
    std::vector<int16_t> all = pull(len + 2000);
    EXPECT_TRUE(frames(all, 0, len) == ref);
    EXPECT_TRUE(silent(frames(all, len, 2000))) << "nothing after the end of a single play";
    EXPECT_EQ(CheckSoundMem(h), 0);
    // A frame flip after the end does not bring the handle back to playing.
    ScreenFlip();
    EXPECT_EQ(CheckSoundMem(h), 0);
    // a loop from 0 ms plays the track twice over without a seam
    SetLoopPosSoundMem(0, h);
    PlaySoundMem(h, DX_PLAYTYPE_LOOP);
    // With the loop at sample 0, the second pass must match the reference from its very first
    // frame.
    std::vector<int16_t> twice = pull(2 * len);
    EXPECT_TRUE(frames(twice, 0, len) == ref);
    EXPECT_TRUE(frames(twice, len, len) == ref);
    EXPECT_EQ(CheckSoundMem(h), 1);
}
