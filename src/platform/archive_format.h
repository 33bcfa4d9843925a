// The packed archive file (version 6): its on-disk layout, the key and scrambling, the
// compression, and a bounds-checked index over a loaded table block. Shared by the kit's file
// layer, which reads archives, and tools/arcpack, which writes them. No SDL here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace arc {

constexpr int key_len = 12;
constexpr int header_size = 48;
constexpr int file_entry_size = 64;
constexpr int dir_entry_size = 32;
constexpr uint16_t magic = 0x5844;  // "DX"
constexpr uint16_t version = 6;
constexpr uint64_t attr_directory = 0x10;
constexpr uint64_t not_compressed = ~0ull;
constexpr int packed_header_size = 9;  // unpacked size, stored size, marker
// Files and tables beyond this are refused: the game's largest file is a few megabytes.
constexpr uint64_t size_limit = 1ull << 30;

// On-disk header, read and written field by field (little-endian, offsets in the comments).
struct header_t {
    uint16_t magic;        // 0
    uint16_t version;      // 2
    uint32_t table_size;   // 4
    uint64_t data_start;   // 8
    uint64_t table_start;  // 16
    uint64_t file_table;   // 24, relative to the table block
    uint64_t dir_table;    // 32, relative to the table block
    uint64_t code_page;    // 40
};
void header_read(const unsigned char p[header_size], header_t* h);
void header_write(const header_t& h, unsigned char p[header_size]);

// File entry (64 bytes) and directory entry (32 bytes), field by field.
struct file_entry_t {
    uint64_t name;  // name record, relative to the name table (the table block start)
    uint64_t attributes;
    uint64_t created, accessed, written;
    uint64_t data;         // file: relative to data_start; directory: its directory entry
    uint64_t size;         // unpacked length
    uint64_t stored_size;  // compressed length, or not_compressed
};
struct dir_entry_t {
    uint64_t self;    // its own file entry, relative to the file table
    uint64_t parent;  // parent's directory entry, relative to the dir table; ~0 for the root
    uint64_t count;
    uint64_t first;  // first file entry, relative to the file table
};
void file_entry_read(const unsigned char* p, file_entry_t* e);
void file_entry_write(const file_entry_t& e, unsigned char* p);
void dir_entry_read(const unsigned char* p, dir_entry_t* d);
void dir_entry_write(const dir_entry_t& d, unsigned char* p);

uint16_t get16(const unsigned char* p);
uint32_t get32(const unsigned char* p);
uint64_t get64(const unsigned char* p);
void put16(unsigned char* p, uint16_t v);
void put32(unsigned char* p, uint32_t v);
void put64(unsigned char* p, uint64_t v);

// The 12-byte key of a key string (null or empty: twelve 0xAA), each byte then passed through
// its position's fixed byte operation.
void make_key(const char* key_string, unsigned char key[key_len]);
// The key tried when the first does not give the magic: twelve 0xFF.
void fallback_key(unsigned char key[key_len]);
// Exclusive-or with the key starting at key position start (its own inverse).
void scramble(unsigned char* p, size_t n, const unsigned char key[key_len], uint64_t start);

// A name packed for comparison: letters a-z upper-cased (the second byte of a double-byte
// Shift_JIS character left alone), zero-padded to (L + 4) / 4 units of 4 bytes.
std::vector<unsigned char> pack_name(const char* name, size_t len);
uint16_t name_parity(const unsigned char* packed, size_t n);

// Unpacks stored bytes (with their 9-byte header). Fails, writing nothing past out_cap, on a
// back-reference before the output start, output beyond the declared size, or a stored size
// that runs past the input. On success *out_n is the unpacked size.
bool decompress(const unsigned char* in, size_t in_n, unsigned char* out, size_t out_cap,
                size_t* out_n);
// Reads the unpacked size from the 9-byte header (0 when too short).
uint64_t packed_size_of(const unsigned char* in, size_t in_n);
// Packs bytes (used by the packing tool): the marker is the rarest byte value.
std::vector<unsigned char> compress(const unsigned char* in, size_t n);

// An archive's index: the header and the unscrambled table block, checked on every access.
struct index_t {
    header_t header{};
    std::vector<unsigned char> table;
};
// Looks a path (relative to the archive's folder; "/" or "\" separated, ".", ".." allowed) up.
// False when a component is missing or a table address points outside the block.
bool find(const index_t& ix, const char* path, file_entry_t* out);
// Checks the header against the archive's length: the tables lie inside the file.
bool header_plausible(const header_t& h, uint64_t file_size);

}  // namespace arc
