// The web build's codecs, all compiled in so the page needs nothing of the browser's own:
// PNG through stb_image (8-bit PNGs decode to the same bytes as the desktop's libpng), glyphs
// through stb_truetype from the font files packaged with the data, Shift_JIS through the C
// library's iconv, and the clock of the page (or of node).
#include <emscripten.h>
#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Debian's headers as they are: their own warnings are not ours to mend.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wmissing-field-initializers"
#pragma clang diagnostic ignored "-Wunused-parameter"
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 4096
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma clang diagnostic pop

#include "platform/kit_internal.h"

namespace kit {

struct glyph_face_t {
    stbtt_fontinfo info;
    float scale;
    int ascent, height, edge;
};

namespace {

// Where the faces are: the desktop's IPA files, packaged beside the page's data; under node
// (the command-line build) the machine's own copies. The proportional face stands in for the
// proportional names.
constexpr const char* font_dirs[] = {"/pkg/fonts", "/usr/share/fonts/opentype/ipafont-gothic"};
struct alias_t {
    const char* name;
    const char* file;
    const char* family;
};
const alias_t aliases[] = {
    {"ＭＳ Ｐゴシック", "ipagp.ttf", "IPAPGothic"},
    {"MS PGothic", "ipagp.ttf", "IPAPGothic"},
    {"IPAPGothic", "ipagp.ttf", "IPAPGothic"},
};
constexpr alias_t fallback = {"", "ipag.ttf", "IPAGothic"};

// A font file is read once and kept: every face of it points into these bytes.
struct font_file_t {
    const char* file;
    unsigned char* bytes;
    bool tried;
};
font_file_t files[] = {{"ipag.ttf", nullptr, false}, {"ipagp.ttf", nullptr, false}};

const unsigned char* font_bytes(const char* file) {
    for (font_file_t& f : files) {
        if (strcmp(f.file, file) != 0) continue;
        if (!f.tried) {
            f.tried = true;
            char path[256];
            file_blob_t blob;
            // Read straight from the file system: the game's archive never holds the faces.
            FILE* fp = nullptr;
            for (const char* dir : font_dirs) {
                snprintf(path, sizeof path, "%s/%s", dir, file);
                if ((fp = fopen(path, "rb")) != nullptr) break;
            }
            if (fp != nullptr) {
                fseek(fp, 0, SEEK_END);
                const long n = ftell(fp);
                fseek(fp, 0, SEEK_SET);
                if (n > 0 && n < (64L << 20)) {
                    blob.data = static_cast<unsigned char*>(malloc(static_cast<size_t>(n)));
                    if (blob.data != nullptr &&
                        fread(blob.data, 1, static_cast<size_t>(n), fp) == static_cast<size_t>(n))
                        f.bytes = blob.data;
                    else
                        free(blob.data);
                }
                fclose(fp);
            }
            if (f.bytes == nullptr) fprintf(stderr, "tidegate: cannot read the face %s\n", path);
        }
        return f.bytes;
    }
    return nullptr;
}

// Coverage grown by r pixels in every direction (a round pen), for outlined text.
void dilate(const unsigned char* src, int w, int h, int r, unsigned char* dst, int dw) {
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const unsigned char a = src[y * w + x];
            if (a == 0) continue;
            for (int dy = -r; dy <= r; dy++)
                for (int dx = -r; dx <= r; dx++) {
                    if (dx * dx + dy * dy > r * r + r) continue;
                    unsigned char& d = dst[(y + r + dy) * dw + (x + r + dx)];
                    if (a > d) d = a;
                }
        }
}

}  // namespace

raster_image_t* image_decode(const unsigned char* bytes, size_t size, bool* had_alpha) {
    int w = 0, h = 0, comp = 0;
    if (size > 0x7fffffff) return nullptr;
    stbi_uc* px = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &comp, 4);
    if (px == nullptr) return nullptr;
    *had_alpha = comp == 2 || comp == 4;
    raster_image_t* img = raster_image_new(w, h);
    if (img != nullptr)
        for (size_t i = 0; i < static_cast<size_t>(w) * h; i++) {
            const stbi_uc* p = px + i * 4;
            img->px[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) |
                         p[2];
        }
    stbi_image_free(px);
    return img;
}

bool image_encode(const raster_image_t& px, const char* path, bool png, int jpeg_quality) {
    const size_t n = static_cast<size_t>(px.w) * px.h;
    auto* rgba = static_cast<unsigned char*>(malloc(n * 4));
    if (rgba == nullptr) return false;
    for (size_t i = 0; i < n; i++) {
        const uint32_t c = px.px[i];
        rgba[i * 4] = static_cast<unsigned char>(c >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(c >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(c);
        rgba[i * 4 + 3] = static_cast<unsigned char>(c >> 24);
    }
    const int ok = png ? stbi_write_png(path, px.w, px.h, 4, rgba, px.w * 4)
                       : stbi_write_jpg(path, px.w, px.h, 4, rgba, jpeg_quality);
    free(rgba);
    return ok != 0;
}

glyph_face_t* glyph_face_open(const char* name, int size, int, int edge, char* family, int cap) {
    const alias_t* a = &fallback;
    for (const alias_t& x : aliases)
        if (strcmp(name, x.name) == 0) a = &x;
    const unsigned char* bytes = font_bytes(a->file);
    if (bytes == nullptr && a != &fallback) bytes = font_bytes((a = &fallback)->file);
    if (bytes == nullptr || size <= 0) return nullptr;
    auto* f = new glyph_face_t{};
    if (!stbtt_InitFont(&f->info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) {
        delete f;
        return nullptr;
    }
    snprintf(family, static_cast<size_t>(cap), "%s", a->family);
    f->scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(size));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->info, &asc, &desc, &gap);
    f->ascent = static_cast<int>(std::ceil(asc * f->scale));
    f->height = f->ascent - static_cast<int>(std::floor(desc * f->scale));
    f->edge = edge > 0 ? edge : 0;
    return f;
}

void glyph_face_close(glyph_face_t* face) { delete face; }

int glyph_face_height(glyph_face_t* face) { return face->height + 2 * face->edge; }

int glyph_advance(glyph_face_t* face, uint32_t cp) {
    const int g = stbtt_FindGlyphIndex(&face->info, static_cast<int>(cp));
    if (g == 0) return 0;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&face->info, g, &adv, &lsb);
    return static_cast<int>(std::lround(adv * face->scale));
}

raster_image_t* glyph_render(glyph_face_t* face, uint32_t cp) {
    const int g = stbtt_FindGlyphIndex(&face->info, static_cast<int>(cp));
    if (g == 0) return nullptr;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&face->info, g, face->scale, face->scale, &x0, &y0, &x1, &y1);
    const int gw = x1 - x0, gh = y1 - y0;
    const int e = face->edge;
    const int w = std::max(glyph_advance(face, cp), x1) + 2 * e;
    const int h = face->height + 2 * e;
    if (w <= 0 || h <= 0) return nullptr;
    raster_image_t* img = raster_image_new(w, h);
    if (img == nullptr) return nullptr;
    memset(img->px, 0, static_cast<size_t>(w) * h * 4);
    if (gw <= 0 || gh <= 0) return img;
    auto* cov = static_cast<unsigned char*>(calloc(static_cast<size_t>(gw) * gh, 1));
    const int cw = gw + 2 * e, ch = gh + 2 * e;
    auto* grown = static_cast<unsigned char*>(calloc(static_cast<size_t>(cw) * ch, 1));
    if (cov != nullptr && grown != nullptr) {
        stbtt_MakeGlyphBitmap(&face->info, cov, gw, gh, gw, face->scale, face->scale, g);
        if (e > 0)
            dilate(cov, gw, gh, e, grown, cw);
        else
            memcpy(grown, cov, static_cast<size_t>(gw) * gh);
        // The pen stands at the left edge and the baseline `ascent` rows down; an outline
        // grows around the glyph without moving it.
        const int ox = x0, oy = face->ascent + y0;
        for (int y = 0; y < ch; y++)
            for (int x = 0; x < cw; x++) {
                const int dx = ox + x, dy = oy + y;
                if (dx < 0 || dy < 0 || dx >= w || dy >= h) continue;
                img->px[static_cast<size_t>(dy) * w + dx] =
                    (uint32_t(grown[y * cw + x]) << 24) | 0xffffffu;
            }
    }
    free(cov);
    free(grown);
    return img;
}

void glyph_end() {}

char* cp932_to_utf8(const char* s, int len) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) cd = iconv_open("UTF-8", "SHIFT_JIS");
    if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
    size_t in_left = static_cast<size_t>(len);
    size_t cap = in_left * 3 + 1, out_left = cap - 1;
    char* out = static_cast<char*>(malloc(cap));
    char* in = const_cast<char*>(s);
    char* o = out;
    const bool ok = out != nullptr && iconv(cd, &in, &in_left, &o, &out_left) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!ok) {
        free(out);
        return nullptr;
    }
    *o = '\0';
    return out;
}

long long clock_ms() {
    static const double start = emscripten_get_now();
    return static_cast<long long>(emscripten_get_now() - start);
}

// The page never blocks: its main loop is paced by the browser (kit_web_device.cpp).
void clock_sleep(unsigned) {}

}  // namespace kit
