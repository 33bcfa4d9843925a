// Fuzz target: reading spellprac.dat of any length and content.
#include <cstddef>
#include <cstdint>
#include <unistd.h>

#include "fuzz_common.h"
#include "records/spell_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    fuzz_write("spellprac.dat", data, size);
    spell_record_load();
    if (!spell_record_check(spell_record)) __builtin_trap();  // a load always leaves a sound record
    unlink("spellprac.dat.bad");  // a damaged input is kept aside: one at a time is enough here
    return 0;
}
