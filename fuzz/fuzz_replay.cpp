// Fuzz target: any bytes as a replay, read by every reader (a slot, the slot list, a file named
// on the command line). A replay that loads passes the checks, the list agrees it is usable,
// and saving and loading it again gives the same record.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/replay.h"
#include "fuzz_common.h"
#include "records/replay_file.h"

namespace {

std::vector<unsigned char> encoded(const rep_t& r) {
    std::vector<unsigned char> b(rep_file_size_max);
    b.resize(rep_encode(r, b.data()));
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    mkdir("replay", 0755);
    char slot[64];
    rep_slot_path(0, slot, sizeof slot);
    fuzz_write(slot, data, size);
    rep.seed = -7;  // what was loaded before: a refused file leaves it
    const bool loaded = rep_load(0) == 0;
    if (!loaded && rep.seed != -7) std::abort();
    rep_list_load(0);
    const bool listed = std::strcmp(rep_list[0].name, "damaged") != 0;
    const char* why = nullptr;
    rep.seed = -7;
    const bool named = rep_file_load(slot, &why) == 0;
    if (loaded != named || (loaded && !listed) || (!named && why == nullptr)) std::abort();
    if (!loaded) return 0;
    if (rep_check(rep) != nullptr) std::abort();
    const std::vector<unsigned char> first = encoded(rep);
    if (rep_file_save("again.rpy") != 0) std::abort();
    if (rep_file_load("again.rpy", &why) != 0 || encoded(rep) != first) std::abort();
    return 0;
}
