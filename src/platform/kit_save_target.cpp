// What a path really names before a file is replaced or read there: links followed, and only
// regular files accepted, so a save never puts a picture in place of a device or a pipe and a
// read never waits forever on one.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kit.h"

namespace {

// As many links in a row as the system itself follows before it gives up.
constexpr int links_max = 40;

const char* what_is(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

const char* kit_save_target(const char* path, char* out, size_t cap) {
    if (cap > 0) out[0] = '\0';
    std::string at = path != nullptr ? path : "";
    for (int hop = 0; hop <= links_max; hop++) {
        struct stat st;
        // Nothing there (or a folder we may not look into): the save goes to this very name
        // and succeeds or fails there.
        if (lstat(at.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
            if (at.size() >= cap) return "a name too long";
            std::memcpy(out, at.c_str(), at.size() + 1);
            return nullptr;
        }
        if (!S_ISLNK(st.st_mode)) return what_is(st.st_mode);
        char link[4096];
        const ssize_t n = readlink(at.c_str(), link, sizeof link - 1);
        if (n < 0) return "a link that cannot be read";
        link[n] = '\0';
        // A relative link is relative to the folder holding it.
        if (link[0] == '/') {
            at = link;
        } else {
            const size_t slash = at.rfind('/');
            at = slash == std::string::npos ? std::string(link) : at.substr(0, slash + 1) + link;
        }
    }
    return "a link that does not end";
}

bool kit_write_protected(const char* path) {
    struct stat st;
    if (stat(path, &st) != 0) return false;
    // rename() ignores the target's own permissions: the mode bits decide, and for a user the
    // system lets write anywhere they count all the same. (A file removed meanwhile is no
    // refusal.)
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           (access(path, W_OK) != 0 && errno != ENOENT);
}

int kit_open_regular(const char* path) {
    // O_NONBLOCK: opening a named pipe no one writes to returns at once instead of waiting.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    // Reads of a regular file never wait anyway; clear the flag so they behave as usual.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

void (*kit_file_saved_hook)() = nullptr;

void kit_file_saved() {
    if (kit_file_saved_hook != nullptr) kit_file_saved_hook();
}
