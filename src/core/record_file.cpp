// Loading a record file the player keeps: read, check, and repair without losing the bytes.
#include "core/record_file.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "core/file_io.h"
#include "platform/kit.h"

record_load_t record_file_load(const record_file_t& f) {
    const int fd = kit_open_regular(f.path);
    if (fd < 0) {
        if (errno == ENOENT) return RECORD_MISSING;
        printfDx("read error(%s)\n", f.name);
        return RECORD_UNREADABLE;
    }
    // One byte more than a sound file tells a file that is too long; the rest is never read.
    std::vector<unsigned char> bytes(f.size + 1);
    const int n = read_fd_prefix(fd, bytes.data(), bytes.size());
    if (n < 0) {
        close(fd);
        printfDx("read error(%s)\n", f.name);
        return RECORD_UNREADABLE;
    }
    const size_t got = static_cast<size_t>(n);
    const bool sound = f.take(bytes.data(), std::min(got, f.size), f.user);
    if (sound && (got == f.size || (f.old_size > 0 && got == f.old_size))) {
        close(fd);
        return RECORD_SOUND;
    }
    f.repair(f.user);
    char aside[4200];
    const int kept = keep_file_aside(fd, f.path, aside, sizeof aside);
    close(fd);
    if (kept != 0) {
        printfDx("%s is damaged and cannot be kept aside; it is left untouched\n", f.name);
        return RECORD_LEFT_ALONE;
    }
    // "repaired" only once the repaired record is on disk.
    if (f.write(f.user) == 0) {
        printfDx("%s was damaged: kept as %s, repaired\n", f.name, aside);
        return RECORD_REPAIRED;
    }
    printfDx("%s was damaged: kept as %s, not repaired\n", f.name, aside);
    return RECORD_NOT_REPAIRED;
}
