// Video files over FFmpeg's libraries: the back buffer, scaled pixel for pixel, as H.264 or VP9,
// and the offline mix as AAC or Opus, muxed into MP4, WebM or Matroska. One video at a time;
// its bytes go through our own writer so a failed write is seen at once and nothing of the
// library touches the file system.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

#include "platform/kit_internal.h"
#include "platform/kit_video.h"
#include "platform/kit_music.h"

namespace kit {
namespace {

constexpr int fps = 60;
// 735 sound frames go with each video frame; the assert guarantees the division is exact (735 × 60
// = 44100), so the sound track never drifts from the picture over a long video.
constexpr int mix_frames = music_rate / fps;  // 735: a frame's sound, exactly
static_assert(mix_frames * fps == music_rate);

// One row per container: which muxer and encoders to use, the rate and bit rate the sound is
// encoded at (resampled from music_rate), and the range of the CRF quality value.
struct kind_t {
    const char* ext;
    const char* muxer;
    const char* video_codec;
    const char* audio_codec;
    int audio_rate;
    int audio_bit_rate;
    int crf_max, crf_default;
};
// H.264 at CRF 20 keeps the bullets' sharp rims; VP9's scale is wider (0-63).
constexpr kind_t kinds[] = {
    {".mp4", "mp4", "libx264", "aac", 44100, 192000, 51, 20},
    {".webm", "webm", "libvpx-vp9", "libopus", 48000, 160000, 63, 32},
    {".mkv", "matroska", "libx264", "aac", 44100, 192000, 51, 20},
};
// The index into kinds is the kind number kit_video_kind returns and kit_video_begin takes.
constexpr int kind_n = sizeof kinds / sizeof kinds[0];

// The one video being made; release resets it to these defaults, so fd -1 and null pointers mean
// nothing is open, and active says whether frames may be added.
struct video_t {
    int fd = -1;
    long long written = 0;
    // Once non-zero, every later write_packet fails with this errno, and the public calls report
    // it as a write failure rather than an encoder one.
    int write_errno = 0;
    AVFormatContext* fmt = nullptr;
    unsigned char* io_buf = nullptr;
    AVCodecContext* venc = nullptr;
    AVCodecContext* aenc = nullptr;
    AVStream* vst = nullptr;
    AVStream* ast = nullptr;
    AVFrame* vframe = nullptr;
    AVFrame* aframe = nullptr;
    AVPacket* pkt = nullptr;
    SwsContext* sws = nullptr;
    SwrContext* swr = nullptr;
    AVAudioFifo* fifo = nullptr;
    // From 1 to 4, checked in kit_video_begin; the encoded size is the screen size times this.
    int scale = 1;
    // vpts counts video frames in a 1/60 time base; apts counts sound samples at the encoder's own
    // rate.
    int64_t vpts = 0, apts = 0;
    std::vector<uint32_t> argb, big;  // the back buffer, and scaled up
    std::vector<int16_t> pcm;
    std::vector<uint8_t> conv;  // resampled sound before the fifo
    bool active = false;
};

video_t vid;
// Negative means no limit; otherwise the file offset past which write_packet reports ENOSPC.
long long write_limit = -1;

// With code 0 only the message is written; otherwise the library's text for the code follows a
// colon. snprintf cuts either to cap.
void say(char* err, size_t cap, const char* what, int code) {
    if (err == nullptr || cap == 0) return;
    if (code == 0) {
        std::snprintf(err, cap, "%s", what);
        return;
    }
    char why[AV_ERROR_MAX_STRING_SIZE];
    av_strerror(code, why, sizeof why);
    std::snprintf(err, cap, "%s: %s", what, why);
}

// The library's writes, straight into the file; a short or failed write is an error it sees.
int write_packet(void*, uint8_t* buf, int size) {
    // The first failure sticks: later writes fail at once with the same errno, so no bytes land
    // after a gap.
    if (vid.write_errno != 0) return AVERROR(vid.write_errno);
    const uint8_t* p = buf;
    int left = size;
    while (left > 0) {
        long long room = left;
        if (write_limit >= 0) {
            // The test hook: past the limit the disk is "full".
            const off_t at = lseek(vid.fd, 0, SEEK_CUR);
            // Room is what lies below the limit from the current offset, capped at what is left;
            // for example limit 100, offset 90, 30 bytes left gives room 10, and the next pass
            // finds room 0.
            room = at >= 0 && write_limit > at ? write_limit - at : 0;
            if (room > left) room = left;
            if (room == 0) {
                vid.write_errno = ENOSPC;
                return AVERROR(ENOSPC);
            }
        }
        const ssize_t n = write(vid.fd, p, static_cast<size_t>(room));
        // An interrupted write is retried without counting it as a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 bytes is treated as a full disk.
            vid.write_errno = n < 0 ? errno : ENOSPC;
            return AVERROR(vid.write_errno);
        }
        p += n;
        left -= static_cast<int>(n);
        vid.written += n;
    }
    // The full size is returned only after every byte went out; partial writes loop above.
    return size;
}

int64_t seek_packet(void*, int64_t offset, int whence) {
    // AVSEEK_SIZE asks for the file's size instead of a move; it comes from fstat.
    if (whence == AVSEEK_SIZE) {
        struct stat st;
        return fstat(vid.fd, &st) == 0 ? st.st_size : AVERROR(errno);
    }
    // AVSEEK_FORCE is a library flag that lseek does not know, so it is masked off.
    const off_t at = lseek(vid.fd, offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : at;
}

void release() {
    if (vid.fmt != nullptr) {
        if (vid.fmt->pb != nullptr) {
            // The AVIO buffer is freed by hand because avio_context_free leaves it, and with
            // custom IO avformat_free_context does not free pb either.
            av_freep(&vid.fmt->pb->buffer);
            avio_context_free(&vid.fmt->pb);
        }
        avformat_free_context(vid.fmt);
    }
    avcodec_free_context(&vid.venc);
    avcodec_free_context(&vid.aenc);
    av_frame_free(&vid.vframe);
    av_frame_free(&vid.aframe);
    av_packet_free(&vid.pkt);
    sws_freeContext(vid.sws);
    swr_free(&vid.swr);
    if (vid.fifo != nullptr) av_audio_fifo_free(vid.fifo);
    // Everything returns to its defaults, active included; fd is never closed here, it stays the
    // caller's.
    vid = video_t{};
}

// Sends one frame (null: drain) to an encoder and writes every packet it gives back.
int encode(AVCodecContext* enc, AVStream* st, AVFrame* frame) {
    // EAGAIN from receive means the encoder wants more input and EOF means a drain finished; both
    // end the loop as success.
    int ret = avcodec_send_frame(enc, frame);
    if (ret < 0) return ret;
    for (;;) {
        ret = avcodec_receive_packet(enc, vid.pkt);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) return 0;
        if (ret < 0) return ret;
        // Packets carry the encoder's time base; the muxer may have changed the stream's time base
        // in avformat_write_header, so they are rescaled.
        av_packet_rescale_ts(vid.pkt, enc->time_base, st->time_base);
        vid.pkt->stream_index = st->index;
        // The interleaving writer takes the packet's data and blanks it, so pkt can be reused for
        // the next receive.
        ret = av_interleaved_write_frame(vid.fmt, vid.pkt);
        if (ret < 0) return ret;
    }
}

// Encodes whole encoder frames from the fifo (and, at the end, what is left).
int encode_audio(bool last) {
    // A frame_size of 0 means the encoder takes any frame length; 960 samples is used as the chunk
    // then.
    const int size = vid.aenc->frame_size > 0 ? vid.aenc->frame_size : 960;
    // Only whole encoder frames go out while recording; at the end the short remainder is sent as
    // a last, smaller frame.
    while (av_audio_fifo_size(vid.fifo) >= size || (last && av_audio_fifo_size(vid.fifo) > 0)) {
        const int n = av_audio_fifo_size(vid.fifo) < size ? av_audio_fifo_size(vid.fifo) : size;
        vid.aframe->nb_samples = n;
        int ret = av_frame_make_writable(vid.aframe);
        if (ret < 0) return ret;
        if (av_audio_fifo_read(vid.fifo, reinterpret_cast<void**>(vid.aframe->data), n) < n)
            return AVERROR(EIO);
        // apts advances by samples, matching the 1/audio_rate time base: AAC frames of 1024 give
        // pts 0, 1024, 2048.
        vid.aframe->pts = vid.apts;
        vid.apts += n;
        ret = encode(vid.aenc, vid.ast, vid.aframe);
        if (ret < 0) return ret;
    }
    return 0;
}

// Resamples frames of s16 stereo (pcm null: flush the resampler) into the fifo.
int add_sound(const int16_t* pcm, int frames) {
    // Upper bound on output for this input plus what the resampler holds, with 32 samples spare.
    const int room = swr_get_out_samples(vid.swr, frames) + 32;
    const int bps = av_get_bytes_per_sample(vid.aenc->sample_fmt);
    const bool planar = av_sample_fmt_is_planar(vid.aenc->sample_fmt);
    // A planar format needs one buffer per channel; a packed one puts both channels in a single
    // buffer of twice the size. conv holds two planes, enough for either.
    const size_t plane = static_cast<size_t>(room) * bps * (planar ? 1 : 2);
    vid.conv.resize(plane * 2);
    uint8_t* out[2] = {vid.conv.data(), planar ? vid.conv.data() + plane : nullptr};
    const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(pcm)};
    // A null input drains the samples the resampler still holds, used once at the end.
    const int got = swr_convert(vid.swr, out, room, pcm != nullptr ? in : nullptr, frames);
    if (got < 0) return got;
    if (got > 0 && av_audio_fifo_write(vid.fifo, reinterpret_cast<void**>(out), got) < got)
        return AVERROR(ENOMEM);
    return 0;
}

int open_video_encoder(const kind_t& k, int crf) {
    const AVCodec* codec = avcodec_find_encoder_by_name(k.video_codec);
    if (codec == nullptr) return AVERROR_ENCODER_NOT_FOUND;
    vid.venc = avcodec_alloc_context3(codec);
    if (vid.venc == nullptr) return AVERROR(ENOMEM);
    AVCodecContext* c = vid.venc;
    // The encoded picture is the scaled-up screen, so scale_up must run before the colour
    // conversion.
    c->width = screen_w * vid.scale;
    c->height = screen_h * vid.scale;
    c->time_base = AVRational{1, fps};
    c->framerate = AVRational{fps, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->gop_size = fps * 5;  // a key frame every five seconds: players can seek
    // The same matrix the colour conversion uses, said in the stream so players agree.
    c->color_range = AVCOL_RANGE_MPEG;
    c->colorspace = AVCOL_SPC_BT709;
    c->color_primaries = AVCOL_PRI_BT709;
    c->color_trc = AVCOL_TRC_BT709;
    // The CRF is handed over as text because av_opt_set sets private options from strings.
    char crf_text[16];
    std::snprintf(crf_text, sizeof crf_text, "%d", crf);
    if (strcmp(k.video_codec, "libx264") == 0) {
        // "veryfast" keeps a scale-1 render ahead of real time on two shared cores.
        av_opt_set(c->priv_data, "preset", "veryfast", 0);
        av_opt_set(c->priv_data, "crf", crf_text, 0);
    } else {
        // VP9's real-time mode: the others take many times longer for little gain here.
        av_opt_set(c->priv_data, "deadline", "realtime", 0);
        av_opt_set(c->priv_data, "cpu-used", "8", 0);
        av_opt_set(c->priv_data, "row-mt", "1", 0);
        av_opt_set(c->priv_data, "crf", crf_text, 0);
        c->bit_rate = 0;  // constant quality
        c->thread_count = 2;
    }
    // Containers wanting codec headers up front need this set before avcodec_open2.
    if (vid.fmt->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int ret = avcodec_open2(c, codec, nullptr);
    if (ret < 0) return ret;
    vid.vst = avformat_new_stream(vid.fmt, nullptr);
    if (vid.vst == nullptr) return AVERROR(ENOMEM);
    vid.vst->time_base = c->time_base;
    vid.vst->avg_frame_rate = c->framerate;
    // Copied after the encoder is open so its header data reaches the stream.
    ret = avcodec_parameters_from_context(vid.vst->codecpar, c);
    if (ret < 0) return ret;
    vid.vframe = av_frame_alloc();
    if (vid.vframe == nullptr) return AVERROR(ENOMEM);
    vid.vframe->format = c->pix_fmt;
    vid.vframe->width = c->width;
    vid.vframe->height = c->height;
    ret = av_frame_get_buffer(vid.vframe, 0);
    if (ret < 0) return ret;
    // Source and target are the same size: only the colour conversion happens here; RGB32 reads
    // each uint32 of the back buffer as one pixel.
    vid.sws = sws_getContext(c->width, c->height, AV_PIX_FMT_RGB32, c->width, c->height,
                             AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (vid.sws == nullptr) return AVERROR(EINVAL);
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    // Full-range RGB in, limited-range BT.709 YUV out, matching the range and matrix declared on
    // the stream above; brightness 0, contrast and saturation at 1.0 in 16.16 fixed point.
    sws_setColorspaceDetails(vid.sws, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    return 0;
}

int open_audio_encoder(const kind_t& k) {
    const AVCodec* codec = avcodec_find_encoder_by_name(k.audio_codec);
    if (codec == nullptr) return AVERROR_ENCODER_NOT_FOUND;
    vid.aenc = avcodec_alloc_context3(codec);
    if (vid.aenc == nullptr) return AVERROR(ENOMEM);
    AVCodecContext* c = vid.aenc;
    c->sample_rate = k.audio_rate;
    c->bit_rate = k.audio_bit_rate;
    av_channel_layout_default(&c->ch_layout, 2);
    // The encoder's own preferred sample format: its first.
    c->sample_fmt = codec->sample_fmts != nullptr ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    c->time_base = AVRational{1, k.audio_rate};
    if (vid.fmt->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int ret = avcodec_open2(c, codec, nullptr);
    if (ret < 0) return ret;
    vid.ast = avformat_new_stream(vid.fmt, nullptr);
    if (vid.ast == nullptr) return AVERROR(ENOMEM);
    vid.ast->time_base = c->time_base;
    ret = avcodec_parameters_from_context(vid.ast->codecpar, c);
    if (ret < 0) return ret;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // The kit's mix is s16 stereo interleaved at music_rate; the resampler turns it into the
    // encoder's format and rate.
    ret = swr_alloc_set_opts2(&vid.swr, &c->ch_layout, c->sample_fmt, c->sample_rate, &stereo,
                              AV_SAMPLE_FMT_S16, music_rate, 0, nullptr);
    if (ret < 0) return ret;
    ret = swr_init(vid.swr);
    if (ret < 0) return ret;
    // The fifo starts at 4096 samples and grows as writes need it.
    vid.fifo = av_audio_fifo_alloc(c->sample_fmt, 2, 4096);
    vid.aframe = av_frame_alloc();
    if (vid.fifo == nullptr || vid.aframe == nullptr) return AVERROR(ENOMEM);
    vid.aframe->format = c->sample_fmt;
    vid.aframe->sample_rate = c->sample_rate;
    av_channel_layout_copy(&vid.aframe->ch_layout, &c->ch_layout);
    // Allocated for a full encoder frame; encode_audio lowers nb_samples for the last short one.
    vid.aframe->nb_samples = c->frame_size > 0 ? c->frame_size : 960;
    return av_frame_get_buffer(vid.aframe, 0);
}

// Pixel for pixel: each back-buffer pixel becomes a scale x scale block.
void scale_up(const uint32_t* in, uint32_t* out, int s) {
    const int w = screen_w * s;
    for (int y = 0; y < screen_h; y++) {
        // row points at the first of the s output rows that source row y becomes.
        uint32_t* row = out + static_cast<size_t>(y) * s * w;
        for (int x = 0; x < screen_w; x++)
            for (int i = 0; i < s; i++) row[x * s + i] = in[y * screen_w + x];
        // The other s - 1 rows are copies of the first; with s = 2 each pixel is written twice
        // across, then the row once below.
        for (int i = 1; i < s; i++) memcpy(row + static_cast<size_t>(i) * w, row, w * 4u);
    }
}

}  // namespace
}  // namespace kit

using kit::vid;

int kit_video_kind(const char* name) {
    if (name == nullptr) return -1;
    const size_t n = strlen(name);
    for (int i = 0; i < kit::kind_n; i++) {
        const size_t e = strlen(kit::kinds[i].ext);
        // The name must be longer than the extension, so ".mp4" alone is refused; the match
        // ignores case, so "clip.MKV" gives 2.
        if (n > e && strcasecmp(name + n - e, kit::kinds[i].ext) == 0) return i;
    }
    return -1;
}

int kit_video_crf_max(int kind) {
    return kind >= 0 && kind < kit::kind_n ? kit::kinds[kind].crf_max : -1;
}

int kit_video_begin(int fd, int kind, int scale, int crf, char* err, size_t cap) {
    using namespace kit;
    // A video still open is dropped without its trailer before the new one starts.
    if (vid.active) release();
    if (kind < 0 || kind >= kind_n || scale < 1 || scale > 4) {
        say(err, cap, "no such kind of video", 0);
        return -1;
    }
    // Frames are read from the offscreen canvas and sound taken from the offline mix, so both must
    // exist.
    if (!core.inited || core.canvas == nullptr || !core.offline_sound) {
        say(err, cap, "a video needs the offscreen back end with offline sound", 0);
        return -1;
    }
    const kind_t& k = kinds[kind];
    // A negative CRF picks the kind's default; one above its range is clamped, so 70 for WebM
    // becomes 63.
    if (crf < 0) crf = k.crf_default;
    if (crf > k.crf_max) crf = k.crf_max;
    av_log_set_level(AV_LOG_ERROR);
    vid.fd = fd;
    vid.scale = scale;
    // The muxer is chosen by name with no file name, so the library never opens a file itself.
    int ret = avformat_alloc_output_context2(&vid.fmt, nullptr, k.muxer, nullptr);
    const char* step = "cannot start the file";
    if (ret >= 0) {
        constexpr int io_size = 1 << 16;
        vid.io_buf = static_cast<unsigned char*>(av_malloc(io_size));
        AVIOContext* io = vid.io_buf != nullptr
                              ? avio_alloc_context(vid.io_buf, io_size, 1, nullptr, nullptr,
                                                   kit::write_packet, kit::seek_packet)
                              : nullptr;
        // If the context could not be made, the buffer is freed here, since release only reaches
        // it through fmt->pb.
        if (io == nullptr) {
            av_free(vid.io_buf);
            ret = AVERROR(ENOMEM);
        } else {
            vid.fmt->pb = io;
            // Tells the library that pb is the caller's, so it does not close it.
            vid.fmt->flags |= AVFMT_FLAG_CUSTOM_IO;
        }
    }
    if (ret >= 0) {
        step = "cannot start the video encoder";
        ret = open_video_encoder(k, crf);
    }
    if (ret >= 0) {
        step = "cannot start the sound encoder";
        ret = open_audio_encoder(k);
    }
    if (ret >= 0) {
        step = "cannot write the file";
        vid.pkt = av_packet_alloc();
        ret = vid.pkt != nullptr ? avformat_write_header(vid.fmt, nullptr) : AVERROR(ENOMEM);
    }
    // step names the stage that failed; release then frees whatever was allocated up to that
    // stage.
    if (ret < 0) {
        say(err, cap, step, ret);
        release();
        return -1;
    }
    vid.argb.resize(static_cast<size_t>(screen_w) * screen_h);
    if (scale > 1) vid.big.resize(static_cast<size_t>(screen_w) * screen_h * scale * scale);
    // One video frame of stereo sound: 735 × 2 samples.
    vid.pcm.resize(static_cast<size_t>(mix_frames) * 2);
    vid.active = true;
    return 0;
}

int kit_video_frame(char* err, size_t cap) {
    using namespace kit;
    if (!vid.active) {
        say(err, cap, "no video is being made", 0);
        return -1;
    }
    if (!core.canvas->read(0, 0, screen_w, screen_h, vid.argb.data())) {
        say(err, cap, "cannot read the picture", 0);
        return -1;
    }
    const uint32_t* src = vid.argb.data();
    if (vid.scale > 1) {
        scale_up(src, vid.big.data(), vid.scale);
        src = vid.big.data();
    }
    int ret = av_frame_make_writable(vid.vframe);
    if (ret >= 0) {
        const uint8_t* planes[1] = {reinterpret_cast<const uint8_t*>(src)};
        // Stride in bytes of one row of the possibly scaled picture, four bytes per pixel.
        const int strides[1] = {screen_w * vid.scale * 4};
        sws_scale(vid.sws, planes, strides, 0, screen_h * vid.scale, vid.vframe->data,
                  vid.vframe->linesize);
        vid.vframe->pts = vid.vpts++;
        ret = encode(vid.venc, vid.vst, vid.vframe);
    }
    if (ret < 0) {
        // When a write failed, the encoder's error stems from it, so the write error is the one
        // reported.
        say(err, cap, vid.write_errno != 0 ? "cannot write the file" : "the video encoder failed",
            vid.write_errno != 0 ? AVERROR(vid.write_errno) : ret);
        return -1;
    }
    // Exactly one frame's worth of sound per picture keeps both tracks the same length.
    kit_sound_mix(vid.pcm.data(), mix_frames);
    ret = add_sound(vid.pcm.data(), mix_frames);
    if (ret >= 0) ret = encode_audio(false);
    // The writer's buffer may have met the full disk without the muxer saying so yet.
    if (ret >= 0 && vid.write_errno != 0) ret = AVERROR(vid.write_errno);
    if (ret < 0) {
        say(err, cap, vid.write_errno != 0 ? "cannot write the file" : "the sound encoder failed",
            vid.write_errno != 0 ? AVERROR(vid.write_errno) : ret);
        return -1;
    }
    return 0;
}

int kit_video_end(char* err, size_t cap) {
    using namespace kit;
    if (!vid.active) {
        say(err, cap, "no video is being made", 0);
        return -1;
    }
    // Finishing order matters: the resampler's tail into the fifo, the fifo's remainder to the
    // encoder, then both encoders drained, before the trailer.
    int ret = add_sound(nullptr, 0);
    if (ret >= 0) ret = encode_audio(true);
    if (ret >= 0) ret = encode(vid.aenc, vid.ast, nullptr);
    if (ret >= 0) ret = encode(vid.venc, vid.vst, nullptr);
    if (ret >= 0) ret = av_write_trailer(vid.fmt);
    if (ret >= 0) {
        // The last buffered bytes leave only on flush, and a failure then shows in pb->error, not
        // as a return value.
        avio_flush(vid.fmt->pb);
        if (vid.fmt->pb->error < 0) ret = vid.fmt->pb->error;
    }
    if (ret < 0) {
        say(err, cap, vid.write_errno != 0 ? "cannot write the file" : "cannot finish the file",
            vid.write_errno != 0 ? AVERROR(vid.write_errno) : ret);
        release();
        return -1;
    }
    release();
    return 0;
}

// Drops the video without a trailer, leaving the written bytes unfinished; the fd stays open.
void kit_video_abandon() { kit::release(); }

// Negative turns the simulated full disk off.
void kit_video_write_limit(long long bytes) { kit::write_limit = bytes; }
