// MP3 writer over LAME. The first frame carries LAME's info tag (encoder delay and padding), so a
// gapless decoder such as mpg123 returns exactly the samples given here: sample 0 of the decoded
// stream is sample 0 of the buffer and the stream ends on its last sample. Loop points in
// milliseconds therefore land on the sample ms * 44.1 of the buffer.
#include <lame/lame.h>

#include <algorithm>
#include <cstdio>

#include "audio_synth.h"

namespace audio {

bool write_mp3(const std::string& path, const stereo_t& pcm, int kbps, int quality) {
    lame_global_flags* gf = lame_init();
    if (!gf) return false;
    lame_set_in_samplerate(gf, rate);
    lame_set_out_samplerate(gf, rate);
    lame_set_num_channels(gf, 2);
    lame_set_mode(gf, JOINT_STEREO);
    lame_set_brate(gf, kbps);
    lame_set_VBR(gf, vbr_off);
    lame_set_quality(gf, quality);
    lame_set_bWriteVbrTag(gf, 1);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return false;
    }

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        lame_close(gf);
        return false;
    }
    constexpr int chunk = 8192;
    std::vector<unsigned char> out(static_cast<size_t>(1.25 * chunk + 7200));
    const size_t n = pcm.size();
    bool ok = true;
    for (size_t pos = 0; pos < n && ok; pos += chunk) {
        const int cnt = static_cast<int>(std::min<size_t>(chunk, n - pos));
        const int bytes =
            lame_encode_buffer_ieee_float(gf, pcm.l.data() + pos, pcm.r.data() + pos, cnt,
                                          out.data(), static_cast<int>(out.size()));
        if (bytes < 0)
            ok = false;
        else if (bytes > 0)
            ok = std::fwrite(out.data(), 1, bytes, f) == static_cast<size_t>(bytes);
    }
    if (ok) {
        const int bytes = lame_encode_flush(gf, out.data(), static_cast<int>(out.size()));
        if (bytes < 0)
            ok = false;
        else if (bytes > 0)
            ok = std::fwrite(out.data(), 1, bytes, f) == static_cast<size_t>(bytes);
    }
    if (ok) {
        // Rewrite the reserved first frame with the info tag (delay, padding, length).
        unsigned char tag[2880];
        const size_t tag_bytes = lame_get_lametag_frame(gf, tag, sizeof tag);
        if (tag_bytes > 0 && tag_bytes <= sizeof tag) {
            ok = std::fseek(f, 0, SEEK_SET) == 0 && std::fwrite(tag, 1, tag_bytes, f) == tag_bytes;
        }
    }
    lame_close(gf);
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

}  // namespace audio
