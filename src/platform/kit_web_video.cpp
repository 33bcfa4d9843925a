// Videos are made by the desktop build (its FFmpeg libraries); the page names the kinds it
// would make and refuses to start one.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "platform/kit.h"
#include "platform/kit_video.h"

int kit_video_kind(const char* name) {
    static const char* const ext[] = {".mp4", ".webm", ".mkv"};
    const size_t n = name != nullptr ? strlen(name) : 0;
    for (int i = 0; i < 3; i++) {
        const size_t e = strlen(ext[i]);
        if (n > e && strcasecmp(name + n - e, ext[i]) == 0) return i;
    }
    return -1;
}

int kit_video_crf_max(int kind) { return kind == KIT_VIDEO_WEBM ? 63 : kind >= 0 ? 51 : -1; }

int kit_video_begin(int, int, int, int, char* err, size_t cap) {
    if (err != nullptr && cap > 0) std::snprintf(err, cap, "videos are made by the desktop game");
    return -1;
}

int kit_video_frame(char*, size_t) { return -1; }
int kit_video_end(char*, size_t) { return -1; }
void kit_video_abandon() {}
void kit_video_write_limit(long long) {}
