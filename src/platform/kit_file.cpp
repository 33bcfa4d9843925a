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

// What FileRead_open reads (stage schedules, dialogue scripts, demo replays): the largest of
// them is a few hundred kilobytes.
constexpr long long read_max_bytes = 16ll << 20;

bool source_open(const char* given, source_t* s, long long max_bytes, const char* what) {
    *s = source_t{};
    if (given == nullptr || given[0] == '\0') return false;
    char mapped[4096];
    const char* path = kit_data_path(given, mapped, sizeof mapped);
    // Archives come first: a path an archive serves never falls back to the loose file.
    const int from_archive = kit::archive_open(path, &s->mem, &s->mem_size, max_bytes, what);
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
        if (!source_open(path, &files[i], read_max_bytes, "a data file")) return 0;
        return i + 1;
    }
    return 0;
}

long long FileRead_size(const char* path) {
    source_t s;
    if (!source_open(path, &s, read_max_bytes, "a data file")) return -1;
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

void file_too_large(const char* path, long long size, const char* kind, long long max_bytes) {
    fprintf(stderr, "tidegate: %s is %lld MB, more than %s of the game can be (%lld MB); not loaded\n",
            path, (size + (1 << 20) - 1) >> 20, kind, max_bytes >> 20);
}

bool file_load(const char* path, file_blob_t* out, const data_kind_t& kind) {
    *out = file_blob_t{};
    source_t s;
    if (!source_open(path, &s, kind.max_bytes, kind.name)) return false;
    // The size first: a file far larger than its kind (a sparse gigabyte, say) is never read.
    const long long n = source_size(&s);
    if (n > kind.max_bytes) file_too_large(path, n, kind.name, kind.max_bytes);
    unsigned char head[file_head_bytes];
    const long long head_n = n < static_cast<long long>(sizeof head) ? n : sizeof head;
    bool ok = n >= 0 && n <= kind.max_bytes && source_read(&s, head, head_n) == head_n &&
              (kind.head_ok == nullptr || kind.head_ok(path, head, static_cast<size_t>(head_n)));
    unsigned char* data =
        ok ? static_cast<unsigned char*>(malloc(n > 0 ? static_cast<size_t>(n) : 1)) : nullptr;
    if (data != nullptr) {
        memcpy(data, head, static_cast<size_t>(head_n));
        ok = source_read(&s, data + head_n, n - head_n) == n - head_n;
    }
    source_close(&s);
    if (!ok || data == nullptr) {
        free(data);
        return false;
    }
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
