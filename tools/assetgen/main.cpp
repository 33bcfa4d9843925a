// Draws every image and synthesises every sound of the game into the data folder given.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "gen.h"

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--contact-sheet") == 0) {
        return contact_sheet(argv[2], argv[3]);
    }
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: assetgen DATA_DIR\n"
                     "       assetgen --contact-sheet DATA_DIR OUT.png\n");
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
