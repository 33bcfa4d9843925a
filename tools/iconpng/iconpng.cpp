// Exports the game's icon as PNG files at the sizes desktops look for:
// iconpng FOLDER writes FOLDER/NxN/apps/tidegate.png (a hicolor icon theme tree).
#include <cairo.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kit_icon.h"

namespace {

// Succeeds when the folder is created or already exists, so reruns and the repeated root call for
// each size pass; mkdir is not recursive, which is why main creates root, then NxN, then apps in
// that order.
bool make_folder(const std::string& path) {
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

bool write_png(int size, const std::string& file) {
    std::vector<uint32_t> px(static_cast<size_t>(size) * size);
    kit::icon_draw(size, px.data());
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return false;
    // Flush before touching the pixel data directly, and mark it dirty after, so cairo's view of
    // the surface stays in step.
    cairo_surface_flush(s);
    unsigned char* rows = cairo_image_surface_get_data(s);
    // Rows can be padded, so each row is found by stride rather than size times four bytes.
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < size; y++) {
        uint32_t* row = reinterpret_cast<uint32_t*>(rows + y * stride);
        for (int x = 0; x < size; x++) {
            // cairo keeps colours premultiplied by their alpha.
            const uint32_t c = px[static_cast<size_t>(y) * size + x], a = c >> 24;
            // Example: c = 0x80FF0000 gives a = 128 and r = 255 * 128 / 255 = 128, stored as
            // 0x80800000.
            const uint32_t r = ((c >> 16) & 0xff) * a / 255, g = ((c >> 8) & 0xff) * a / 255,
                           b = (c & 0xff) * a / 255;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit status 2 means bad usage, 1 a failed write.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: iconpng FOLDER   (writes FOLDER/NxN/apps/tidegate.png)\n");
        return 2;
    }
    const std::string root = argv[1];
    // A failure stops at that size, leaving the smaller sizes already written.
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string dir = root + "/" + std::to_string(size) + "x" + std::to_string(size);
        const std::string file = dir + "/apps/tidegate.png";
        if (!make_folder(root) || !make_folder(dir) || !make_folder(dir + "/apps") ||
            !write_png(size, file)) {
            std::fprintf(stderr, "iconpng: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
