// The file layer: every data file the game or the kit opens passes through source_open, the
// one place where a packed archive can answer a path before the loose file is tried.
#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kit_archive.h"
#include "platform/kit_internal.h"

namespace {

constexpr int max_files = 64;

// An open file: a loose FILE*, or (for archive members) a memory image.
struct source_t {
    bool used;
    FILE* fp;
    unsigned char* mem;
    long long mem_size;
    long long pos;
    bool eof;
};

source_t files[max_files];
char data_root[4096];

// True when path names the data folder "./data" or "./data_s", something inside it, or a file
// beside it of the same name (its archive).
bool is_data_path(const char* path) {
    if (std::strncmp(path, "./data", 6) != 0) return false;
    const char* rest = path + 6;
    if (std::strncmp(rest, "_s", 2) == 0) rest += 2;
    return *rest == '\0' || *rest == '/' || *rest == '.';
}

bool source_open(const char* given, source_t* s) {
    *s = source_t{};
    if (given == nullptr || given[0] == '\0') return false;
    char mapped[4096];
    const char* path = kit_data_path(given, mapped, sizeof mapped);
    // Archives come first: a path an archive serves never falls back to the loose file.
    const int from_archive = kit::archive_open(path, &s->mem, &s->mem_size);
    if (from_archive != 0) {
        s->used = from_archive > 0;
        return s->used;
    }
    // Only a regular file: a named pipe or a device would keep a reader waiting or reading
    // forever.
    const int fd = kit_open_regular(path);
    if (fd < 0) {
        if (errno == EINVAL) fprintf(stderr, "tidegate: %s is not a regular file, not read\n", path);
        return false;
    }
    FILE* fp = fdopen(fd, "rb");
    if (fp == nullptr) {
        close(fd);
        return false;
    }
    s->used = true;
    s->fp = fp;
    return true;
}

void source_close(source_t* s) {
    if (s->fp != nullptr) fclose(s->fp);
    free(s->mem);
    *s = source_t{};
}

long long source_read(source_t* s, void* buf, long long n) {
    if (n <= 0) return 0;
    if (s->fp != nullptr) {
        size_t got = fread(buf, 1, static_cast<size_t>(n), s->fp);
        if (got < static_cast<size_t>(n)) {
            if (ferror(s->fp)) return -1;
            s->eof = true;
        }
        s->pos += static_cast<long long>(got);
        return static_cast<long long>(got);
    }
    long long left = s->mem_size - s->pos;
    long long got = n < left ? n : left;
    if (got < n) s->eof = true;
    if (got > 0) memcpy(buf, s->mem + s->pos, static_cast<size_t>(got));
    s->pos += got;
    return got;
}

long long source_size(source_t* s) {
    if (s->fp == nullptr) return s->mem_size;
    long here = ftell(s->fp);
    if (fseek(s->fp, 0, SEEK_END) != 0) return -1;
    long end = ftell(s->fp);
    fseek(s->fp, here, SEEK_SET);
    return end;
}

source_t* get(int handle) {
    if (handle < 1 || handle > max_files) return nullptr;
    source_t* s = &files[handle - 1];
    return s->used ? s : nullptr;
}

}  // namespace

void kit_set_data_root(const char* folder) {
    std::snprintf(data_root, sizeof data_root, "%s", folder != nullptr ? folder : "");
}

const char* kit_data_path(const char* path, char* out, size_t cap) {
    if (cap == 0) return out;
    const int n = data_root[0] != '\0' && is_data_path(path)
                      ? std::snprintf(out, cap, "%s%s", data_root, path + 1)  // <root>/data/x
                      : std::snprintf(out, cap, "%s", path);
    if (n < 0 || static_cast<size_t>(n) >= cap) out[0] = '\0';  // cut short: opens nothing
    return out;
}

int FileRead_open(const char* path, int /*async*/) {
    for (int i = 0; i < max_files; i++) {
        if (files[i].used) continue;
        if (!source_open(path, &files[i])) return 0;
        return i + 1;
    }
    return 0;
}

long long FileRead_size(const char* path) {
    source_t s;
    if (!source_open(path, &s)) return -1;
    long long n = source_size(&s);
    source_close(&s);
    return n;
}

int FileRead_read(void* buffer, int size, int handle) {
    source_t* s = get(handle);
    if (s == nullptr || buffer == nullptr || size < 0) return -1;
    return static_cast<int>(source_read(s, buffer, size));
}

int FileRead_getc(int handle) {
    source_t* s = get(handle);
    if (s == nullptr) return -1;
    unsigned char c;
    if (source_read(s, &c, 1) != 1) return -1;
    return c;
}

int FileRead_eof(int handle) {
    source_t* s = get(handle);
    if (s == nullptr) return -1;
    if (s->eof) return 1;
    if (s->fp != nullptr) {
        int c = fgetc(s->fp);
        if (c == EOF) {
            s->eof = true;
            return 1;
        }
        ungetc(c, s->fp);
        return 0;
    }
    return s->pos >= s->mem_size ? 1 : 0;
}

int FileRead_close(int handle) {
    source_t* s = get(handle);
    if (s == nullptr) return -1;
    source_close(s);
    return 0;
}

namespace kit {

bool file_load(const char* path, file_blob_t* out) {
    *out = file_blob_t{};
    source_t s;
    if (!source_open(path, &s)) return false;
    long long n = source_size(&s);
    if (n < 0 || n > (1ll << 30)) {
        source_close(&s);
        return false;
    }
    unsigned char* data = static_cast<unsigned char*>(malloc(n > 0 ? static_cast<size_t>(n) : 1));
    if (data == nullptr || source_read(&s, data, n) != n) {
        free(data);
        source_close(&s);
        return false;
    }
    source_close(&s);
    out->data = data;
    out->size = static_cast<size_t>(n);
    return true;
}

void file_free(file_blob_t* blob) {
    free(blob->data);
    *blob = file_blob_t{};
}

void file_end() {
    for (auto& f : files)
        if (f.used) source_close(&f);
    archive_end();
}

}  // namespace kit
