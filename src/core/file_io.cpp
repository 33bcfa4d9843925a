// Small file helpers for records players keep: little-endian fields and atomic replacement.
#include "core/file_io.h"

#include <errno.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

int write_file_atomic(const char* path, const void* data, size_t size) {
    struct stat st;
    if (stat(path, &st) == 0) {
        // rename() ignores the target's own permissions: a file the player protected is kept.
        // (A file removed meanwhile by another copy of the game is no refusal.)
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
            (access(path, W_OK) != 0 && errno != ENOENT))
            return -1;
    }
    // A unique temporary name: two processes saving the same file never write into each
    // other's temporary file, and the last rename wins whole.
    std::string tmp = std::string(path) + ".XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0) return -1;
    fchmod(fd, 0644);
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    // write() may stop early (a short write) or be interrupted by a signal before writing
    // anything (EINTR): both go on with what is left.
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(fd);
            unlink(tmp.c_str());
            return -1;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    int synced = fsync(fd);
    while (synced != 0 && errno == EINTR) synced = fsync(fd);
    if (synced != 0 || close(fd) != 0) {
        unlink(tmp.c_str());
        return -1;
    }
    if (std::rename(tmp.c_str(), path) != 0) {
        unlink(tmp.c_str());
        return -1;
    }
    return 0;
}

namespace {
int write_all(int fd, const unsigned char* p, size_t left) {
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

// Copies the whole file behind in (from its start) into out.
int copy_fd(int in, int out) {
    unsigned char buf[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t n = pread(in, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) return 0;
        if (write_all(out, buf, static_cast<size_t>(n)) != 0) return -1;
        at += n;
    }
}
}  // namespace

int keep_file_aside(int fd, const char* path, char* kept_as, size_t cap) {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    for (int n = 1; n < 100; n++) {
        char name[512];
        if (n == 1)
            std::snprintf(name, sizeof name, "%s.bad", path);
        else
            std::snprintf(name, sizeof name, "%s.bad%d", path, n);
        // A second name for the very file fd reads; it fails rather than replace anything.
        if (linkat(AT_FDCWD, self, AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0) {
            std::snprintf(kept_as, cap, "%s", name);
            return 0;
        }
        if (errno == EEXIST) continue;
        // No hard links here: copy the bytes into a file that did not exist.
        const int out = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (out < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        if (copy_fd(fd, out) != 0 || fsync(out) != 0) {
            close(out);
            unlink(name);
            return -1;
        }
        if (close(out) != 0) {
            unlink(name);
            return -1;
        }
        std::snprintf(kept_as, cap, "%s", name);
        return 0;
    }
    return -1;
}

int read_file_prefix(const char* path, void* buffer, size_t cap) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return -1;
    const size_t n = std::fread(buffer, 1, cap, f);
    std::fclose(f);
    return static_cast<int>(n);
}

int read_player_file(const char* path, void* buffer, size_t cap) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return errno == ENOENT ? file_missing : file_unreadable;
    struct stat st;
    int n = file_unreadable;
    if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) &&
        (st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) != 0) {
        n = static_cast<int>(std::fread(buffer, 1, cap, f));
        if (std::ferror(f)) n = file_unreadable;
    }
    std::fclose(f);
    return n;
}

bool path_taken(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0 || errno != ENOENT;
}

namespace {
bool is_alnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool is_stale_temporary(const char* name, const char* base) {
    // The base, with each '?' standing for one digit.
    for (; *base != '\0'; base++, name++) {
        if (*base == '?' ? !is_digit(*name) : *name != *base) return false;
    }
    if (*name++ != '.') return false;
    // write_file_atomic: ".XXXXXX" from mkstemp (never a kept ".badN" copy of a damaged file).
    if (std::strncmp(name, "bad", 3) == 0) return false;
    if (std::strlen(name) == 6 && is_alnum(name[0]) && is_alnum(name[1]) && is_alnum(name[2]) &&
        is_alnum(name[3]) && is_alnum(name[4]) && is_alnum(name[5]))
        return true;
    // The kit's picture saver: ".<process id>.tmp".
    const char* p = name;
    while (is_digit(*p)) p++;
    return p != name && std::strcmp(p, ".tmp") == 0;
}

constexpr int stale_seconds = 60;

int remove_stale_temporaries(const char* folder, const char* const* names, int count) {
    DIR* d = opendir(folder);
    if (!d) return 0;
    int removed = 0;
    while (const dirent* e = readdir(d)) {
        for (int i = 0; i < count; i++) {
            if (!is_stale_temporary(e->d_name, names[i])) continue;
            const std::string path = std::string(folder) + "/" + e->d_name;
            struct stat st;
            // Only plain files of our own, and old enough that no other running copy of the game
            // is still writing them.
            if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                st.st_uid == geteuid() && st.st_mtime < std::time(nullptr) - stale_seconds &&
                unlink(path.c_str()) == 0)
                removed++;
            break;
        }
    }
    closedir(d);
    return removed;
}
