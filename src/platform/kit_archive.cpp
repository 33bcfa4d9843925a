// Packed archives in the file layer: which archive serves a path, opening archives once, and
// reading a member into memory (unscrambled and unpacked).
#include "platform/kit_archive.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/archive_format.h"
#include "platform/kit_internal.h"

namespace kit {

extern char archive_key[13];
extern bool archive_enabled;
extern char archive_ext[16];

namespace {

// An archive file looked for at a folder prefix; archives once opened stay open.
struct archive_t {
    std::string folder;        // absolute folder it stands in for, original case
    std::string folder_upper;  // the same upper-cased, for matching paths
    FILE* fp = nullptr;        // null: no archive at this prefix (remembered so it is not tried again)
    uint64_t file_size = 0;
    unsigned char key[arc::key_len] = {};
    arc::index_t index;
};

std::vector<archive_t> archives;
int last_used = -1;

std::string upper(const std::string& s) {
    std::string u = s;
    for (size_t i = 0; i < u.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(u[i]);
        if ((c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc)) {
            i++;  // the second byte of a double-byte character stays as it is
        } else if (c >= 'a' && c <= 'z') {
            u[i] = static_cast<char>(c - 'a' + 'A');
        }
    }
    return u;
}

// The path made absolute against the current directory, "." and ".." resolved, "/" separated.
std::string absolute(const char* path) {
    std::string in = path;
    for (char& c : in)
        if (c == '\\') c = '/';
    if (in.empty() || in[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd) == nullptr) return "";
        in = std::string(cwd) + "/" + in;
    }
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= in.size()) {
        size_t end = in.find('/', at);
        if (end == std::string::npos) end = in.size();
        const std::string part = in.substr(at, end - at);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string out;
    for (const std::string& p : parts) out += "/" + p;
    return out;
}

bool read_at(FILE* fp, uint64_t at, unsigned char* buf, size_t n) {
    if (fseeko(fp, static_cast<off_t>(at), SEEK_SET) != 0) return false;
    return fread(buf, 1, n, fp) == n;
}

constexpr long long table_max = 16ll << 20;

// Reads the header and table block; false when the file is not an archive we can read.
bool load_index(archive_t& a) {
    unsigned char head[arc::header_size];
    if (a.file_size < arc::header_size || !read_at(a.fp, 0, head, sizeof head)) return false;
    arc::make_key(archive_key, a.key);
    unsigned char probe[4];
    std::memcpy(probe, head, 4);
    arc::scramble(probe, 4, a.key, 0);
    if (arc::get16(probe) != arc::magic) {
        arc::fallback_key(a.key);
        std::memcpy(probe, head, 4);
        arc::scramble(probe, 4, a.key, 0);
        if (arc::get16(probe) != arc::magic) return false;
    }
    arc::scramble(head, sizeof head, a.key, 0);
    arc::header_read(head, &a.index.header);
    if (!arc::header_plausible(a.index.header, a.file_size)) {
        fprintf(stderr, "archive %s.%s: damaged or unknown header, ignored\n", a.folder.c_str(),
                archive_ext);
        return false;
    }
    // The table is read whole: ours are a few kilobytes, a forged one may claim a gigabyte.
    if (a.index.header.table_size > table_max) {
        fprintf(stderr, "archive %s.%s: its table is %llu MB, more than an archive of the game "
                        "holds (%lld MB), ignored\n",
                a.folder.c_str(), archive_ext,
                static_cast<unsigned long long>(a.index.header.table_size >> 20), table_max >> 20);
        return false;
    }
    a.index.table.resize(a.index.header.table_size);
    if (!read_at(a.fp, a.index.header.table_start, a.index.table.data(), a.index.table.size())) {
        fprintf(stderr, "archive %s.%s: cut short, ignored\n", a.folder.c_str(), archive_ext);
        return false;
    }
    arc::scramble(a.index.table.data(), a.index.table.size(), a.key, 0);
    return true;
}

// The archive standing in for this folder, opened on first use (or null when there is none).
archive_t* archive_at(const std::string& folder) {
    for (archive_t& a : archives)
        if (a.folder == folder) return a.fp != nullptr ? &a : nullptr;
    archive_t a;
    a.folder = folder;
    a.folder_upper = upper(folder);
    const std::string file = folder + "." + archive_ext;
    const int fd = kit_open_regular(file.c_str());
    // Something there that is no file (a pipe, a device) is never read, and said so.
    if (fd < 0 && errno == EINVAL)
        fprintf(stderr, "tidegate: %s is not a regular file, not read\n", file.c_str());
    a.fp = fd >= 0 ? fdopen(fd, "rb") : nullptr;
    if (fd >= 0 && a.fp == nullptr) close(fd);
    if (a.fp != nullptr) {
        if (fseeko(a.fp, 0, SEEK_END) == 0) a.file_size = static_cast<uint64_t>(ftello(a.fp));
        if (!load_index(a)) {
            fclose(a.fp);
            a.fp = nullptr;
            a.index = arc::index_t{};
        }
    }
    archives.push_back(std::move(a));
    return archives.back().fp != nullptr ? &archives.back() : nullptr;
}

// Which archive serves the path, and the rest of the path inside it.
archive_t* serving(const char* path, std::string* inner) {
    const std::string abs = absolute(path);
    if (abs.empty()) return nullptr;
    const std::string abs_upper = upper(abs);
    if (last_used >= 0) {
        const archive_t& a = archives[static_cast<size_t>(last_used)];
        if (abs_upper.size() > a.folder_upper.size() + 1 &&
            abs_upper.compare(0, a.folder_upper.size(), a.folder_upper) == 0 &&
            abs_upper[a.folder_upper.size()] == '/') {
            *inner = abs.substr(a.folder.size() + 1);
            return &archives[static_cast<size_t>(last_used)];
        }
    }
    // Every folder prefix from the top down; the first with an archive wins.
    for (size_t sep = abs.find('/', 1); sep != std::string::npos; sep = abs.find('/', sep + 1)) {
        if (archive_t* a = archive_at(abs.substr(0, sep))) {
            last_used = static_cast<int>(a - archives.data());
            *inner = abs.substr(sep + 1);
            return a;
        }
    }
    return nullptr;
}

}  // namespace

int archive_open(const char* path, unsigned char** data, long long* size, long long max_bytes,
                 const char* what) {
    if (!archive_enabled || path == nullptr || archive_ext[0] == '\0') return 0;
    std::string inner;
    archive_t* a = serving(path, &inner);
    if (a == nullptr) return 0;
    arc::file_entry_t e{};
    if (!arc::find(a->index, inner.c_str(), &e)) {
        printfDx("ＤＸＡファイルの中に指定のファイルは見つかりませんでした\n");
        return -1;
    }
    const bool packed = e.stored_size != arc::not_compressed;
    const uint64_t stored = packed ? e.stored_size : e.size;
    const uint64_t at = a->index.header.data_start + e.data;
    if (e.size > arc::size_limit || stored > arc::size_limit || at < e.data ||
        at > a->file_size || stored > a->file_size - at) {
        fprintf(stderr, "archive %s.%s: entry %s lies outside the file, refused\n",
                a->folder.c_str(), archive_ext, inner.c_str());
        return -1;
    }
    if (e.size > static_cast<uint64_t>(max_bytes) || stored > static_cast<uint64_t>(max_bytes)) {
        file_too_large(path, static_cast<long long>(std::max(e.size, stored)), what, max_bytes);
        return -1;
    }
    unsigned char* raw = static_cast<unsigned char*>(malloc(stored > 0 ? stored : 1));
    if (raw == nullptr || !read_at(a->fp, at, raw, stored)) {
        free(raw);
        return -1;
    }
    arc::scramble(raw, stored, a->key, e.size);
    if (!packed) {
        *data = raw;
        *size = static_cast<long long>(e.size);
        return 1;
    }
    unsigned char* out = static_cast<unsigned char*>(malloc(e.size > 0 ? e.size : 1));
    size_t got = 0;
    const bool ok = out != nullptr && arc::packed_size_of(raw, stored) == e.size &&
                    arc::decompress(raw, stored, out, e.size, &got);
    free(raw);
    if (!ok) {
        free(out);
        fprintf(stderr, "archive %s.%s: entry %s does not unpack, refused\n", a->folder.c_str(),
                archive_ext, inner.c_str());
        return -1;
    }
    *data = out;
    *size = static_cast<long long>(got);
    return 1;
}

void archive_end() {
    for (archive_t& a : archives)
        if (a.fp != nullptr) fclose(a.fp);
    archives.clear();
    last_used = -1;
}

}  // namespace kit
