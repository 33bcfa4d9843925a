// The image table: images shared by every handle cut from them, plus screen capture and saving.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kit_internal.h"

namespace kit {
namespace {

constexpr int max_textures = 4096;
constexpr int max_graphs = 32768;

struct texture_t {
    bool used;
    canvas_image_t* img;  // null on the null back end: only the size is known
    int w, h;
    int refs;
};

struct graph_t {
    int tex;  // index into textures, -1 when free
    int x, y, w, h;
};

texture_t textures[max_textures];
graph_t graphs[max_graphs];
int graph_hint = 0;  // lowest slot that may be free
int texture_hint = 0;

int texture_alloc(canvas_image_t* img, int w, int h) {
    for (int i = texture_hint; i < max_textures; i++) {
        if (textures[i].used) continue;
        textures[i] = texture_t{true, img, w, h, 0};
        texture_hint = i + 1;
        return i;
    }
    return -1;
}

void texture_release(int t) {
    texture_t& x = textures[t];
    if (--x.refs > 0) return;
    if (x.img != nullptr) core.canvas->image_free(x.img);  // the canvas flushes what uses it
    x = texture_t{};
    if (t < texture_hint) texture_hint = t;
}

}  // namespace
}  // namespace kit

int kit_live_textures() {
    int n = 0;
    for (const kit::texture_t& t : kit::textures) n += t.used ? 1 : 0;
    return n;
}

namespace kit {
namespace {

int graph_alloc(int tex, int x, int y, int w, int h) {
    for (int i = graph_hint; i < max_graphs; i++) {
        if (graphs[i].tex >= 0) continue;
        graphs[i] = graph_t{tex, x, y, w, h};
        textures[tex].refs++;
        graph_hint = i + 1;
        return i + 1;
    }
    return -1;
}

graph_t* graph_at(int handle) {
    if (handle < 1 || handle > max_graphs) return nullptr;
    graph_t* g = &graphs[handle - 1];
    return g->tex >= 0 ? g : nullptr;
}

// The largest image the game has any use for; a PNG declaring more is refused from its header,
// before a decoder reserves memory for its pixels (a few bytes can declare gigabytes).
constexpr int image_side_max = 4096;

// The size a PNG declares in its header (signature and IHDR), when it is one the game can use.
bool png_header_size(const char* file, const unsigned char* b, size_t n, int* w, int* h) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < 24 || memcmp(b, sig, 8) != 0 || memcmp(b + 12, "IHDR", 4) != 0) return false;
    const uint32_t pw = uint32_t(b[16]) << 24 | uint32_t(b[17]) << 16 | uint32_t(b[18]) << 8 | b[19];
    const uint32_t ph = uint32_t(b[20]) << 24 | uint32_t(b[21]) << 16 | uint32_t(b[22]) << 8 | b[23];
    if (pw == 0 || ph == 0) return false;
    if (pw > image_side_max || ph > image_side_max) {
        fprintf(stderr, "tidegate: %s declares %ux%u pixels, more than an image of the game can "
                        "be (%dx%d); not loaded\n",
                file, static_cast<unsigned>(pw), static_cast<unsigned>(ph), image_side_max,
                image_side_max);
        return false;
    }
    *w = static_cast<int>(pw);
    *h = static_cast<int>(ph);
    return true;
}

bool png_size(const char* file, int* w, int* h) {
    int fh = FileRead_open(file);
    if (fh == 0) return false;
    unsigned char b[24];
    int n = FileRead_read(b, sizeof b, fh);
    FileRead_close(fh);
    return n > 0 && png_header_size(file, b, static_cast<size_t>(n), w, h);
}

// Our largest sheet is under half a megabyte; a PNG of the largest size the game takes, stored
// without compression, stays under this.
constexpr data_kind_t image_kind = {
    "an image", 80ll << 20, [](const char* file, const unsigned char* b, size_t n) {
        int w = 0, h = 0;
        return png_header_size(file, b, n, &w, &h);
    }};

raster_image_t* decode_file(const char* file, bool* had_alpha) {
    file_blob_t blob;
    if (!file_load(file, &blob, image_kind)) return nullptr;
    // Every image of the game is a PNG: only that decoder sees the bytes, and only once its
    // header declares a size the game can use.
    int w = 0, h = 0;
    raster_image_t* img = png_header_size(file, blob.data, blob.size, &w, &h)
                              ? image_decode(blob.data, blob.size, had_alpha)
                              : nullptr;
    file_free(&blob);
    return img;
}

// Fully transparent pixels take the colour of their visible neighbours, so bilinear filtering
// blends an edge toward its own colour instead of toward black.
void bleed_edges(raster_image_t* s) {
    if (s->w > 4096) return;
    static uint32_t prev[4096], cur[4096];
    auto row = [&](int y) { return s->px + static_cast<size_t>(y) * s->w; };
    for (int y = 0; y < s->h; y++) {
        // neighbours are read from the unmodified rows: keep copies of this and the last row
        memcpy(prev, y > 0 ? cur : row(0), s->w * 4);
        memcpy(cur, row(y), s->w * 4);
        const uint32_t* next = y + 1 < s->h ? row(y + 1) : nullptr;
        uint32_t* out = row(y);
        for (int x = 0; x < s->w; x++) {
            if ((cur[x] >> 24) != 0) continue;
            unsigned r = 0, g = 0, b = 0, n = 0;
            auto take = [&](uint32_t p) {
                if ((p >> 24) == 0) return;
                r += (p >> 16) & 0xff, g += (p >> 8) & 0xff, b += p & 0xff, n++;
            };
            if (x > 0) take(cur[x - 1]);
            if (x + 1 < s->w) take(cur[x + 1]);
            if (y > 0) take(prev[x]);
            if (next != nullptr) take(next[x]);
            if (n > 0) out[x] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
        }
    }
}

// Loads a whole image into the texture table; returns the texture index or -1.
int load_texture(const char* file) {
    bool had_alpha = false;
    if (!drawing()) {
        int w = 0, h = 0;
        // Only a PNG is ever decoded, so its header alone tells the size.
        if (!png_size(file, &w, &h)) return -1;
        return texture_alloc(nullptr, w, h);
    }
    raster_image_t* px = decode_file(file, &had_alpha);
    if (px == nullptr) return -1;
    if (had_alpha) bleed_edges(px);
    canvas_image_t* img = core.canvas->image_from_pixels(*px, false);
    const int w = px->w, h = px->h;
    raster_image_free(px);
    if (img == nullptr) return -1;
    int t = texture_alloc(img, w, h);
    if (t < 0) core.canvas->image_free(img);
    return t;
}

bool clamp_rect(int* x1, int* y1, int* x2, int* y2) {
    if (*x1 < 0) *x1 = 0;
    if (*y1 < 0) *y1 = 0;
    if (*x2 > screen_w) *x2 = screen_w;
    if (*y2 > screen_h) *y2 = screen_h;
    return *x2 > *x1 && *y2 > *y1;
}

// Reads a region of the back buffer (inside the screen) as ARGB8888; black without a canvas.
raster_image_t* read_back_buffer(int x1, int y1, int x2, int y2) {
    raster_image_t* img = raster_image_new(x2 - x1, y2 - y1);
    if (img == nullptr || !drawing()) return img;
    draw_flush();
    if (!core.canvas->read(x1, y1, x2 - x1, y2 - y1, img->px)) {
        raster_image_free(img);
        return nullptr;
    }
    return img;
}

void put_le(unsigned char* p, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// A 24-bit bottom-up BMP with the plain 40-byte header, rows padded to four bytes, written to
// fd (closed here).
bool save_bmp(const raster_image_t& img, int fd) {
    const uint32_t row = static_cast<uint32_t>(img.w) * 3, pad = (4 - row % 4) % 4;
    const uint32_t data = (row + pad) * static_cast<uint32_t>(img.h);
    unsigned char head[54] = {'B', 'M'};
    put_le(head + 2, 54 + data, 4);  // file size
    put_le(head + 10, 54, 4);        // where the pixels start
    put_le(head + 14, 40, 4);        // info header size
    put_le(head + 18, static_cast<uint32_t>(img.w), 4);
    put_le(head + 22, static_cast<uint32_t>(img.h), 4);  // positive: bottom-up
    put_le(head + 26, 1, 2);                             // planes
    put_le(head + 28, 24, 2);                            // bits per pixel
    put_le(head + 34, data, 4);                          // image size
    FILE* f = fdopen(fd, "wb");
    if (f == nullptr) {
        close(fd);
        return false;
    }
    bool ok = fwrite(head, 1, sizeof head, f) == sizeof head;
    unsigned char* line = static_cast<unsigned char*>(calloc(row + pad, 1));
    ok = ok && line != nullptr;
    for (int y = img.h - 1; ok && y >= 0; y--) {
        const uint32_t* src = img.px + static_cast<size_t>(y) * img.w;
        for (int x = 0; x < img.w; x++) {
            line[x * 3] = static_cast<unsigned char>(src[x]);
            line[x * 3 + 1] = static_cast<unsigned char>(src[x] >> 8);
            line[x * 3 + 2] = static_cast<unsigned char>(src[x] >> 16);
        }
        ok = fwrite(line, 1, row + pad, f) == row + pad;
    }
    free(line);
    ok = ok && fflush(f) == 0 && fsync(fd) == 0;
    return fclose(f) == 0 && ok;
}

}  // namespace

void graph_init() {
    for (auto& g : graphs) g = graph_t{-1, 0, 0, 0, 0};
    for (auto& t : textures) t = texture_t{};
    graph_hint = 0;
    texture_hint = 0;
}

void graph_end() {
    for (auto& t : textures)
        if (t.used && t.img != nullptr) core.canvas->image_free(t.img);
    graph_init();
}

bool graph_get(int handle, graph_view_t* out) {
    graph_t* g = graph_at(handle);
    if (g == nullptr) return false;
    const texture_t& t = textures[g->tex];
    *out = graph_view_t{t.img, g->x, g->y, g->w, g->h};
    return true;
}

}  // namespace kit

using namespace kit;

int LoadGraph(const char* file, int) {
    if (!core.inited) return -1;
    int t = load_texture(file);
    if (t < 0) return -1;
    int h = graph_alloc(t, 0, 0, textures[t].w, textures[t].h);
    if (h < 0) texture_release(t);
    return h;
}

int LoadDivGraph(const char* file, int all_num, int x_num, int y_num, int w, int h, int* handles,
                 int) {
    if (handles == nullptr || all_num <= 0) return -1;
    for (int i = 0; i < all_num; i++) handles[i] = -1;
    if (!core.inited || x_num <= 0 || y_num <= 0 || w <= 0 || h <= 0 || all_num > x_num * y_num)
        return -1;
    int t = load_texture(file);
    if (t < 0) return -1;
    textures[t].refs++;  // held while the cells are cut
    bool ok = (all_num - 1) / x_num < y_num;
    int last_row = (all_num - 1) / x_num;
    int cols = all_num < x_num ? all_num : x_num;
    if (cols * w > textures[t].w || (last_row + 1) * h > textures[t].h) ok = false;
    for (int i = 0; ok && i < all_num; i++) {
        handles[i] = graph_alloc(t, (i % x_num) * w, (i / x_num) * h, w, h);
        if (handles[i] < 0) ok = false;
    }
    if (!ok)
        for (int i = 0; i < all_num; i++) {
            if (handles[i] > 0) DeleteGraph(handles[i]);
            handles[i] = -1;
        }
    texture_release(t);
    return ok ? 0 : -1;
}

int DerivationGraph(int x, int y, int w, int h, int src) {
    graph_t* g = graph_at(src);
    if (g == nullptr || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > g->w || y + h > g->h)
        return -1;
    return graph_alloc(g->tex, g->x + x, g->y + y, w, h);
}

int DeleteGraph(int handle) {
    graph_t* g = graph_at(handle);
    if (g == nullptr) return -1;
    int t = g->tex;
    g->tex = -1;
    if (handle - 1 < graph_hint) graph_hint = handle - 1;
    texture_release(t);
    return 0;
}

int GetGraphSize(int handle, int* w, int* h) {
    graph_t* g = graph_at(handle);
    if (g == nullptr) return -1;
    if (w != nullptr) *w = g->w;
    if (h != nullptr) *h = g->h;
    return 0;
}

int MakeGraph(int w, int h) {
    if (!core.inited || w <= 0 || h <= 0 || w > 4096 || h > 4096) return -1;
    canvas_image_t* img = nullptr;
    if (drawing()) {
        img = core.canvas->image_new(w, h);
        if (img == nullptr) return -1;
    }
    int t = texture_alloc(img, w, h);
    if (t < 0) {
        if (img != nullptr) core.canvas->image_free(img);
        return -1;
    }
    int handle = graph_alloc(t, 0, 0, w, h);
    if (handle < 0) texture_release(t);
    return handle;
}

int GetDrawScreenGraph(int x1, int y1, int x2, int y2, int handle) {
    graph_t* g = graph_at(handle);
    if (g == nullptr) return -1;
    if (!drawing()) return 0;
    int w = x2 - x1 < g->w ? x2 - x1 : g->w;
    int h = y2 - y1 < g->h ? y2 - y1 : g->h;
    x2 = x1 + w;
    y2 = y1 + h;
    int dx = x1 < 0 ? -x1 : 0, dy = y1 < 0 ? -y1 : 0;
    if (!clamp_rect(&x1, &y1, &x2, &y2)) return -1;
    core.canvas->copy_to_image(x1, y1, x2 - x1, y2 - y1, textures[g->tex].img, g->x + dx,
                               g->y + dy);
    return 0;
}

int SaveDrawScreen(int x1, int y1, int x2, int y2, const char* file, int save_type,
                   int jpeg_quality, int, int) {
    if (!core.inited || file == nullptr || !clamp_rect(&x1, &y1, &x2, &y2)) return -1;
    // The file a link names is replaced (the link stays); a device, pipe or folder never is.
    char real[4096];
    if (kit_save_target(file, real, sizeof real) != nullptr) return -1;
    file = real;
    // A picture the player made read-only is kept, as every other save keeps such a file.
    if (kit_write_protected(file)) return -1;
    raster_image_t* s = read_back_buffer(x1, y1, x2, y2);
    if (s == nullptr) return -1;
    // Written beside the target under a fresh name mkstemp makes (never a name chosen in advance,
    // where a link could wait) and renamed, so a full disk never leaves half a picture.
    char tmp[4200];
    snprintf(tmp, sizeof tmp, "%s.XXXXXX", file);
    const int fd = mkstemp(tmp);
    if (fd < 0) {
        raster_image_free(s);
        return -1;
    }
    fchmod(fd, 0644);
    bool ok;
    if (save_type == DX_IMAGESAVETYPE_PNG || save_type == DX_IMAGESAVETYPE_JPEG) {
        // The encoders write by name: the file just made, which only we know of.
        close(fd);
        ok = image_encode(*s, tmp, save_type == DX_IMAGESAVETYPE_PNG, jpeg_quality);
    } else {
        ok = save_bmp(*s, fd);
    }
    raster_image_free(s);
    if (!ok || rename(tmp, file) != 0) {
        remove(tmp);
        return -1;
    }
    kit_file_saved();
    return 0;
}
