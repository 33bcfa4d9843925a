// Fuzz target: a whole archive file opened through the kit's file layer.
#include <cstddef>
#include <cstdint>

#include "fuzz_common.h"
#include "platform/kit.h"
#include "platform/kit_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    // The archive settings come before the input is written and before kit::archive_end runs, so
    // each open below reads this run's data.arc under them.
    SetUseDXArchiveFlag(TRUE);
    SetDXArchiveExtension("arc");
    SetDXArchiveKeyString("Mb7Tx3H");
    fuzz_write("data.arc", data, size);
    kit::archive_end();
    // Plain names sit beside a bare name and one with . and .. parts.
    static const char* paths[] = {"./data/img/player/00.png", "./data/csv/orderL1.csv",
                                  "data/A", "./data/../data/x/./y", "./data/se/graze.wav"};
    for (const char* p : paths) {
        const int h = FileRead_open(p);
        // A zero handle means the open failed. The loop drains the file in 256-byte pieces until a
        // read returns zero or less.
        if (h == 0) continue;
        char buf[256];
        while (FileRead_read(buf, sizeof buf, h) > 0) {
        }
        FileRead_close(h);
    }
    return 0;
}
