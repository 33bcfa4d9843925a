// Small file helpers for records players keep: little-endian fields and atomic replacement.
#pragma once
#include <cstddef>
#include <cstdint>

inline void put_le32(unsigned char* p, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    p[0] = u & 0xff;
    p[1] = (u >> 8) & 0xff;
    p[2] = (u >> 16) & 0xff;
    p[3] = (u >> 24) & 0xff;
}
inline int32_t get_le32(const unsigned char* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

// Writes the bytes to a unique "<path>.XXXXXX" beside it (beside the file a link names, when
// path is a link; a path holding anything but a regular file is refused), flushes, and renames it over path: a
// crash or a full disk never leaves a half-written file. An existing path the player has made
// read-only (no write bit in its mode, whoever we run as) is not replaced. Returns 0 on success, -1 on failure (path untouched).
int write_file_atomic(const char* path, const void* data, size_t size);
// Keeps the file open as fd under a new name beside path ("<path>.bad", then "<path>.bad2", ...;
// an earlier one is never replaced) and writes that name into kept_as. The file kept is the
// one fd reads, even if path has been replaced since. Returns 0, or -1 when it cannot be kept.
int keep_file_aside(int fd, const char* path, char* kept_as, size_t cap);
// Reads at most cap bytes from the start of a loose regular file (never waiting on a pipe or a
// device) and its whole size into size when asked; returns the count, -1 if unopenable.
int read_file_prefix(const char* path, void* buffer, size_t cap, long long* size = nullptr);
// Reads from fd until cap bytes or the end; the count, or -1 on a read error.
int read_fd_prefix(int fd, void* buffer, size_t cap);

constexpr int file_missing = -1, file_unreadable = -2;
// Reads at most cap bytes from the start of a file the player keeps. Returns the count, or
// file_missing when nothing is there, or file_unreadable when something is there that we may
// not or cannot read (a folder, a pipe, a device, a file without read permission, a read
// error). It never waits on a pipe. The mode bits
// count even for a user the system would let read anything.
int read_player_file(const char* path, void* buffer, size_t cap);
// True when anything at all exists under path (a dangling link included).
bool path_taken(const char* path);
// Removes the temporary files of the given names (see is_stale_temporary) that a run stopped
// during a save left in folder: only plain files of ours, untouched for a minute (so another
// copy of the game saving right now keeps its own). Returns the count removed.
int remove_stale_temporaries(const char* folder, const char* const* names, int count);
// True when name is a temporary file of base ('?' in base stands for one digit): base followed
// by "." and six letters or digits (write_file_atomic and the picture saver), or by
// ".<digits>.tmp" (what the picture saver once left).
bool is_stale_temporary(const char* name, const char* base);

// Opens the regular file path names (a link followed) and takes an exclusive advisory lock on
// it, waiting up to wait_ms for another holder (another copy of the game saving) to finish;
// when it has to wait it says so first ("NAME is locked by another program; waiting up to N
// seconds"). The lock is on the file that is there once it is taken: a file replaced meanwhile
// is opened again. Returns the descriptor (close it to release the lock), or -1 with errno
// ENOENT when there is no such file, EWOULDBLOCK when the lock stayed taken for the whole wait,
// EINTR when the program was asked to stop meanwhile (kit_stop_requested), anything else when
// it cannot be opened or locked.
int open_locked(const char* path, int wait_ms, const char* name);

// As write_file_atomic, but never replaces anything: -1 with errno EEXIST when path is taken.
int write_file_new(const char* path, const void* data, size_t size);
