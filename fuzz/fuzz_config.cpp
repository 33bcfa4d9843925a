// Fuzz target: reading config.dat of any length and content.
#include <cstddef>
#include <cstdint>

#include "core/config.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    fuzz_write("config.dat", data, size);
    config_load();
    return 0;
}
