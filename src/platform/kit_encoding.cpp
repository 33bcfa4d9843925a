// Text arrives as UTF-8 (our sources) or Shift_JIS (bytes written by older tools); the kit
// works in UTF-8 throughout.
#include <cstdlib>
#include <cstring>

#include "platform/kit_internal.h"

namespace kit {

namespace {

bool valid_utf8(const unsigned char* s, int len) {
    int i = 0;
    while (i < len) {
        unsigned char c = s[i];
        int n;
        if (c < 0x80) {
            i++;
            continue;
        } else if ((c & 0xe0) == 0xc0 && c >= 0xc2) {
            n = 1;
        } else if ((c & 0xf0) == 0xe0) {
            n = 2;
        } else if ((c & 0xf8) == 0xf0 && c <= 0xf4) {
            n = 3;
        } else {
            return false;
        }
        if (i + n >= len) return false;
        for (int k = 1; k <= n; k++)
            if ((s[i + k] & 0xc0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

int to_utf8(const char* s, int len, char* out, int cap) {
    if (cap <= 0) return 0;
    out[0] = '\0';
    if (s == nullptr) return 0;
    if (len < 0) len = static_cast<int>(strlen(s));
    const unsigned char* u = reinterpret_cast<const unsigned char*>(s);
    if (valid_utf8(u, len)) {
        int n = len < cap - 1 ? len : cap - 1;
        // never cut a sequence in half
        while (n > 0 && n < len && (u[n] & 0xc0) == 0x80) n--;
        memcpy(out, s, static_cast<size_t>(n));
        out[n] = '\0';
        return n;
    }
    char* conv = cp932_to_utf8(s, len);
    if (conv == nullptr) {  // keep the ASCII part rather than nothing
        int n = 0;
        for (int i = 0; i < len && n < cap - 1; i++)
            if (u[i] < 0x80) out[n++] = s[i];
        out[n] = '\0';
        return n;
    }
    int n = to_utf8(conv, -1, out, cap);
    free(conv);
    return n;
}

}  // namespace kit
