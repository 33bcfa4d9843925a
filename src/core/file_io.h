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

// Writes the bytes to a unique "<path>.XXXXXX" beside it, flushes, and renames it over path: a
// crash or a full disk never leaves a half-written file. Returns 0 on success, -1 on failure (path
// untouched).
int write_file_atomic(const char* path, const void* data, size_t size);
// Keeps the file open as fd under a new name beside path ("<path>.bad", then "<path>.bad2", ...;
// an earlier one is never replaced) and writes that name into kept_as. The file kept is the
// one fd reads, even if path has been replaced since. Returns 0, or -1 when it cannot be kept.
int keep_file_aside(int fd, const char* path, char* kept_as, size_t cap);
// Reads at most cap bytes from the start of a loose file; returns the count, -1 if unopenable.
int read_file_prefix(const char* path, void* buffer, size_t cap);
