// The packed archive file: field-by-field layout, key, scrambling, compression, index lookup.
#include "platform/archive_format.h"

#include <algorithm>
#include <cstring>

namespace arc {

// Handles the packed archive's on-disk pieces: little-endian field access, header and entry
// (de)serialisation, a 12-byte XOR key, the name form used for lookups, a marker-byte
// back-reference compressor with its checked decompressor, and path lookup over an in-memory table
// block. The get/put helpers are the one byte-order layer every read, write and codec step goes
// through. make_key builds the key that scramble applies to raw archive bytes; scrambling twice
// with the same start restores them. find packs each path component with pack_name and name_parity
// and compares it against name records, bounds-checking every table offset before reading it.
uint16_t get16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t get32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t get64(const unsigned char* p) { return uint64_t(get32(p)) | uint64_t(get32(p + 4)) << 32; }
void put16(unsigned char* p, uint16_t v) {
    p[0] = v & 0xff;
    p[1] = v >> 8;
}
void put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = (v >> (8 * i)) & 0xff;
}
void put64(unsigned char* p, uint64_t v) {
    put32(p, uint32_t(v));
    put32(p + 4, uint32_t(v >> 32));
}

// Field offsets run 0, 2, 4, then every 8 bytes from 8 to 40, filling exactly header_size (48)
// bytes; header_write uses the same offsets.
void header_read(const unsigned char p[header_size], header_t* h) {
    h->magic = get16(p + 0);
    h->version = get16(p + 2);
    h->table_size = get32(p + 4);
    h->data_start = get64(p + 8);
    h->table_start = get64(p + 16);
    h->file_table = get64(p + 24);
    h->dir_table = get64(p + 32);
    h->code_page = get64(p + 40);
}

void header_write(const header_t& h, unsigned char p[header_size]) {
    put16(p + 0, h.magic);
    put16(p + 2, h.version);
    put32(p + 4, h.table_size);
    put64(p + 8, h.data_start);
    put64(p + 16, h.table_start);
    put64(p + 24, h.file_table);
    put64(p + 32, h.dir_table);
    put64(p + 40, h.code_page);
}

// Eight 8-byte fields at 8-byte steps fill file_entry_size (64) bytes.
void file_entry_read(const unsigned char* p, file_entry_t* e) {
    e->name = get64(p + 0);
    e->attributes = get64(p + 8);
    e->created = get64(p + 16);
    e->accessed = get64(p + 24);
    e->written = get64(p + 32);
    e->data = get64(p + 40);
    e->size = get64(p + 48);
    e->stored_size = get64(p + 56);
}

void file_entry_write(const file_entry_t& e, unsigned char* p) {
    put64(p + 0, e.name);
    put64(p + 8, e.attributes);
    put64(p + 16, e.created);
    put64(p + 24, e.accessed);
    put64(p + 32, e.written);
    put64(p + 40, e.data);
    put64(p + 48, e.size);
    put64(p + 56, e.stored_size);
}

void dir_entry_read(const unsigned char* p, dir_entry_t* d) {
    d->self = get64(p + 0);
    d->parent = get64(p + 8);
    d->count = get64(p + 16);
    d->first = get64(p + 24);
}

void dir_entry_write(const dir_entry_t& d, unsigned char* p) {
    put64(p + 0, d.self);
    put64(p + 8, d.parent);
    put64(p + 16, d.count);
    put64(p + 24, d.first);
}

namespace {

// Callers pass n from 1 to 6, so neither shift reaches 8.
unsigned char rotl(unsigned char b, int n) { return static_cast<unsigned char>(b << n | b >> (8 - n)); }

// One invertible operation per key position; the packing tool uses this same function.
unsigned char key_op(int position, unsigned char b) {
    // key_len is 12, so position 11 is the only one that reaches the default case.
    switch (position) {
        case 0: return static_cast<unsigned char>(~b);
        case 1: return rotl(b, 4);
        case 2: return rotl(b, 1);
        case 3: return b ^ 0x5a;
        case 4: return rotl(b, 3);
        case 5: return static_cast<unsigned char>(~b);
        case 6: return rotl(b, 6);
        case 7: return b ^ 0xc3;
        case 8: return rotl(b, 4);
        case 9: return rotl(b, 5);
        case 10: return b ^ 0x96;
        default: return static_cast<unsigned char>(~rotl(b, 2));
    }
}

// Shift_JIS lead-byte ranges; a byte in them starts a two-byte character.
bool sjis_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc); }

}  // namespace

void make_key(const char* key_string, unsigned char key[key_len]) {
    // The string repeats cyclically to fill 12 bytes, and anything past 12 characters is ignored:
    // "abc" gives abcabcabcabc before key_op.
    const size_t n = key_string != nullptr ? std::min<size_t>(std::strlen(key_string), key_len) : 0;
    for (int i = 0; i < key_len; i++)
        key[i] = n > 0 ? static_cast<unsigned char>(key_string[i % n]) : 0xaa;
    for (int i = 0; i < key_len; i++) key[i] = key_op(i, key[i]);
}

void fallback_key(unsigned char key[key_len]) { std::memset(key, 0xff, key_len); }

void scramble(unsigned char* p, size_t n, const unsigned char key[key_len], uint64_t start) {
    // The key position follows the absolute offset, so any slice of a stream can be unscrambled
    // alone: start 25 begins at key byte 1.
    size_t k = static_cast<size_t>(start % key_len);
    for (size_t i = 0; i < n; i++) {
        p[i] ^= key[k];
        if (++k == key_len) k = 0;
    }
}

std::vector<unsigned char> pack_name(const char* name, size_t len) {
    // (len + 4) / 4 * 4 always leaves at least one zero byte: len 3 gives 4 bytes, len 4 gives 8,
    // len 0 gives 4.
    std::vector<unsigned char> out((len + 4) / 4 * 4, 0);
    for (size_t i = 0; i < len; i++) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // A trailing lead byte with no second byte falls to the else branch, where it is copied
        // unchanged because it is not in a-z.
        if (sjis_lead(c) && i + 1 < len) {
            out[i] = c;
            out[i + 1] = static_cast<unsigned char>(name[i + 1]);
            i++;
        } else {
            out[i] = c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
        }
    }
    return out;
}

uint16_t name_parity(const unsigned char* packed, size_t n) {
    uint16_t sum = 0;
    // The sum wraps modulo 65536.
    for (size_t i = 0; i < n; i++) sum = static_cast<uint16_t>(sum + packed[i]);
    return sum;
}

uint64_t packed_size_of(const unsigned char* in, size_t in_n) {
    return in_n >= static_cast<size_t>(packed_header_size) ? get32(in) : 0;
}

bool decompress(const unsigned char* in, size_t in_n, unsigned char* out, size_t out_cap,
                size_t* out_n) {
    // Header layout: bytes 0-3 the unpacked size, 4-7 the stored size including these 9 bytes,
    // byte 8 the marker.
    if (in_n < static_cast<size_t>(packed_header_size)) return false;
    const uint64_t unpacked = get32(in);
    const uint64_t stored = get32(in + 4);
    const unsigned char marker = in[8];
    if (stored < static_cast<uint64_t>(packed_header_size) || stored > in_n) return false;
    if (unpacked > out_cap) return false;
    size_t at = packed_header_size, o = 0;
    const size_t end = static_cast<size_t>(stored);
    while (at < end) {
        const unsigned char c = in[at++];
        if (c != marker) {
            if (o >= unpacked) return false;
            out[o++] = c;
            continue;
        }
        if (at >= end) return false;
        const unsigned char b = in[at++];
        // A doubled marker stands for one literal marker byte.
        if (b == marker) {
            if (o >= unpacked) return false;
            out[o++] = marker;
            continue;
        }
        // put_reference writes codes at or above the marker one higher, so a second byte equal to
        // the marker can only mean an escaped literal. Bits 0-1 give the distance width, bit 2 an
        // extra length byte, and bits 3-7 the low 5 bits of length minus 4. Example: e = 45 with
        // extra byte 2 gives length (5 | 64) + 4 = 73, and a 2-byte distance.
        const unsigned e = b > marker ? b - 1u : b;
        size_t length = (e >> 3) + 4;
        if (e & 4) {
            if (at >= end) return false;
            length = ((e >> 3) | (size_t(in[at++]) << 5)) + 4;
        }
        size_t distance = 0;
        switch (e & 3) {
            case 0:
                if (at + 1 > end) return false;
                distance = in[at];
                at += 1;
                break;
            case 1:
                if (at + 2 > end) return false;
                distance = get16(in + at);
                at += 2;
                break;
            case 2:
                if (at + 3 > end) return false;
                distance = get16(in + at) | size_t(in[at + 2]) << 16;
                at += 3;
                break;
            default: return false;  // width 3 is never written
        }
        // Distances are stored minus one, so they run from 1 to 2^24.
        distance += 1;
        // distance <= o keeps every copy inside what has been written; since unpacked <= out_cap,
        // no write passes out_cap.
        if (distance > o || length > unpacked - o) return false;
        // Byte-by-byte copying lets a match overlap its own output: distance 1 repeats the last
        // byte length times.
        for (size_t i = 0; i < length; i++, o++) out[o] = out[o - distance];
    }
    // Output shorter than the declared size is also a failure.
    if (o != unpacked) return false;
    *out_n = o;
    return true;
}

namespace {

// Writes one back-reference code for the marker m (e must not equal 255, see decompress).
void put_reference(std::vector<unsigned char>& out, unsigned char m, size_t length,
                   size_t distance) {
    // Length 73 and distance 300 give l 69, d 299, width 1 and extension, so e is 5 << 3 | 4 | 1 =
    // 45. The largest e, 31 << 3 | 4 | 2 = 254, still fits a byte after the +1.
    const size_t l = length - 4, d = distance - 1;
    const unsigned width = d < 0x100 ? 0 : d < 0x10000 ? 1 : 2;
    const bool ext = l >= 32;
    const unsigned e = unsigned(l & 31) << 3 | (ext ? 4u : 0u) | width;
    out.push_back(m);
    out.push_back(static_cast<unsigned char>(e < m ? e : e + 1));
    if (ext) out.push_back(static_cast<unsigned char>(l >> 5));
    out.push_back(d & 0xff);
    if (width >= 1) out.push_back((d >> 8) & 0xff);
    if (width == 2) out.push_back((d >> 16) & 0xff);
}

}  // namespace

std::vector<unsigned char> compress(const unsigned char* in, size_t n) {
    // The marker is the least frequent byte value, with the lowest value winning ties; empty input
    // picks 0.
    size_t count[256] = {};
    for (size_t i = 0; i < n; i++) count[in[i]]++;
    unsigned char m = 0;
    for (int v = 1; v < 256; v++)
        if (count[v] < count[m]) m = static_cast<unsigned char>(v);

    // Sizes are placeholders until the end, when the total output size is known.
    std::vector<unsigned char> out(packed_header_size, 0);
    out[8] = m;
    // Greedy matching through hash chains over 4-byte prefixes.
    constexpr size_t max_length = 8191 + 4, max_distance = 1u << 24, chain_limit = 64;
    constexpr int hash_bits = 16;
    // head holds the newest position per hash bucket and prev links each position to the previous
    // one in its bucket.
    std::vector<int64_t> head(1u << hash_bits, -1), prev(n, -1);
    auto hash = [&](size_t i) {
        return (get32(in + i) * 2654435761u) >> (32 - hash_bits);
    };
    size_t i = 0;
    while (i < n) {
        size_t best_len = 0, best_dist = 0;
        if (i + 4 <= n) {
            const uint32_t h = hash(i);
            int64_t cand = head[h];
            // Candidates come newest first; a hash collision just yields a short or zero length.
            for (size_t tries = 0; cand >= 0 && tries < chain_limit; tries++) {
                const size_t c = static_cast<size_t>(cand);
                // Older candidates lie even farther back, so the walk stops at the first one out
                // of range.
                if (i - c > max_distance) break;
                size_t len = 0;
                const size_t cap = std::min(max_length, n - i);
                while (len < cap && in[c + len] == in[i + len]) len++;
                if (len > best_len) {
                    best_len = len;
                    best_dist = i - c;
                }
                cand = prev[c];
            }
        }
        // Matches shorter than 5 are emitted as literals, one byte at a time.
        const size_t take = best_len >= 5 ? best_len : 1;
        if (best_len >= 5) {
            put_reference(out, m, best_len, best_dist);
        } else if (in[i] == m) {
            out.push_back(m);
            out.push_back(m);
        } else {
            out.push_back(in[i]);
        }
        // Every consumed position, including those inside a match, joins the chains so later
        // searches can find it.
        for (size_t k = 0; k < take; k++, i++) {
            if (i + 4 <= n) {
                const uint32_t h = hash(i);
                prev[i] = head[h];
                head[h] = static_cast<int64_t>(i);
            }
        }
    }
    put32(out.data(), static_cast<uint32_t>(n));
    put32(out.data() + 4, static_cast<uint32_t>(out.size()));
    return out;
}

bool header_plausible(const header_t& h, uint64_t file_size) {
    if (h.magic != magic || h.version > version) return false;
    if (h.table_size > size_limit || h.table_start > file_size) return false;
    // table_start <= file_size was checked just before, so this subtraction cannot wrap.
    if (h.table_size > file_size - h.table_start) return false;
    return h.data_start <= file_size;
}

namespace {

// Bounds-checked views into the table block.
bool table_span(const index_t& ix, uint64_t at, uint64_t n) {
    // Testing n against size - at avoids computing at + n, which could overflow.
    return at <= ix.table.size() && n <= ix.table.size() - at;
}

bool read_file_entry(const index_t& ix, uint64_t rel, file_entry_t* e) {
    const uint64_t at = ix.header.file_table + rel;
    // at < rel catches the addition wrapping around.
    if (at < rel || !table_span(ix, at, file_entry_size)) return false;
    file_entry_read(ix.table.data() + at, e);
    return true;
}

bool read_dir_entry(const index_t& ix, uint64_t rel, dir_entry_t* d) {
    const uint64_t at = ix.header.dir_table + rel;
    if (at < rel || !table_span(ix, at, dir_entry_size)) return false;
    dir_entry_read(ix.table.data() + at, d);
    return true;
}

// Does the entry's name record hold this packed name?
bool name_matches(const index_t& ix, uint64_t name_at, const std::vector<unsigned char>& packed,
                  uint16_t parity) {
    // A name record is a 2-byte unit count, a 2-byte parity, then count * 4 packed bytes; the
    // cheap count and parity tests run before the memcmp.
    if (!table_span(ix, name_at, 4)) return false;
    const unsigned char* p = ix.table.data() + name_at;
    const uint64_t units = get16(p);
    if (units * 4 != packed.size() || get16(p + 2) != parity) return false;
    if (!table_span(ix, name_at + 4, packed.size())) return false;
    return std::memcmp(p + 4, packed.data(), packed.size()) == 0;
}

}  // namespace

bool find(const index_t& ix, const char* path, file_entry_t* out) {
    dir_entry_t dir{};
    uint64_t dir_at = 0;
    // Directory entry 0 is the root.
    if (!read_dir_entry(ix, 0, &dir)) return false;
    const char* p = path;
    while (*p == '/' || *p == '\\') p++;  // a leading separator starts at the root anyway
    while (true) {
        const char* end = p;
        while (*end != '\0' && *end != '/' && *end != '\\') end++;
        const size_t len = static_cast<size_t>(end - p);
        const bool last = *end == '\0';
        // Empty components from doubled separators, and ".", leave the current directory
        // unchanged.
        if (len == 0 || (len == 1 && p[0] == '.')) {
            if (last) return false;  // a path must end in a file name
        } else if (len == 2 && p[0] == '.' && p[1] == '.') {
            if (last) return false;
            // ".." at the root stays at the root.
            if (dir.parent != ~0ull) {
                dir_at = dir.parent;
                if (!read_dir_entry(ix, dir_at, &dir)) return false;
            }
        } else {
            const std::vector<unsigned char> packed = pack_name(p, len);
            const uint16_t parity = name_parity(packed.data(), packed.size());
            bool found = false;
            // A count larger than the table could hold is refused before looping over it.
            if (dir.count > ix.table.size() / file_entry_size) return false;
            for (uint64_t k = 0; k < dir.count; k++) {
                file_entry_t e{};
                if (!read_file_entry(ix, dir.first + k * file_entry_size, &e)) return false;
                const bool is_dir = (e.attributes & attr_directory) != 0;
                // Non-final components match only directories; the final one matches only files.
                if (is_dir == last) continue;
                if (!name_matches(ix, e.name, packed, parity)) continue;
                if (last) {
                    *out = e;
                    return true;
                }
                // For a directory, the file entry's data field is its directory entry offset.
                dir_at = e.data;
                if (!read_dir_entry(ix, dir_at, &dir)) return false;
                found = true;
                break;
            }
            if (!found) return false;
        }
        if (last) return false;
        // Skips the separator that ended this component.
        p = end + 1;
    }
}

}  // namespace arc
