// printfDx: diagnostics shown over the screen at the next flip and echoed to stderr.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/kit_internal.h"

namespace {

constexpr int debug_cap = 4096;
char debug_buf[debug_cap];
int debug_len = 0;

}  // namespace

namespace kit {

void debug_text_clear() {
    debug_len = 0;
    debug_buf[0] = '\0';
}

const char* debug_text() { return debug_buf; }

}  // namespace kit

int printfDx(const char* fmt, ...) {
    char raw[1024];
    va_list ap;
    va_start(ap, fmt);
    int n = vsnprintf(raw, sizeof raw, fmt, ap);
    va_end(ap);
    if (n < 0) return -1;
    char line[2048];
    int len = kit::to_utf8(raw, -1, line, sizeof line);
    fputs(line, stderr);
    fflush(stderr);
    // Keep the newest text: drop whole old lines when the buffer would overflow.
    static_assert(sizeof line < debug_cap, "one message always fits");
    {
        while (debug_len + len >= debug_cap) {
            const char* nl = static_cast<const char*>(memchr(debug_buf, '\n', debug_len));
            int cut = nl != nullptr ? static_cast<int>(nl - debug_buf) + 1 : debug_len;
            memmove(debug_buf, debug_buf + cut, debug_len - cut);
            debug_len -= cut;
        }
        memcpy(debug_buf + debug_len, line, len);
        debug_len += len;
    }
    debug_buf[debug_len] = '\0';
    return n;
}

int clsDx() {
    kit::debug_text_clear();
    return 0;
}
