// Music decoding with libmpg123 in gapless mode, so the track's first and last samples are the
// ones the encoder was given, and a loop wrap is a seek inside the same fill.
#include "platform/kit_music.h"

#include <mpg123.h>
#include <sys/types.h>

#include <cstdio>
#include <cstring>

namespace kit {
namespace {

constexpr int bytes_per_frame = 4;
constexpr int max_stalls = 4;  // reads in a row that gave nothing before the stream gives up

ssize_t mem_read(void* handle, void* buf, size_t n) {
    auto* m = static_cast<music_stream_t*>(handle);
    size_t left = m->size - m->read_pos;
    if (n > left) n = left;
    memcpy(buf, m->data + m->read_pos, n);
    m->read_pos += n;
    return static_cast<ssize_t>(n);
}

off_t mem_seek(void* handle, off_t offset, int whence) {
    auto* m = static_cast<music_stream_t*>(handle);
    off_t base = whence == SEEK_SET   ? 0
                 : whence == SEEK_CUR ? static_cast<off_t>(m->read_pos)
                                      : static_cast<off_t>(m->size);
    off_t p = base + offset;
    if (p < 0 || p > static_cast<off_t>(m->size)) return -1;
    m->read_pos = static_cast<size_t>(p);
    return p;
}

bool library_ready() {
    static const bool ok = mpg123_init() == MPG123_OK;
    return ok;
}

}  // namespace

int64_t music_loop_sample(int loop_ms) {
    return loop_ms <= 0 ? 0 : static_cast<int64_t>(loop_ms) * music_rate / 1000;
}

bool music_stream_open(music_stream_t* m, const unsigned char* data, size_t size) {
    *m = music_stream_t{};
    m->gain = 1.0f;
    if (!library_ready() || data == nullptr || size == 0) return false;
    int err = 0;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (mh == nullptr) return false;
    m->data = data;
    m->size = size;
    m->mh = mh;
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_FORCE_STEREO, 0);
    mpg123_format_none(mh);
    bool ok = mpg123_format(mh, music_rate, MPG123_STEREO, MPG123_ENC_SIGNED_16) == MPG123_OK &&
              mpg123_replace_reader_handle(mh, mem_read, mem_seek, nullptr) == MPG123_OK &&
              mpg123_open_handle(mh, m) == MPG123_OK;
    // A full scan indexes every frame now, so later seeks (loop wraps in the audio thread) find
    // their frame without reading or allocating, and the length is exact.
    ok = ok && mpg123_scan(mh) == MPG123_OK;
    if (ok) {
        off_t len = mpg123_length(mh);
        m->length = len > 0 ? len : 0;
        // Decode one frame now so the decoder's buffers exist before the audio thread reads.
        unsigned char first[bytes_per_frame];
        size_t got = 0;
        int r = mpg123_read(mh, first, sizeof first, &got);
        ok = m->length > 0 && (r == MPG123_OK || r == MPG123_NEW_FORMAT || got > 0) &&
             music_stream_seek(m, 0);
    }
    if (!ok) {
        music_stream_close(m);
        return false;
    }
    return true;
}

void music_stream_close(music_stream_t* m) {
    if (m->mh != nullptr) {
        mpg123_close(m->mh);
        mpg123_delete(m->mh);
    }
    *m = music_stream_t{};
}

bool music_stream_seek(music_stream_t* m, int64_t sample) {
    if (m->mh == nullptr) return false;
    if (sample < 0 || sample >= m->length) sample = 0;
    if (mpg123_seek(m->mh, static_cast<off_t>(sample), SEEK_SET) < 0) return false;
    m->position = sample;
    return true;
}

int music_stream_fill(music_stream_t* m, int16_t* out, int frames) {
    int done = 0;
    int stalls = 0;
    while (done < frames && m->playing && m->mh != nullptr) {
        size_t got = 0;
        int r = mpg123_read(m->mh, reinterpret_cast<unsigned char*>(out + done * 2),
                            static_cast<size_t>(frames - done) * bytes_per_frame, &got);
        int n = static_cast<int>(got / bytes_per_frame);
        done += n;
        m->position += n;
        stalls = n > 0 ? 0 : stalls + 1;
        if (stalls > max_stalls) r = MPG123_ERR;
        if (r == MPG123_OK || r == MPG123_NEW_FORMAT) continue;
        if (r == MPG123_DONE && m->looping && stalls <= 1 &&
            music_stream_seek(m, m->loop_sample < m->length ? m->loop_sample : 0))
            continue;
        m->playing = false;
        m->ended = true;
    }
    if (m->gain != 1.0f)
        for (int i = 0; i < done * 2; i++)
            out[i] = static_cast<int16_t>(static_cast<float>(out[i]) * m->gain);
    memset(out + done * 2, 0, static_cast<size_t>(frames - done) * bytes_per_frame);
    return done;
}

}  // namespace kit
