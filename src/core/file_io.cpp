// Small file helpers for records players keep: little-endian fields and atomic replacement.
#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int write_file_atomic(const char* path, const void* data, size_t size) {
    // A unique temporary name: two processes saving the same file never write into each
    // other's temporary file, and the last rename wins whole.
    std::string tmp = std::string(path) + ".XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0) return -1;
    fchmod(fd, 0644);
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n <= 0) {
            close(fd);
            unlink(tmp.c_str());
            return -1;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (fsync(fd) != 0 || close(fd) != 0) {
        unlink(tmp.c_str());
        return -1;
    }
    if (std::rename(tmp.c_str(), path) != 0) {
        unlink(tmp.c_str());
        return -1;
    }
    return 0;
}

int read_file_prefix(const char* path, void* buffer, size_t cap) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return -1;
    const size_t n = std::fread(buffer, 1, cap, f);
    std::fclose(f);
    return static_cast<int>(n);
}
