// Loading a record file the player keeps (score.dat, spellprac.dat) at start-up: read it
// without waiting on anything, check it, and put a damaged one right without ever losing the
// bytes it held. One flow for every record, so each says the same things in the same cases.
#pragma once

#include <cstddef>

struct record_file_t {
    const char* path;  // "./score.dat"
    const char* name;  // "score.dat", in the messages
    size_t size;       // the size of a sound file
    // Fills the record from the first n bytes of the file (n < size for a file cut short: the
    // record keeps its defaults past them). True when they hold a sound record.
    bool (*take)(const unsigned char* bytes, size_t n, void* user);
    // Brings the record taken from a damaged file into range.
    void (*repair)(void* user);
    // Writes the repaired record; 0 once it is on disk.
    int (*write)(void* user);
    void* user;
    // The size of a file in an earlier layout, sound too when take accepts it (0: none).
    size_t old_size = 0;
};

enum record_load_t {
    RECORD_SOUND,         // read as it is
    RECORD_MISSING,       // nothing there: the caller starts afresh
    RECORD_UNREADABLE,    // something there that cannot be read: never replace it
    RECORD_REPAIRED,      // damaged: kept aside, and the repaired record written
    RECORD_NOT_REPAIRED,  // damaged: kept aside, but the repaired record could not be written
    RECORD_LEFT_ALONE,    // damaged and cannot be kept aside: never replace it
};

// Reads the file at f.path (a link followed; never a pipe, a device or a folder). A file that is
// cut short, too long or judged unsound by take is kept aside ("<path>.bad", see
// keep_file_aside), repaired and written back. Says on standard error (printfDx) what it did
// with anything but a sound or missing file: "read error(NAME)", "NAME was damaged: kept as
// KEPT, repaired" (only once write returned 0) or "..., not repaired", or "NAME is damaged and
// cannot be kept aside; it is left untouched".
record_load_t record_file_load(const record_file_t& f);
