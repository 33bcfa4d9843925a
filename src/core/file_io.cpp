// Small file helpers for records players keep: little-endian fields and atomic replacement.
#include "core/file_io.h"

#include <errno.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/kit.h"

namespace {
int write_file_whole(const char* given, const void* data, size_t size, bool replace) {
    // A link is followed so that the file it names is replaced (the link stays a link);
    // a device, a pipe, a socket or a folder is never replaced.
    char real[4096];
    if (kit_save_target(given, real, sizeof real) != nullptr) {
        errno = EINVAL;
        return -1;
    }
    const char* path = real;
    if (kit_write_protected(path)) return -1;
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
    if (replace) {
        if (std::rename(tmp.c_str(), path) != 0) {
            unlink(tmp.c_str());
            return -1;
        }
        kit_file_saved();
        return 0;
    }
    // A rename that fails rather than replace anything (or, where the system has no such rename,
    // a second name that fails the same way), the temporary name then removed.
#ifdef RENAME_NOREPLACE
    int placed = renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path, RENAME_NOREPLACE);
    if (placed != 0 && errno != EEXIST) placed = link(tmp.c_str(), path);
#else
    int placed = link(tmp.c_str(), path);
#endif
    const int why = errno;
    if (placed != 0 || path_taken(tmp.c_str())) unlink(tmp.c_str());  // (a link leaves it)
    errno = why;
    if (placed == 0) kit_file_saved();
    return placed;
}
}  // namespace

int write_file_atomic(const char* path, const void* data, size_t size) {
    return write_file_whole(path, data, size, true);
}

int write_file_new(const char* path, const void* data, size_t size) {
    return write_file_whole(path, data, size, false);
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

// True when the regular file at name holds exactly the bytes fd reads.
bool same_bytes(int fd, const char* name) {
    const int other = kit_open_regular(name);
    if (other < 0) return false;
    struct stat a, b;
    bool same = fstat(fd, &a) == 0 && fstat(other, &b) == 0 && a.st_size == b.st_size;
    static unsigned char x[16384], y[16384];
    for (off_t at = 0; same && at < a.st_size;) {
        const ssize_t n = pread(fd, x, sizeof x, at);
        const ssize_t m = n > 0 ? pread(other, y, static_cast<size_t>(n), at) : -1;
        same = n > 0 && m == n && std::memcmp(x, y, static_cast<size_t>(n)) == 0;
        at += n;
    }
    close(other);
    return same;
}
}  // namespace

constexpr int keep_max = 100;  // ".bad" to ".bad99"

int keep_file_aside(int fd, const char* given, char* kept_as, size_t cap) {
    // Kept beside the file itself when path is a link to it.
    char path[4096];
    if (kit_save_target(given, path, sizeof path) != nullptr)
        std::snprintf(path, sizeof path, "%s", given);
    auto name_of = [&path](int n, char* name, size_t size) {
        if (n == 1)
            std::snprintf(name, size, "%s.bad", path);
        else
            std::snprintf(name, size, "%s.bad%d", path, n);
    };
    char name[4200];
    // The same damaged bytes kept at an earlier start (the repaired file could not be written
    // since, on a full or read-only disk): one copy is enough.
    for (int n = 1; n < keep_max; n++) {
        name_of(n, name, sizeof name);
        if (same_bytes(fd, name)) {
            std::snprintf(kept_as, cap, "%s", name);
            return 0;
        }
    }
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    for (int n = 1; n < keep_max; n++) {
        name_of(n, name, sizeof name);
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

int read_fd_prefix(int fd, void* buffer, size_t cap) {
    unsigned char* p = static_cast<unsigned char*>(buffer);
    size_t got = 0;
    while (got < cap) {
        const ssize_t n = read(fd, p + got, cap - got);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        got += static_cast<size_t>(n);
    }
    return static_cast<int>(got);
}

int read_file_prefix(const char* path, void* buffer, size_t cap, long long* size) {
    const int fd = kit_open_regular(path);
    if (fd < 0) return -1;
    struct stat st;
    const int n = fstat(fd, &st) == 0 ? read_fd_prefix(fd, buffer, cap) : -1;
    if (size != nullptr && n >= 0) *size = st.st_size;
    close(fd);
    return n;
}

int read_player_file(const char* path, void* buffer, size_t cap) {
    const int fd = kit_open_regular(path);
    if (fd < 0) return errno == ENOENT ? file_missing : file_unreadable;
    struct stat st;
    int n = file_unreadable;
    if (fstat(fd, &st) == 0 && (st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) != 0) {
        n = read_fd_prefix(fd, buffer, cap);
        if (n < 0) n = file_unreadable;
    }
    close(fd);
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
    // The kit's picture saver before it took mkstemp names: ".<process id>.tmp".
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

namespace {
void sleep_ms(int ms) {
    timespec t{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&t, nullptr);  // a signal cuts it short: the caller looks again
}
}  // namespace

int open_locked(const char* path, int wait_ms, const char* name) {
    constexpr int poll_ms = 20;
    int waited = 0;
    bool said = false;
    for (int reopened = 0; reopened < 100;) {
        const int fd = kit_open_regular(path);
        if (fd < 0) return -1;
        // Never a blocking flock: a copy stopped inside its save would hold us forever.
        int locked = flock(fd, LOCK_EX | LOCK_NB);
        while (locked != 0 && errno == EINTR) locked = flock(fd, LOCK_EX | LOCK_NB);
        if (locked != 0) {
            const int why = errno;
            close(fd);
            if (why != EWOULDBLOCK) return -1;
            if (kit_stop_requested()) {
                errno = EINTR;
                return -1;
            }
            if (waited >= wait_ms) {
                errno = EWOULDBLOCK;
                return -1;
            }
            if (!said) {
                printfDx("%s is locked by another program; waiting up to %d seconds\n", name,
                         (wait_ms + 999) / 1000);
                said = true;
            }
            sleep_ms(poll_ms);
            waited += poll_ms;
            continue;
        }
        struct stat held, now;
        // A save replaces the file by a rename: the lock taken must be on the file now there.
        if (fstat(fd, &held) == 0 && stat(path, &now) == 0 && held.st_dev == now.st_dev &&
            held.st_ino == now.st_ino)
            return fd;
        close(fd);
        reopened++;
    }
    return -1;
}
