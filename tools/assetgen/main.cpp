// Draws every image and synthesises every sound of the game into the data folder given.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "gen.h"

namespace {
void usage(FILE* to) {
    std::fputs(
        "usage: assetgen DATA_DIR            draw every image, sound and tune into DATA_DIR\n"
        "       assetgen --contact-sheet OUT.png [DATA_DIR]\n"
        "                                    one sheet of all images (drawn afresh without\n"
        "                                    DATA_DIR)\n"
        "       assetgen --help              this text\n",
        to);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        usage(stdout);
        return 0;
    }
    // --contact-sheet OUT.png [DATA_DIR]: without DATA_DIR the images are drawn afresh into a
    // scratch folder first.
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--contact-sheet") == 0) {
        return contact_sheet(argc == 4 ? argv[3] : "", argv[2]);
    }
    // A folder name that looks like an option is a mistyped option, not a place to write to.
    if (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0') {
        if (argc >= 2 && argv[1][0] == '-')
            std::fprintf(stderr, "assetgen: unknown option '%s'\n", argv[1]);
        usage(stderr);
        return 2;
    }
    const std::string dir = argv[1];
    for (const char* sub : {"img/player", "img/enemy", "img/bullet", "img/effect", "img/other",
                            "img/back", "img/face", "se", "music"}) {
        std::filesystem::create_directories(dir + "/" + sub);
    }
    gen_sprites(dir);
    gen_screens(dir);
    gen_portraits(dir);
    gen_audio(dir);
    return 0;
}
