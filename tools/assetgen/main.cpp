// Draws every image and synthesises every sound of the game into the data folder given.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "gen.h"

int main(int argc, char** argv) {
    // --contact-sheet OUT.png [DATA_DIR]: without DATA_DIR the images are drawn afresh into a
    // scratch folder first.
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--contact-sheet") == 0) {
        return contact_sheet(argc == 4 ? argv[3] : "", argv[2]);
    }
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: assetgen DATA_DIR\n"
                     "       assetgen --contact-sheet OUT.png [DATA_DIR]\n");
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
