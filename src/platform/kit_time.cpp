// Clock, pacing sleep and the local date.
#include <ctime>

#include "platform/kit_internal.h"

namespace kit {

// With the virtual clock on, the time is whatever core.virtual_ms holds, so runs driven by it
// never see wall time.
long long now_ms() {
    if (core.virtual_clock) return core.virtual_ms;
    return clock_ms();
}

}  // namespace kit

int GetNowCount() { return static_cast<int>(kit::now_ms() & 0x7fffffff); }

void Sleep(unsigned int ms) {
    // Under the virtual clock a sleep returns at once; a zero sleep skips the call too.
    if (kit::core.virtual_clock || ms == 0) return;
    kit::clock_sleep(ms);
}

int GetDateTime(DATEDATA* out) {
    if (out == nullptr) return -1;
    time_t now = time(nullptr);
    struct tm t;
    // tm_year counts from 1900 and tm_mon from 0, hence the adjustments below.
    if (localtime_r(&now, &t) == nullptr) return -1;
    out->Year = t.tm_year + 1900;
    out->Mon = t.tm_mon + 1;
    out->Day = t.tm_mday;
    out->Hour = t.tm_hour;
    out->Min = t.tm_min;
    out->Sec = t.tm_sec;
    return 0;
}
