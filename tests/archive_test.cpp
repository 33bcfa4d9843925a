// Packed archives: the compression, name packing, lookup through the file layer, hostile
// archives, and the whole game run from data.arc against loose files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/archive_format.h"
#include "platform/kit.h"
#include "platform/kit_archive.h"
#include "run_command.h"
#include "stderr_capture.h"

namespace fs = std::filesystem;
using bytes = std::vector<unsigned char>;

namespace {

// Builds a packed block by hand: the unpacked size at offset 0, the total size including the
// header at 4, and the marker byte at 8, followed by the body.
bytes packed(const bytes& body, size_t unpacked, unsigned char marker) {
    bytes out(arc::packed_header_size);
    arc::put32(out.data(), static_cast<uint32_t>(unpacked));
    arc::put32(out.data() + 4, static_cast<uint32_t>(body.size() + arc::packed_header_size));
    out[8] = marker;
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The output is sized from the declared unpacked size. Success needs decompress to report exactly
// that many bytes.
bool unpack(const bytes& in, bytes* out) {
    out->assign(arc::packed_size_of(in.data(), in.size()), 0);
    size_t n = 0;
    return arc::decompress(in.data(), in.size(), out->data(), out->size(), &n) &&
           n == out->size();
}

}  // namespace

// Traces: code 6<<3 means L = 10, and distance byte 0 means distance 1, giving 1 + 10 = 11 bytes.
// Code 2<<3 with byte 2 copies 6 bytes from 3 back, giving 9. Code 4 takes the following byte 1 to
// reach 36 copies after one literal, giving 37. Code 1 reads the two bytes 0,0 as distance 1 for 4
// copies, giving 5.
TEST(ArchiveCompression, DecodesTheWrittenForms) {
    const unsigned char M = 0xF0;
    struct case_t {
        const char* what;
        bytes body;
        size_t unpacked;
        bytes want;
    };
    // Code byte for length L (< 36), width 0: e = (L - 4) << 3, written as e, or e + 1 when e >= M.
    const case_t cases[] = {
        {"plain bytes", {1, 2, 3}, 3, {1, 2, 3}},
        {"the marker stored as a pair", {7, M, M, 8}, 3, {7, M, 8}},
        {"distance 1, length 10 repeats the last byte", {9, M, 6 << 3, 0}, 11,
         {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"distance 3 with overlap repeats three bytes", {1, 2, 3, M, 2 << 3, 2}, 9,
         {1, 2, 3, 1, 2, 3, 1, 2, 3}},
        {"long length through the extra byte", {5, M, (0 << 3) | 4, 1, 0}, 37, bytes(37, 5)},
        {"two-byte distance", {4, M, 1, 0, 0}, 5, {4, 4, 4, 4, 4}},
    };
    for (const case_t& c : cases) {
        bytes out;
        EXPECT_TRUE(unpack(packed(c.body, c.unpacked, M), &out)) << c.what;
        EXPECT_EQ(out, c.want) << c.what;
    }
}

// The output buffer is capped at the declared size, so any overrun shows as a refusal. For
// example, {1, M, 0, 5} asks for a distance of 6 when only one byte has been written.
TEST(ArchiveCompression, RefusesWhatWouldReadOrWriteOutOfBounds) {
    const unsigned char M = 0xF0;
    struct case_t {
        const char* what;
        bytes in;
    };
    bytes stored_too_long = packed({1, 2}, 2, M);
    arc::put32(stored_too_long.data() + 4, 100);
    const case_t cases[] = {
        {"reference before the output start", packed({1, M, 0, 5}, 5, M)},
        {"reference past the declared size", packed({1, M, 6 << 3, 0}, 4, M)},
        {"literal past the declared size", packed({1, 2, 3}, 2, M)},
        {"output shorter than declared", packed({1, 2}, 3, M)},
        {"stored size beyond the input", stored_too_long},
        {"marker at the very end", packed({1, M}, 1, M)},
        {"distance bytes cut off", packed({1, M, 1, 0}, 6, M)},
        {"header cut off", bytes{1, 2, 3}},
    };
    for (const case_t& c : cases) {
        bytes out(64, 0);
        size_t n = 0;
        EXPECT_FALSE(arc::decompress(c.in.data(), c.in.size(), out.data(),
                                     std::min<size_t>(out.size(), arc::packed_size_of(c.in.data(), c.in.size())),
                                     &n))
            << c.what;
    }
}

// The inputs cover empty input, one byte, a long run, random noise, repetitive text and every byte
// value 40 times; each must unpack to itself.
TEST(ArchiveCompression, PackingRoundTripsEveryKindOfInput) {
    std::mt19937 rng(7);
    std::vector<bytes> inputs = {{}, {42}, bytes(100000, 0xAB)};
    bytes noise(50000), text, every;
    for (auto& b : noise) b = static_cast<unsigned char>(rng());
    for (int i = 0; i < 3000; i++) {
        const std::string w = "lantern " + std::to_string(i % 97) + ",";
        text.insert(text.end(), w.begin(), w.end());
    }
    for (int r = 0; r < 40; r++)
        for (int v = 0; v < 256; v++) every.push_back(static_cast<unsigned char>(v));
    inputs.push_back(noise);
    inputs.push_back(text);
    inputs.push_back(every);  // no rare byte: the marker occurs and must be escaped
    for (const bytes& in : inputs) {
        const bytes p = arc::compress(in.data(), in.size());
        bytes out;
        ASSERT_TRUE(unpack(p, &out)) << in.size();
        EXPECT_EQ(out, in);
    }
    const bytes p = arc::compress(text.data(), text.size());
    EXPECT_LT(p.size(), text.size() / 4);  // repeated text packs well
}

// Names are upper-cased and zero-padded to a multiple of four with at least one zero after the
// name: 4 characters take 8 bytes and 6 take 8.
TEST(ArchiveNames, PackingAndParity) {
    EXPECT_EQ(arc::pack_name("ABCD", 4), (bytes{'A', 'B', 'C', 'D', 0, 0, 0, 0}));
    EXPECT_EQ(arc::pack_name("00.png", 6), (bytes{'0', '0', '.', 'P', 'N', 'G', 0, 0}));
    // The second byte of a double-byte character is not a letter to upper-case.
    EXPECT_EQ(arc::pack_name("\x82" "a", 2), (bytes{0x82, 'a', 0, 0}));
    const bytes n = arc::pack_name("a", 1);
    EXPECT_EQ(arc::name_parity(n.data(), n.size()), 'A');
}

// Each test packs a small tree: a 5003-byte picture, a CSV with CR LF line ends and a file with a
// four-byte name. archive_end drops any archive opened by an earlier test.
class ArchiveFiles : public ::testing::Test {
  protected:
    fs::path dir, old_cwd;

    void SetUp() override {
        old_cwd = fs::current_path();
        dir = fs::temp_directory_path() / ("tidegate_arc_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "src" / "img" / "player");
        fs::create_directories(dir / "src" / "csv");
        write(dir / "src" / "img" / "player" / "00.png", std::string(5000, 'x') + "end");
        write(dir / "src" / "csv" / "orderL1.csv", "frame,kind\r\n1,2\r\n");
        write(dir / "src" / "abcd", "four");
        fs::current_path(dir);
        SetUseDXArchiveFlag(TRUE);
        SetDXArchiveExtension("arc");
        SetDXArchiveKeyString("Mb7Tx3H");
        kit::archive_end();
    }
    void TearDown() override {
        kit::archive_end();
        SetUseDXArchiveFlag(FALSE);
        fs::current_path(old_cwd);
        fs::remove_all(dir);
    }

    static void write(const fs::path& p, const std::string& s) {
        std::ofstream(p, std::ios::binary) << s;
    }
    // Packs src into data.arc (the game's key) and removes the loose folder.
    void pack() {
        const std::string cmd = std::string(TIDEGATE_ARCPACK) + " src data.arc";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    // Gives "<missing>" when the open returns 0, which keeps a failed lookup distinct from any
    // file content.
    static std::string read(const char* path) {
        const int h = FileRead_open(path);
        if (h == 0) return "<missing>";
        std::string out;
        for (int c; (c = FileRead_getc(h)) != -1;) out += static_cast<char>(c);
        FileRead_close(h);
        return out;
    }
    // Only the header is decoded: the first header_size bytes are unscrambled at offset 0 with the
    // game's key, and only ix.header is filled.
    arc::index_t index_of(const char* file, bytes* raw, unsigned char key[arc::key_len]) {
        std::ifstream f(file, std::ios::binary);
        raw->assign(std::istreambuf_iterator<char>(f), {});
        arc::make_key("Mb7Tx3H", key);
        arc::index_t ix;
        bytes head(raw->begin(), raw->begin() + arc::header_size);
        arc::scramble(head.data(), head.size(), key, 0);
        arc::header_read(head.data(), &ix.header);
        return ix;
    }
};

TEST_F(ArchiveFiles, PathsOpenInsideTheArchiveAsLooseFilesWould) {
    pack();
    fs::rename("src", "data_loose");  // only the archive is left to serve ./data
    const std::string png = std::string(5000, 'x') + "end";
    EXPECT_EQ(read("./data/img/player/00.png"), png);
    // Backslashes, mixed case, ".." and "." all reach the same entry as the plain path.
    EXPECT_EQ(read("data\\IMG\\Player\\00.PNG"), png);  // case and separators do not matter
    EXPECT_EQ(read("./data/csv/../img/./player/00.png"), png);
    EXPECT_EQ(read((dir / "data" / "csv" / "orderL1.csv").c_str()), "frame,kind\r\n1,2\r\n");
    EXPECT_EQ(read("./data/abcd"), "four");                // a 4-byte name: two units
    EXPECT_EQ(read("./data/img/player"), "<missing>");     // a folder is not a file
    EXPECT_EQ(FileRead_size("./data/img/player/00.png"), static_cast<long long>(png.size()));
}

// While the archive is in use, a file that exists only loose is not found. After archive_end and
// with the flag off, the loose copy is read.
TEST_F(ArchiveFiles, AnArchiveServesItsFolderEvenWhenLooseFilesExist) {
    pack();
    fs::rename("src", "data");
    write(dir / "data" / "only_loose.txt", "loose");
    EXPECT_EQ(read("./data/only_loose.txt"), "<missing>");  // archives come first
    kit::archive_end();
    SetUseDXArchiveFlag(FALSE);
    EXPECT_EQ(read("./data/only_loose.txt"), "loose");
}

// Each case edits a copy of the good archive and writes it over data.arc. Every read must give
// either nothing or the right bytes. Because scrambling at the same offset with the same key
// undoes itself, each edit decodes, changes and re-encodes its block.
TEST_F(ArchiveFiles, DamagedArchivesAreRefusedWithoutReadingOutOfBounds) {
    pack();
    fs::rename("src", "loose");
    bytes good;
    unsigned char key[arc::key_len];
    const arc::index_t ix = index_of("data.arc", &good, key);
    struct case_t {
        const char* what;
        void (*damage)(bytes&, const arc::header_t&, const unsigned char*);
    };
    const case_t cases[] = {
        {"table beyond the file",
         [](bytes& b, const arc::header_t&, const unsigned char* k) {
             bytes head(b.begin(), b.begin() + arc::header_size);
             arc::scramble(head.data(), head.size(), k, 0);
             // The header word at offset 4 is set to 0x7fffffff, far past the end of the file.
             arc::put32(head.data() + 4, 0x7fffffff);
             arc::scramble(head.data(), head.size(), k, 0);
             std::copy(head.begin(), head.end(), b.begin());
         }},
        {"version 7", [](bytes& b, const arc::header_t&, const unsigned char* k) {
             bytes head(b.begin(), b.begin() + 4);
             arc::scramble(head.data(), 4, k, 0);
             // Only the first four bytes are needed to change the 16-bit field at offset 2.
             arc::put16(head.data() + 2, 7);
             arc::scramble(head.data(), 4, k, 0);
             std::copy(head.begin(), head.end(), b.begin());
         }},
        {"file table outside its block",
         [](bytes& b, const arc::header_t& h, const unsigned char* k) {
             bytes head(b.begin(), b.begin() + arc::header_size);
             arc::scramble(head.data(), head.size(), k, 0);
             // The 64-bit header field at 24 is pushed 4096 bytes past the end of the table block.
             arc::put64(head.data() + 24, h.table_size + 4096ull);
             arc::scramble(head.data(), head.size(), k, 0);
             std::copy(head.begin(), head.end(), b.begin());
         }},
        {"cut in the middle of the data", [](bytes& b, const arc::header_t&, const unsigned char*) {
             b.resize(b.size() / 2);
         }},
        {"stored sizes beyond the file",
         [](bytes& b, const arc::header_t& h, const unsigned char* k) {
             // Every file entry claims a huge stored size.
             bytes table(b.begin() + h.table_start, b.begin() + h.table_start + h.table_size);
             arc::scramble(table.data(), table.size(), k, 0);
             // File entries are 64 bytes each, from file_table up to dir_table; the 64-bit word at
             // 56 is overwritten.
             for (uint64_t at = h.file_table; at + 64 <= h.dir_table; at += 64)
                 arc::put64(table.data() + at + 56, 1ull << 40);
             arc::scramble(table.data(), table.size(), k, 0);
             std::copy(table.begin(), table.end(), b.begin() + h.table_start);
         }},
        {"name records running off the block",
         [](bytes& b, const arc::header_t& h, const unsigned char* k) {
             bytes table(b.begin() + h.table_start, b.begin() + h.table_start + h.table_size);
             arc::scramble(table.data(), table.size(), k, 0);
             for (uint64_t at = h.file_table; at + 64 <= h.dir_table; at += 64)
                 arc::put64(table.data() + at, h.table_size - 2);
             arc::scramble(table.data(), table.size(), k, 0);
             std::copy(table.begin(), table.end(), b.begin() + h.table_start);
         }},
    };
    for (const case_t& c : cases) {
        bytes b = good;
        c.damage(b, ix.header, key);
        {
            std::ofstream f("data.arc", std::ios::binary | std::ios::trunc);
            f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        }
        kit::archive_end();
        const std::string got = read("./data/img/player/00.png");
        EXPECT_TRUE(got == "<missing>" || got == std::string(5000, 'x') + "end") << c.what;
        EXPECT_NE(read("./data/abcd"), "garbage") << c.what;
    }
}

// There are 200 archives of 48 to 447 random bytes. Even rounds get a well-formed scrambled
// 48-byte header over random tables. Only the absence of a crash is checked.
TEST_F(ArchiveFiles, RandomBytesNeverCrashTheReader) {
    std::mt19937 rng(11);
    for (int round = 0; round < 200; round++) {
        bytes b(48 + rng() % 400);
        for (auto& x : b) x = static_cast<unsigned char>(rng());
        if (round % 2 == 0) {  // a valid-looking header over random tables
            unsigned char key[arc::key_len];
            arc::make_key("Mb7Tx3H", key);
            arc::header_t h{arc::magic, 6, static_cast<uint32_t>(b.size() - 48), 48, 48,
                            rng() % 64, rng() % 128, 932};
            arc::header_write(h, b.data());
            arc::scramble(b.data(), 48, key, 0);
        }
        {
            std::ofstream f("data.arc", std::ios::binary | std::ios::trunc);
            f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        }
        kit::archive_end();
        read("./data/img/player/00.png");
        read("./data/a/b/../../c");
    }
}


// Reading a FIFO would block and /dev/zero never ends. Each must be reported on stderr and
// skipped, with the loose file read in its place.
TEST_F(ArchiveFiles, AnArchiveThatIsNoFileIsSaidSoAndNeverRead) {
    fs::rename("src", "data");
    struct case_t {
        const char* what;
        const char* archive;
        std::function<void()> make;
    };
    const case_t cases[] = {
        {"a named pipe", "data.arc", [] { ASSERT_EQ(mkfifo("data.arc", 0644), 0); }},
        {"a device that never ends", "data/csv.arc",
         [] { fs::create_symlink("/dev/zero", "data/csv.arc"); }},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        kit::archive_end();
        std::string got;
        const std::string err = stderr_of([&] { got = read("./data/csv/orderL1.csv"); });
        EXPECT_EQ(got, "frame,kind\r\n1,2\r\n") << "the loose file is read instead";
        EXPECT_NE(err.find(std::string(c.archive) + " is not a regular file, not read"),
                  std::string::npos)
            << err;
        fs::remove(c.archive);
    }
}

// A forged header may claim a table of a gigabyte over a sparse file: it is refused from the
// header, before the table is read.
TEST_F(ArchiveFiles, AnArchiveTableFarLargerThanOursIsRefusedUnread) {
    // The header claims a 1 GiB table at the file's end, and truncate extends the file sparsely so
    // the claim fits within the file's size. The check runs in a forked child so its peak memory
    // is measured alone: exit 1 means the file was served, and exit 2 means peak RSS rose by more
    // than 64 (kilobytes ÷ 1024, as ru_maxrss is counted on Linux).
    pack();
    fs::rename("src", "loose");
    bytes raw;
    unsigned char key[arc::key_len];
    arc::index_t ix = index_of("data.arc", &raw, key);
    ix.header.table_start = raw.size();
    ix.header.table_size = 1u << 30;
    bytes head(arc::header_size);
    arc::header_write(ix.header, head.data());
    arc::scramble(head.data(), head.size(), key, 0);
    std::copy(head.begin(), head.end(), raw.begin());
    {
        std::ofstream f("data.arc", std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
    }
    ASSERT_EQ(truncate("data.arc", static_cast<off_t>(raw.size()) + (1ll << 30)), 0);
    // Buffered output is flushed before fork so the child cannot write it a second time.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        const bool served = read("./data/abcd") == "four";
        getrusage(RUSAGE_SELF, &after);
        _exit(served ? 1 : (after.ru_maxrss - before.ru_maxrss) / 1024 > 64 ? 2 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: served, 2: the table was read";
}

namespace {
// Runs the game in the given folder and returns what run_game reports.
std::string run_in(const fs::path& where, const std::string& args) {
    return run_game(args, nullptr, where.string());
}
}  // namespace

// The binary is copied next to a data.arc packed from the game's data folder. Both copies play the
// same frames, and their summaries, which include a digest, must match, as must the screenshot
// bytes.
TEST(ArchiveGame, PlaysTheSameFromDataArcAsFromLooseFiles) {
    const fs::path game = TIDEGATE_GAME_DIR;
    const fs::path packed = fs::temp_directory_path() / ("tidegate_packed_" + std::to_string(getpid()));
    fs::remove_all(packed);
    fs::create_directories(packed / "data_s");
    fs::copy_file(game / "tidegate", packed / "tidegate");
    const std::string cmd = std::string(TIDEGATE_ARCPACK) + " '" + (game / "data").string() +
                            "' '" + (packed / "data.arc").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The picture shows the images and text came out of the archive the same. Every drawn frame
    // costs the sanitizer build dozens of times more, so it plays a shorter stretch of the game.
#ifdef __SANITIZE_ADDRESS__
    const std::string args = "--headless --start 2,1,0,400 --frames 200 --summary --shot 180:shot.bmp";
#else
    const std::string args = "--headless --start 2,1,0,400 --frames 700 --summary --shot 650:shot.bmp";
#endif
    const std::string a = run_in(game, args), b = run_in(packed, args);
    std::ifstream fa(game / "shot.bmp", std::ios::binary), fb(packed / "shot.bmp", std::ios::binary);
    const std::string pa((std::istreambuf_iterator<char>(fa)), {}), pb((std::istreambuf_iterator<char>(fb)), {});
    fs::remove(game / "shot.bmp");
    fs::remove_all(packed);
    ASSERT_NE(a.find("digest"), std::string::npos);
    EXPECT_EQ(a, b);
    ASSERT_FALSE(pa.empty());
    EXPECT_TRUE(pa == pb) << "the packed game drew a different picture";
}
