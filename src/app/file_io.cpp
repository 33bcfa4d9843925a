/*
 * Writes whole files through a sibling ".tmp" file that is flushed to disk and then renamed over
 * the target, and reads up to a fixed number of bytes from the start of a file; both return -1 on
 * failure.
 */
#include "app/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

// Returns 0 on success; on any failure after the open, the temporary file is removed and the
// target keeps its old content.
int write_file_atomic(const char* path, const void* data, size_t size) {
    const std::string tmp = std::string(path) + ".tmp";
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        // A result of zero bytes or fewer counts as failure, so the loop cannot spin; a partial
        // write advances p and writes the rest.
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

// Returns the number of bytes read, at most cap, which cannot tell a short file from a read error;
// -1 only when the open fails.
int read_file_prefix(const char* path, void* buffer, size_t cap) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return -1;
    const size_t n = std::fread(buffer, 1, cap, f);
    std::fclose(f);
    return static_cast<int>(n);
}
