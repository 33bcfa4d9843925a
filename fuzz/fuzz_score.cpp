// Fuzz target: any bytes as score.dat. The loaded record is always in range, a file that is not
// a sound record is kept aside byte for byte, and the record saved and read back is the same.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/game.h"
#include "fuzz_common.h"
#include "records/score_file.h"

namespace {

std::vector<uint8_t> slurp(const char* path) {
    std::vector<uint8_t> out;
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return out;
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return out;
}

std::vector<uint8_t> image(const score_data_t& s) {
    std::vector<uint8_t> b(SCORE_FILE_SIZE);
    score_encode(s, b.data());
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    phase = PHASE_TITLE;
    unlink("score.dat.bad");
    fuzz_write("score.dat", data, size);
    score_keep_in_memory(false);
    score_load();
    if (!score_check(score_data)) std::abort();
    const std::vector<uint8_t> given(data, data + size);
    const bool kept = access("score.dat.bad", F_OK) == 0;
    if (kept) {
        // Not a sound record: kept whole beside it, and the repaired record written.
        if (slurp("score.dat.bad") != given || slurp("score.dat") != image(score_data))
            std::abort();
    } else {
        // A sound record: left as it is, and what was loaded is what it holds.
        score_data_t read{};
        if (size != SCORE_FILE_SIZE || slurp("score.dat") != given) std::abort();
        score_decode(data, read);
        if (image(read) != image(score_data)) std::abort();
    }
    // Save and read back: the same record.
    const std::vector<uint8_t> before = image(score_data);
    score_save();
    score_load();
    if (image(score_data) != before) std::abort();
    return 0;
}
