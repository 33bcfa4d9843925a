// Fuzz target: the enemy schedule reader on arbitrary csv bytes.
#include <cstddef>
#include <cstdint>

#include "field/enemy.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    fuzz_write("order.csv", data, size);
    order_load_file("order.csv");
    return 0;
}
