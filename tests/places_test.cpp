// Where an installed game reads its data and keeps the player's files, beside the build tree's
// everything-in-the-working-directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/places.h"
#include "platform/kit.h"
#include "platform/kit_archive.h"

namespace fs = std::filesystem;

namespace {

// Fixture that gives each test a fresh folder under /tmp and, afterwards, restores the
// process-wide state the tests change: the data root, the archive reader and settings, and the
// working directory.
class PlacesDir : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable array,
        // and the folder's name is then read back from it.
        char tmpl[] = "/tmp/tidegate_places_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // Saved because several tests change the working directory, and later tests expect to
        // start where the process started.
        old_cwd = fs::current_path();
    }
    void TearDown() override {
        // The data root and archive settings are global to the process, so leaving them set would
        // redirect reads in whatever test runs next.
        kit_set_data_root(nullptr);
        kit::archive_end();
        SetUseDXArchiveFlag(FALSE);
        fs::current_path(old_cwd);
        fs::remove_all(dir);
    }
    // Parent folders are made first, so a test can name a file at any depth. Binary mode writes
    // the bytes exactly as given.
    static void write(const fs::path& p, const std::string& s) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << s;
    }
    // Reads through the kit's FileRead calls rather than the standard library, so it sees whatever
    // the data root and archive settings redirect to. A handle of 0 becomes "<missing>", which
    // makes a failed comparison readable.
    static std::string read(const char* path) {
        const int h = FileRead_open(path);
        if (h == 0) return "<missing>";
        std::string out;
        for (int c; (c = FileRead_getc(h)) != -1;) out += static_cast<char>(c);
        FileRead_close(h);
        return out;
    }
    fs::path dir, old_cwd;
};

}  // namespace

// Rows, traced: an absolute XDG value gives "<xdg>/tidegate". A null, empty or relative value
// falls back to "<home>/.local/share/tidegate". With no usable HOME, an absolute XDG value still
// works ("/x/tidegate"). Otherwise the result is empty.
TEST(Places, PlayerFolderFollowsAnAbsoluteXdgDataHomeElseHome) {
    struct row_t {
        const char* xdg;
        const char* home;
        const char* want;
    };
    const row_t rows[] = {
        {"/x/data", "/home/p", "/x/data/tidegate"},
        {nullptr, "/home/p", "/home/p/.local/share/tidegate"},
        {"", "/home/p", "/home/p/.local/share/tidegate"},
        {"rel/data", "/home/p", "/home/p/.local/share/tidegate"},  // relative: ignored
        {"/x", nullptr, "/x/tidegate"},
        {nullptr, nullptr, ""},
        {"rel", "also/rel", ""},
    };
    for (const row_t& r : rows)
        EXPECT_EQ(user_data_dir(r.xdg, r.home), r.want)
            << (r.xdg ? r.xdg : "(null)") << " / " << (r.home ? r.home : "(null)");
}

// The layout looked for is <prefix>/bin/<program> with its data under <prefix>/share/tidegate, and
// the share folder is what comes back.
TEST_F(PlacesDir, AnInstallIsRecognisedOnlyWhenTheDataIsNotBesideTheProgram) {
    const fs::path exe = dir / "prefix" / "bin" / "tidegate";
    write(exe, "");
    const fs::path share = dir / "prefix" / "share" / "tidegate";
    EXPECT_EQ(install_data_root(exe), "") << "no data anywhere";
    fs::create_directories(share / "data");
    EXPECT_EQ(install_data_root(exe), share.string());
    // The same layout named by a relative path is not accepted.
    EXPECT_EQ(install_data_root("prefix/bin/tidegate"), "") << "only an absolute path counts";
    // Data beside the program is a build tree or a staged folder, whatever else is around.
    fs::create_directories(dir / "prefix" / "bin" / "data");
    // A loose data folder beside the program is enough to rule out an install.
    EXPECT_EQ(install_data_root(exe), "");
    fs::remove(dir / "prefix" / "bin" / "data");
    write(dir / "prefix" / "bin" / "data.arc", "x");
    // So is a packed data.arc beside the program.
    EXPECT_EQ(install_data_root(exe), "");
    fs::remove(dir / "prefix" / "bin" / "data.arc");
    // A packed install serves as well as a loose one.
    fs::remove(share / "data");
    write(share / "data.arc", "x");
    EXPECT_EQ(install_data_root(exe), share.string());
}

// Both the deepest folder and the top new folder "a" are checked, so every folder made along the
// way gets 0700, not only the last one.
TEST_F(PlacesDir, FoldersAreMadeWithTheirParentsPrivate) {
    const fs::path deep = dir / "a" / "b" / "tidegate";
    ASSERT_TRUE(make_folders(deep.string()));
    ASSERT_TRUE(make_folders(deep.string())) << "an existing folder is fine";
    struct stat st;
    ASSERT_EQ(stat(deep.c_str(), &st), 0);
    // Masking with 0777 drops the file-type bits and keeps only the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat((dir / "a").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    write(dir / "file", "x");
    // Fails when a file stands where a parent folder should be, when the path itself is a file,
    // and when the path is empty.
    EXPECT_FALSE(make_folders((dir / "file" / "tidegate").string()));
    EXPECT_FALSE(make_folders((dir / "file").string()));
    EXPECT_FALSE(make_folders(""));
}

// Only a path whose first part after "./" is exactly data, data_s or data.arc moves under the
// root. "./database/x" and "./data_sx/y" share a prefix but stay put, and absolute paths are left
// alone.
TEST_F(PlacesDir, OnlyDataPathsAreReadFromTheDataRoot) {
    struct row_t {
        const char* path;
        const char* want;
    };
    const row_t rows[] = {
        {"./data/img/a.png", "/r/data/img/a.png"}, {"./data_s/ozra_demo03.rpy", "/r/data_s/ozra_demo03.rpy"},
        {"./data", "/r/data"},                     {"./data.arc", "/r/data.arc"},
        {"./config.dat", "./config.dat"},          {"./replay/ozra_01.rpy", "./replay/ozra_01.rpy"},
        {"./database/x", "./database/x"},          {"./data_sx/y", "./data_sx/y"},
        {"/abs/data/x", "/abs/data/x"},
    };
    char out[256];
    kit_set_data_root("/r");
    for (const row_t& r : rows) EXPECT_STREQ(kit_data_path(r.path, out, sizeof out), r.want);
    // "/r/data/a-rather-long-name.png" does not fit in 12 bytes, so the result is an empty string
    // rather than a cut-off path.
    EXPECT_STREQ(kit_data_path("./data/a-rather-long-name.png", out, 12), "") << "cut short";
    kit_set_data_root(nullptr);
    // With no root set, every path comes back unchanged.
    for (const row_t& r : rows) EXPECT_STREQ(kit_data_path(r.path, out, sizeof out), r.path);
}

TEST_F(PlacesDir, DataIsReadFromTheRootLooseOrPackedWhilePlayerFilesStayHere) {
    const fs::path root = dir / "share";
    write(root / "data" / "csv" / "orderL1.csv", "install");
    write(root / "data_s" / "demo.rpy", "demo");
    write(dir / "user" / "data" / "csv" / "orderL1.csv", "beside the player");
    write(dir / "user" / "config.dat", "settings");
    fs::current_path(dir / "user");
    kit_set_data_root(root.c_str());
    // The copy beside the player says "beside the player", so getting "install" proves the root
    // wins for data paths.
    EXPECT_EQ(read("./data/csv/orderL1.csv"), "install");
    EXPECT_EQ(read("./data_s/demo.rpy"), "demo");
    EXPECT_EQ(read("./config.dat"), "settings");
    // 7 is the length of "install".
    EXPECT_EQ(FileRead_size("./data/csv/orderL1.csv"), 7);
    // The same data packed into the root's data.arc.
    fs::current_path(root);
    // The tool runs from inside the root so that the archive is built from the relative "data"
    // folder.
    const std::string cmd = std::string(TIDEGATE_ARCPACK) + " data data.arc";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // With the loose folder gone, the read below can only succeed through data.arc.
    fs::remove_all(root / "data");
    fs::current_path(dir / "user");
    SetUseDXArchiveFlag(TRUE);
    SetDXArchiveExtension("arc");
    SetDXArchiveKeyString("Mb7Tx3H");
    // Ends any archive state already held, so the next read opens the newly packed data.arc under
    // the settings just made.
    kit::archive_end();
    EXPECT_EQ(read("./data/csv/orderL1.csv"), "install");
}
