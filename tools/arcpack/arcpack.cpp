// arcpack FOLDER ARCHIVE: packs a folder's whole tree into one archive the game reads in its
// place (same format and key as the game's file layer), compressing files where it pays.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/archive_format.h"

namespace {

// Used unless --key overrides it; main hands whichever key applies to arc::make_key.
constexpr const char* default_key = "Mb7Tx3H";  // the key the game sets at start-up
constexpr uint64_t code_page_sjis = 932;

// One scanned entry: path is where it is read from on disk, name is the bare entry name written
// into the archive, and children is filled only for directories.
struct node_t {
    std::string name, path;
    bool dir = false;
    std::vector<node_t> children;
};

// Fills dir->children from the directory at path and recurses into each subdirectory. It returns
// false only when this directory or one below it cannot be opened, and leaves the tree partly
// filled in that case.
bool scan(const std::string& path, node_t* dir) {
    DIR* d = opendir(path.c_str());
    if (d == nullptr) return false;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        // The name[0] test alone already drops "." and "..", so any dot-named file or folder is
        // left out at every depth.
        if (name == "." || name == ".." || name[0] == '.') continue;  // build stamps stay out
        node_t n;
        n.name = name;
        n.path = path + "/" + name;
        struct stat st;
        // stat follows symbolic links, so a link is packed as what it points to. An entry whose
        // stat fails is skipped quietly, with no error.
        if (stat(n.path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            n.dir = true;
            // This level's handle is closed before the failure is passed up, so each level of the
            // recursion releases its own.
            if (!scan(n.path, &n)) {
                closedir(d);
                return false;
            }
        } else if (!S_ISREG(st.st_mode)) {
            continue;
        }
        dir->children.push_back(std::move(n));
    }
    closedir(d);
    // A fixed order makes the archive the same on every run.
    std::sort(dir->children.begin(), dir->children.end(),
              [](const node_t& a, const node_t& b) { return a.name < b.name; });
    return true;
}

// Reads the whole file in 64 KiB chunks. An empty file gives an empty vector and true. On a read
// error it returns false, and out may already hold part of the file.
bool read_all(const std::string& path, std::vector<unsigned char>* out) {
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    out->clear();
    unsigned char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + n);
    const bool ok = !ferror(f);
    fclose(f);
    return ok;
}

// Builds the four regions in memory: names, file table, directory table and file data. Each add_
// method returns an offset relative to the start of its own region, and main later writes the
// header, then data, then names, files and dirs.
struct packer_t {
    unsigned char key[arc::key_len];
    std::vector<unsigned char> names, files, dirs, data;

    // Each name record is a 4-byte head, then the packed bytes, then the raw name zero-padded to
    // the packed length. The head holds the packed length in 4-byte units and a parity of the
    // packed bytes. For example, 8 packed bytes give a head length of 2 and a 20-byte record.
    uint64_t add_name(const std::string& name) {
        const uint64_t at = names.size();
        const std::vector<unsigned char> packed = arc::pack_name(name.data(), name.size());
        unsigned char head[4];
        arc::put16(head, static_cast<uint16_t>(packed.size() / 4));
        arc::put16(head + 2, arc::name_parity(packed.data(), packed.size()));
        names.insert(names.end(), head, head + 4);
        names.insert(names.end(), packed.begin(), packed.end());
        std::vector<unsigned char> own(packed.size(), 0);
        std::memcpy(own.data(), name.data(), name.size());
        names.insert(names.end(), own.begin(), own.end());
        return at;
    }

    // The returned offset is kept by pack so it can patch this entry's data field after the entry
    // is serialized.
    uint64_t add_file_entry(const arc::file_entry_t& e) {
        const uint64_t at = files.size();
        files.resize(files.size() + arc::file_entry_size);
        arc::file_entry_write(e, files.data() + at);
        return at;
    }

    // Fails on an unreadable file or one over arc::size_limit. On failure the whole pack is
    // abandoned and nothing is written.
    bool add_data(const node_t& n, arc::file_entry_t* e) {
        std::vector<unsigned char> raw;
        if (!read_all(n.path, &raw)) {
            fprintf(stderr, "arcpack: cannot read %s\n", n.path.c_str());
            return false;
        }
        if (raw.size() > arc::size_limit) {
            fprintf(stderr, "arcpack: %s is too large\n", n.path.c_str());
            return false;
        }
        std::vector<unsigned char> stored = arc::compress(raw.data(), raw.size());
        e->size = raw.size();
        // The compressed form is kept only when it is strictly smaller. A 100-byte file that
        // compresses to 100 bytes is stored raw, marked not_compressed.
        if (stored.size() < raw.size()) {
            e->stored_size = stored.size();
        } else {
            stored = std::move(raw);
            e->stored_size = arc::not_compressed;
        }
        // File data is scrambled with its unpacked size as the last argument, while the header and
        // table use 0.
        arc::scramble(stored.data(), stored.size(), key, e->size);
        // This offset is relative to the data region, which main places right after the header.
        e->data = data.size();
        data.insert(data.end(), stored.begin(), stored.end());
        return true;
    }

    // Directories breadth first: each directory's entries lie together in the file table.
    bool pack(const node_t& root) {
        // The root is file entry 0 with an empty name. Its directory entry is the slot reserved at
        // offset 0 of dirs, which matches the dir_at of 0 queued for it.
        arc::file_entry_t root_entry{};
        root_entry.name = add_name("");
        root_entry.attributes = arc::attr_directory;
        root_entry.stored_size = arc::not_compressed;
        add_file_entry(root_entry);
        struct pending_t {
            const node_t* node;
            uint64_t self, parent, dir_at;
        };
        std::deque<pending_t> queue;
        dirs.resize(arc::dir_entry_size);
        // The root's self is file entry 0, and its parent is ~0ull because it has none.
        queue.push_back({&root, 0, ~0ull, 0});
        while (!queue.empty()) {
            const pending_t d = queue.front();
            queue.pop_front();
            // Children are appended one after another below, so first and the child count together
            // locate this directory's entries. An empty directory gets a count of 0.
            const uint64_t first = files.size();
            std::vector<uint64_t> child_entries;
            for (const node_t& c : d.node->children) {
                arc::file_entry_t e{};
                e.name = add_name(c.name);
                e.stored_size = arc::not_compressed;
                if (c.dir) {
                    e.attributes = arc::attr_directory;
                } else if (!add_data(c, &e)) {
                    return false;
                }
                child_entries.push_back(add_file_entry(e));
            }
            // Built from this directory's own file-entry offset, its parent's directory-entry
            // offset, its child count and its first child's offset.
            arc::dir_entry_t de{d.self, d.parent, d.node->children.size(), first};
            arc::dir_entry_write(de, dirs.data() + d.dir_at);
            // Subdirectories get their directory entries and queue places only after all their
            // siblings are listed. They are queued in name order, so the layout is breadth first.
            for (size_t i = 0; i < d.node->children.size(); i++) {
                const node_t& c = d.node->children[i];
                if (!c.dir) continue;
                const uint64_t dir_at = dirs.size();
                dirs.resize(dirs.size() + arc::dir_entry_size);
                // The entry's data field points at its directory entry.
                arc::put64(files.data() + child_entries[i] + 40, dir_at);
                queue.push_back({&c, child_entries[i], d.dir_at, dir_at});
            }
        }
        return true;
    }
};

// Prints to stdout and returns 0 when help is asked for; prints to stderr and returns 2 on misuse.
int usage(FILE* to) {
    fprintf(to,
            "usage: arcpack [--key KEY] FOLDER ARCHIVE\n"
            "Packs FOLDER's whole tree into ARCHIVE, which the game reads in the folder's place\n"
            "(name it after the folder: data -> data.arc). KEY defaults to the game's own.\n");
    return to == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    const char* key = default_key;
    std::vector<std::string> args;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") return usage(stdout);
        // A trailing --key with no value fails this test and is reported as an unknown option.
        if (a == "--key" && i + 1 < argc) {
            key = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            fprintf(stderr, "arcpack: unknown option %s\n", a.c_str());
            return usage(stderr);
        } else {
            args.push_back(a);
        }
    }
    if (args.size() != 2) return usage(stderr);
    node_t root;
    root.dir = true;
    root.path = args[0];
    // A folder anywhere in the tree that cannot be opened stops the run here.
    if (!scan(args[0], &root)) {
        fprintf(stderr, "arcpack: cannot read the folder %s\n", args[0].c_str());
        return 1;
    }
    packer_t p;
    arc::make_key(key, p.key);
    if (!p.pack(root)) return 1;

    arc::header_t h{};
    h.magic = arc::magic;
    h.version = arc::version;
    // The file data follows the header, and the table follows the data. file_table and dir_table
    // are offsets inside the table, where the names start at 0.
    h.data_start = arc::header_size;
    h.table_start = arc::header_size + p.data.size();
    h.file_table = p.names.size();
    h.dir_table = p.names.size() + p.files.size();
    h.table_size = static_cast<uint32_t>(p.names.size() + p.files.size() + p.dirs.size());
    h.code_page = code_page_sjis;
    unsigned char head[arc::header_size];
    arc::header_write(h, head);
    arc::scramble(head, sizeof head, p.key, 0);
    // The concatenation order must match the file_table and dir_table offsets set in the header.
    std::vector<unsigned char> table = p.names;
    table.insert(table.end(), p.files.begin(), p.files.end());
    table.insert(table.end(), p.dirs.begin(), p.dirs.end());
    arc::scramble(table.data(), table.size(), p.key, 0);

    // Written beside the target and renamed, so a failed run never leaves half an archive.
    const std::string tmp = args[1] + ".part";
    FILE* f = fopen(tmp.c_str(), "wb");
    bool ok = f != nullptr && fwrite(head, 1, sizeof head, f) == sizeof head &&
              fwrite(p.data.data(), 1, p.data.size(), f) == p.data.size() &&
              fwrite(table.data(), 1, table.size(), f) == table.size();
    // fclose runs even after a failed write, so the handle is released. A failure to close, such
    // as a flush error, also fails the run.
    if (f != nullptr) ok = fclose(f) == 0 && ok;
    // On any failure the .part file is removed and an existing ARCHIVE is left as it was.
    if (!ok || rename(tmp.c_str(), args[1].c_str()) != 0) {
        remove(tmp.c_str());
        fprintf(stderr, "arcpack: cannot write %s\n", args[1].c_str());
        return 1;
    }
    return 0;
}
