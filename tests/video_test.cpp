// --video: a short recorded game rendered to video files, decoded back with the same libraries
// and held against the game's own picture and sound; and the renders that must write nothing.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/loop.h"
#include "assets/sound.h"
#include "bmp_reader.h"
#include "core/config.h"
#include "platform/kit.h"
#include "platform/kit_video.h"

namespace fs = std::filesystem;

namespace {

// What a video file holds, decoded.
struct decoded_t {
    std::string video_codec, audio_codec;
    int width = 0, height = 0;
    double fps = 0;
    int frames = 0;
    int audio_rate = 0;
    std::vector<float> mono;    // the sound, both channels averaged
    std::vector<uint8_t> rgb;   // frame `keep` as RGB24
};

decoded_t decode(const std::string& path, int keep) {
    decoded_t d;
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) return d;
    avformat_find_stream_info(fmt, nullptr);
    AVCodecContext* dec[2] = {nullptr, nullptr};
    int index[2] = {-1, -1};
    for (int k = 0; k < 2; k++) {
        const AVMediaType type = k == 0 ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO;
        const AVCodec* codec = nullptr;
        index[k] = av_find_best_stream(fmt, type, -1, -1, &codec, 0);
        if (index[k] < 0) continue;
        dec[k] = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(dec[k], fmt->streams[index[k]]->codecpar);
        avcodec_open2(dec[k], codec, nullptr);
        (k == 0 ? d.video_codec : d.audio_codec) = codec->name;
    }
    if (index[0] >= 0) {
        const AVRational r = fmt->streams[index[0]]->avg_frame_rate;
        d.fps = r.den ? av_q2d(r) : 0;
    }
    SwrContext* swr = nullptr;
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    auto drain = [&](int k) {
        while (avcodec_receive_frame(dec[k], frame) == 0) {
            if (k == 0) {
                if (d.frames == keep) {
                    d.width = frame->width;
                    d.height = frame->height;
                    d.rgb.resize(static_cast<size_t>(frame->width) * frame->height * 3);
                    SwsContext* sws = sws_getContext(
                        frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                        frame->width, frame->height, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr,
                        nullptr, nullptr);
                    const int* m = sws_getCoefficients(frame->colorspace == AVCOL_SPC_BT709
                                                           ? SWS_CS_ITU709
                                                           : SWS_CS_DEFAULT);
                    sws_setColorspaceDetails(sws, m, 0, m, 1, 0, 1 << 16, 1 << 16);
                    uint8_t* out[1] = {d.rgb.data()};
                    const int stride[1] = {frame->width * 3};
                    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, out, stride);
                    sws_freeContext(sws);
                }
                if (d.frames == 0) {
                    d.width = frame->width;
                    d.height = frame->height;
                }
                d.frames++;
            } else {
                d.audio_rate = frame->sample_rate;
                if (swr == nullptr) {
                    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
                    swr_alloc_set_opts2(&swr, &mono, AV_SAMPLE_FMT_FLT, frame->sample_rate,
                                        &frame->ch_layout,
                                        static_cast<AVSampleFormat>(frame->format),
                                        frame->sample_rate, 0, nullptr);
                    swr_init(swr);
                }
                const size_t at = d.mono.size();
                d.mono.resize(at + frame->nb_samples);
                uint8_t* out[1] = {reinterpret_cast<uint8_t*>(d.mono.data() + at)};
                swr_convert(swr, out, frame->nb_samples,
                            const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            }
        }
    };
    while (av_read_frame(fmt, pkt) >= 0) {
        for (int k = 0; k < 2; k++)
            if (pkt->stream_index == index[k] && dec[k] != nullptr) {
                avcodec_send_packet(dec[k], pkt);
                drain(k);
            }
        av_packet_unref(pkt);
    }
    for (int k = 0; k < 2; k++)
        if (dec[k] != nullptr) {
            avcodec_send_packet(dec[k], nullptr);
            drain(k);
            avcodec_free_context(&dec[k]);
        }
    swr_free(&swr);
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avformat_close_input(&fmt);
    return d;
}

// Peak signal-to-noise ratio, in dB, of a decoded RGB24 frame `width` pixels wide, scaled up
// `scale` times, against a 640x480 shot: the top-left pixel of each block is compared.
double psnr(const std::vector<uint8_t>& rgb, int width, int scale, const bmp_t& b) {
    double sum = 0;
    for (int y = 0; y < b.h; y++)
        for (int x = 0; x < b.w; x++) {
            int want[3];
            b.px(x, y, &want[0], &want[1], &want[2]);
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * scale * width + x * scale) * 3];
            for (int k = 0; k < 3; k++) sum += (p[k] - want[k]) * (p[k] - want[k]);
        }
    const double mse = sum / (3.0 * b.w * b.h);
    return mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99;
}

int run(const std::string& args) {
    std::vector<std::string> words;
    for (size_t at = 0; at < args.size();) {
        const size_t sp = args.find(' ', at);
        words.push_back(args.substr(at, sp == std::string::npos ? std::string::npos : sp - at));
        at = sp == std::string::npos ? args.size() : sp + 1;
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    const int rc = program_main(static_cast<int>(argv.size()), argv.data());
    kit_script_clear();
    kit_select_backend(KIT_BACKEND_WINDOW);
    return rc;
}

// Effects started so far in this run (all zero without sound).
int effects_started() {
    int n = 0;
    for (int h : se_handle)
        if (h > 0) n += kit_sound_play_count(h);
    return n;
}

// The first iteration whose frame started an effect, seen from the next iteration's start.
long long first_effect_iteration;
void watch_effects(long long i) {
    if (first_effect_iteration < 0 && effects_started() > 0) first_effect_iteration = i - 1;
}

// Files in the folder whose name starts with prefix (a finished video or a temporary one).
std::vector<std::string> files_named(const fs::path& dir, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(e.path().filename().string());
    return found;
}

// The game's data beside a short recorded game: the heroine holds still for two seconds, so
// nothing sounds until she starts to shoot.
class VideoTest : public ::testing::Test {
  protected:
    static constexpr int shoot_from = 120;  // iteration of the recording
    static constexpr int frames = 200;      // iterations of each render: 199 frames shown

    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("tidegate_video_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::create_directory_symlink(fs::path(TIDEGATE_GAME_DIR) / "data", dir_ / "data");
        fs::create_directory_symlink(fs::path(TIDEGATE_GAME_DIR) / "data_s", dir_ / "data_s");
        const fs::path old = fs::current_path();
        fs::current_path(dir_);
        loop_before_frame = [](long long i) { kit_script_key(KEY_INPUT_Z, i >= shoot_from); };
        EXPECT_EQ(run("tidegate --headless --no-draw --start 0,1,0 --frames 400 --record "
                      "short.rpy"),
                  0);
        loop_before_frame = nullptr;
        fs::current_path(old);
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }
    void SetUp() override {
        old_ = fs::current_path();
        fs::current_path(dir_);
        fs::remove(dir_ / "config.dat");
    }
    void TearDown() override {
        loop_before_frame = nullptr;
        kit_video_write_limit(-1);
        fs::current_path(old_);
    }
    // The player's volumes, as the options screen would have saved them.
    static void set_volumes(int bgm, int se) {
        config_load();
        config.bgm_volume = bgm;
        config.se_volume = se;
        ASSERT_EQ(config_write(), 0);
    }

    static fs::path dir_;
    fs::path old_;
};
fs::path VideoTest::dir_;

TEST_F(VideoTest, DecodesBackAsTheGameShowedAndSoundedIt) {
    // The frame compared with --shot: the stage title over the field, moving.
    constexpr int compared = 150;
    // At their default quality H.264 gives 33 dB and VP9 38 dB on this frame (4:2:0 colour
    // halves the detail of the thin saturated rims); the frames one or two before or after it
    // give 25-26 dB, so 30 dB tells codec error from a wrong or late picture.
    constexpr double min_psnr = 30;
    struct case_t {
        const char* out;
        int scale;
        const char* video, *audio;
        int audio_rate;
    };
    const case_t cases[] = {
        {"short.mp4", 1, "h264", "aac", 44100},
        {"short.webm", 2, "vp9", "opus", 48000},
    };
    ASSERT_EQ(run("tidegate --headless --replay short.rpy --frames " + std::to_string(compared + 2) +
                  " --shot " + std::to_string(compared + 1) + ":shot.bmp"),
              0);
    bmp_t shot;
    ASSERT_TRUE(read_bmp("shot.bmp", &shot));
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.out);
        ASSERT_EQ(run(std::string("tidegate --video short.rpy ") + c.out + " --video-scale " +
                      std::to_string(c.scale) + " --frames " + std::to_string(frames)),
                  0);
        const decoded_t d = decode(c.out, compared);
        EXPECT_EQ(d.video_codec, c.video);
        EXPECT_EQ(d.audio_codec, c.audio);
        EXPECT_EQ(d.width, 640 * c.scale);
        EXPECT_EQ(d.height, 480 * c.scale);
        EXPECT_DOUBLE_EQ(d.fps, 60.0);
        // The first iteration loads the game; every later one is a frame of the replay.
        EXPECT_EQ(d.frames, frames - 1);
        EXPECT_EQ(d.audio_rate, c.audio_rate);
        EXPECT_NEAR(static_cast<double>(d.mono.size()) / d.audio_rate, (frames - 1) / 60.0,
                    1 / 60.0);
        ASSERT_EQ(d.rgb.size(), static_cast<size_t>(d.width) * d.height * 3);
        EXPECT_GE(psnr(d.rgb, d.width, c.scale, shot), min_psnr);
        // The stage theme plays from the start: its last second is far from silence.
        double sum = 0;
        const size_t second = static_cast<size_t>(d.audio_rate);
        ASSERT_GT(d.mono.size(), second);
        for (size_t i = d.mono.size() - second; i < d.mono.size(); i++) sum += d.mono[i] * d.mono[i];
        EXPECT_GT(std::sqrt(sum / second), 0.01) << "music below -40 dBFS";
    }
}

TEST_F(VideoTest, AnEffectSoundsFromTheFrameThatStartedIt) {
    // No music: the first sound in the file is the first effect.
    set_volumes(0, 100);
    first_effect_iteration = -1;
    loop_before_frame = watch_effects;
    ASSERT_EQ(run("tidegate --video short.rpy fx.mp4 --frames " + std::to_string(frames)), 0);
    ASSERT_GT(first_effect_iteration, 1) << "something sounds after the quiet start";
    const decoded_t d = decode("fx.mp4", -1);
    ASSERT_GT(d.audio_rate, 0);
    size_t onset = 0;
    while (onset < d.mono.size() && std::fabs(d.mono[onset]) < 0.02f) onset++;
    ASSERT_LT(onset, d.mono.size()) << "the effect is heard";
    // Video frame k is the frame of iteration k + 1.
    const double expected = (first_effect_iteration - 1) / 60.0;
    EXPECT_NEAR(static_cast<double>(onset) / d.audio_rate, expected, 1 / 60.0);
}

TEST_F(VideoTest, RefusalsLeaveNoFileBehind) {
    {
        std::FILE* f = std::fopen("damaged.rpy", "wb");
        std::fputs("not a replay", f);
        std::fclose(f);
        f = std::fopen("taken.mp4", "wb");
        std::fputs("keep me", f);
        std::fclose(f);
        ASSERT_EQ(mkfifo("pipe.mp4", 0644), 0);
    }
    struct case_t {
        const char* what;
        std::string args;
        const char* out;
        long long write_limit;
        int status;
    };
    const case_t cases[] = {
        {"an existing OUT without --force", "short.rpy taken.mp4", "taken.mp4", -1, 1},
        {"a named pipe", "short.rpy pipe.mp4", "pipe.mp4", -1, 1},
        {"a damaged replay", "damaged.rpy new.mp4", "new.mp4", -1, 2},
        {"a full disk", "short.rpy full.mp4", "full.mp4", 40000, 1},
        {"an unknown kind of file", "short.rpy film.avi", "film.avi", -1, 2},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        kit_video_write_limit(c.write_limit);
        EXPECT_EQ(run("tidegate --video " + c.args + " --frames " + std::to_string(frames)),
                  c.status);
        kit_video_write_limit(-1);
        std::vector<std::string> left = files_named(dir_, c.out);
        // What was there before stays as it was; nothing new, not even a temporary file.
        const bool was_there = std::string(c.out) == "taken.mp4" || std::string(c.out) == "pipe.mp4";
        EXPECT_EQ(left.size(), was_there ? 1u : 0u);
    }
    std::FILE* f = std::fopen("taken.mp4", "rb");
    char kept[16] = {};
    ASSERT_NE(f, nullptr);
    std::fgets(kept, sizeof kept, f);
    std::fclose(f);
    EXPECT_STREQ(kept, "keep me");
    struct stat st;
    ASSERT_EQ(stat("pipe.mp4", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // With --force the same file is replaced by a whole video.
    ASSERT_EQ(run("tidegate --video short.rpy taken.mp4 --force --frames 20"), 0);
    EXPECT_EQ(decode("taken.mp4", -1).frames, 19);
    EXPECT_EQ(files_named(dir_, "taken.mp4").size(), 1u);
}

}  // namespace
