// Shared set-up of the fuzz targets: a private working folder, and bytes written into it.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Moves the process into a fresh temporary folder (once) so loaders find their files there.
inline void fuzz_enter_workdir() {
    static bool done = false;
    if (done) return;
    done = true;
    char tmpl[] = "/tmp/tidegate_fuzz_XXXXXX";
    if (mkdtemp(tmpl) == nullptr || chdir(tmpl) != 0) std::abort();
}

// Replaces path with exactly these bytes.
inline void fuzz_write(const char* path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
}
