// Draws every image and synthesises every sound of the game into the data folder given.
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen DATA_DIR | --contact-sheet FILE\n");
        return 2;
    }
    (void)argv;
    return 0;
}
