// Text: fonts as glyph faces of the platform (kit_backend.h), glyph-by-glyph layout (so
// SetFontSpaceToHandle and the width queries agree with what is drawn), and a bounded cache of
// rendered strings as white images tinted at draw time.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/kit_internal.h"

namespace kit {
namespace {

constexpr int max_fonts = 64;
constexpr int cache_size = 256;
constexpr int cache_text_cap = 256;
constexpr int text_cap = 2048;
// Glyph advances for code points below this are cached per font; higher code points ask the glyph
// face on every call.
constexpr int advance_table = 0x10000;  // the Basic Multilingual Plane
constexpr int default_edge = 1;

// A font slot; its handle is the slot index plus one, so valid handles run from 1 to max_fonts,
// and get returns null for anything else or for an unused slot.
struct font_t {
    bool used;
    int generation;
    glyph_face_t* ttf;
    glyph_face_t* outline;  // edge fonts only
    int edge;
    int space;
    int height;
    char face[128];
    // Filled with 0xff bytes at creation, which makes every short -1, the mark for an advance not
    // yet measured.
    short* advance;  // per code point, -1 until asked
};

// A cached rendering, matched on font handle, generation, letter spacing and the exact bytes, with
// the hash only as a quick first test.
struct cache_entry_t {
    bool used;
    unsigned hash;
    int font, generation, space, len;
    char text[cache_text_cap];
    canvas_image_t* fill;
    canvas_image_t* edge;
    int w, h;  // image size (edge images are the same size)
    unsigned last_used;
};

font_t fonts[max_fonts];
cache_entry_t cache[cache_size];
// Bumped on every lookup and stamped into last_used, so the entry with the smallest stamp is the
// least recently used.
unsigned cache_clock = 0;
int generation_counter = 0;

font_t* get(int handle) {
    if (handle < 1 || handle > max_fonts) return nullptr;
    font_t* f = &fonts[handle - 1];
    return f->used ? f : nullptr;
}

// Decodes one UTF-8 code point; advances *i.
uint32_t next_cp(const char* s, int len, int* i) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(s);
    uint32_t c = u[*i];
    // The lead byte sets how many continuation bytes follow, and 0x3f >> n keeps its payload bits.
    // For example, "é" is C3 A9: n is 1, the mask 0x1f leaves 3, and (3 << 6) | 0x29 gives U+00E9.
    // Decoding stops at len, so a cut sequence yields a partial value rather than reading past the
    // end.
    int n = c < 0x80 ? 0 : c < 0xe0 ? 1 : c < 0xf0 ? 2 : 3;
    if (n > 0) c &= 0x3f >> n;
    (*i)++;
    for (int k = 0; k < n && *i < len; k++, (*i)++) c = (c << 6) | (u[*i] & 0x3f);
    return c;
}

int advance_of(font_t& f, uint32_t cp) {
    if (cp < advance_table && f.advance[cp] >= 0) return f.advance[cp];
    const int adv = glyph_advance(f.ttf, cp);
    if (cp < advance_table) f.advance[cp] = static_cast<short>(adv);
    return adv;
}

// Width of a single line: CR and LF are skipped, not treated as breaks. Spacing is added only
// between glyphs, so three glyphs 10 wide with space 2 measure 30 + 2*2 = 34.
int layout_width(font_t& f, const char* s, int len) {
    int w = 0, n = 0;
    for (int i = 0; i < len;) {
        uint32_t cp = next_cp(s, len, &i);
        if (cp == '\n' || cp == '\r') continue;
        w += advance_of(f, cp);
        n++;
    }
    return n > 0 ? w + f.space * (n - 1) : 0;
}

// dst alpha = max(dst, src) at (ox, oy); colour white.
void merge_alpha(raster_image_t* dst, const raster_image_t* src, int ox, int oy) {
    for (int y = 0; y < src->h; y++) {
        int dy = oy + y;
        if (dy < 0 || dy >= dst->h) continue;
        const uint32_t* sp = src->px + static_cast<size_t>(y) * src->w;
        uint32_t* dp = dst->px + static_cast<size_t>(dy) * dst->w;
        for (int x = 0; x < src->w; x++) {
            int dx = ox + x;
            if (dx < 0 || dx >= dst->w) continue;
            uint32_t a = sp[x] >> 24, b = dp[dx] >> 24;
            if (a > b) dp[dx] = (a << 24) | 0xffffff;
        }
    }
}

// A glyph of face merged into img at (x, y).
void put_glyph(glyph_face_t* face, uint32_t cp, raster_image_t* img, int x, int y) {
    if (raster_image_t* g = glyph_render(face, cp)) {
        merge_alpha(img, g, x, y);
        raster_image_free(g);
    }
}

// A blank string image: transparent white, so filtering fades the letters toward themselves.
raster_image_t* blank_text(int w, int h) {
    raster_image_t* img = raster_image_new(w, h);
    if (img != nullptr)
        for (size_t i = 0; i < static_cast<size_t>(w) * h; i++) img->px[i] = 0x00ffffff;
    return img;
}

// Renders a string into the entry's images.
bool render_entry(font_t& f, const char* s, int len, cache_entry_t* e) {
    // Edged fonts pad the image by the edge width on every side. With a layout width of 34 and an
    // edge of 1, the image is 36 by height+2. Fill glyphs are shifted in by the edge, while
    // outline glyphs are placed at the pen without that shift.
    int e_px = f.outline != nullptr ? f.edge : 0;
    int w = layout_width(f, s, len) + 2 * e_px;
    int h = f.height + 2 * e_px;
    // A string that is only newlines still gets a 1-pixel-wide image, so the canvas is never asked
    // for a zero-width one.
    if (w <= 0) w = 1;
    raster_image_t* fill = blank_text(w, h);
    raster_image_t* edge = e_px > 0 ? blank_text(w, h) : nullptr;
    if (fill == nullptr) {
        raster_image_free(edge);
        return false;
    }
    int pen = 0;
    for (int i = 0; i < len;) {
        uint32_t cp = next_cp(s, len, &i);
        if (cp == '\n' || cp == '\r') continue;
        // ASCII space and U+3000 are not rendered but still advance the pen.
        if (cp != ' ' && cp != 0x3000) {
            put_glyph(f.ttf, cp, fill, pen + e_px, e_px);
            if (edge != nullptr) put_glyph(f.outline, cp, edge, pen, 0);
        }
        pen += advance_of(f, cp) + f.space;
    }
    e->fill = core.canvas->image_from_pixels(*fill, true);
    e->edge = edge != nullptr ? core.canvas->image_from_pixels(*edge, true) : nullptr;
    e->w = w;
    e->h = h;
    raster_image_free(fill);
    raster_image_free(edge);
    return e->fill != nullptr;
}

void entry_free(cache_entry_t* e) {
    if (e->fill != nullptr) core.canvas->image_free(e->fill);
    if (e->edge != nullptr) core.canvas->image_free(e->edge);
    *e = cache_entry_t{};
}

unsigned hash_text(const char* s, int len, int font, int space) {
    // FNV-1a over the bytes, seeded with the font handle and spacing so the same text in different
    // fonts tends to hash apart.
    unsigned h = 2166136261u ^ static_cast<unsigned>(font * 31 + space);
    for (int i = 0; i < len; i++) h = (h ^ static_cast<unsigned char>(s[i])) * 16777619u;
    return h;
}

// The rendered string, from the cache or freshly made (evicting the least recently used).
cache_entry_t* lookup(int handle, font_t& f, const char* s, int len, cache_entry_t* scratch) {
    unsigned h = hash_text(s, len, handle, f.space);
    cache_clock++;
    // Only strings shorter than cache_text_cap are looked up or stored; longer ones are rendered
    // into the caller's scratch entry every time.
    if (len < cache_text_cap) {
        for (cache_entry_t& e : cache) {
            if (e.used && e.hash == h && e.font == handle && e.generation == f.generation &&
                e.space == f.space && e.len == len && memcmp(e.text, s, len) == 0) {
                e.last_used = cache_clock;
                return &e;
            }
        }
    }
    cache_entry_t* slot = scratch;
    if (len < cache_text_cap) {
        // The victim is the first unused entry if one is met, otherwise the one with the oldest
        // last_used.
        slot = &cache[0];
        for (cache_entry_t& e : cache) {
            if (!e.used) {
                slot = &e;
                break;
            }
            if (e.last_used < slot->last_used) slot = &e;
        }
        if (slot->used) entry_free(slot);
    }
    *slot = cache_entry_t{};
    if (!render_entry(f, s, len, slot)) {
        entry_free(slot);
        return nullptr;
    }
    slot->used = true;
    slot->hash = h;
    slot->font = handle;
    slot->generation = f.generation;
    slot->space = f.space;
    slot->len = len;
    if (len < cache_text_cap) memcpy(slot->text, s, len);
    slot->last_used = cache_clock;
    return slot;
}

int draw_text(int x, int y, double ex_x, double ex_y, const char* raw, unsigned int color,
              int handle, unsigned int edge_color) {
    font_t* f = get(handle);
    if (f == nullptr || raw == nullptr) return -1;
    // Outside a frame the call reports success without converting or rendering anything.
    if (!drawing()) return 0;
    char s[text_cap];
    int len = to_utf8(raw, -1, s, sizeof s);
    if (len == 0) return 0;
    cache_entry_t scratch{};
    cache_entry_t* e = lookup(handle, *f, s, len, &scratch);
    if (e == nullptr) return -1;
    int e_px = e->edge != nullptr ? f->edge : 0;
    // The quad is moved back by the scaled edge width so that the fill glyphs, which sit e_px into
    // the image, land at (x, y).
    float x0 = static_cast<float>(x - e_px * ex_x), y0 = static_cast<float>(y - e_px * ex_y);
    float x1 = x0 + static_cast<float>(e->w * ex_x), y1 = y0 + static_cast<float>(e->h * ex_y);
    const float xy[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
    auto rgb = [](unsigned c, int shift) { return static_cast<uint8_t>((c >> shift) & 0xff); };
    const float fw = static_cast<float>(e->w), fh = static_cast<float>(e->h);
    // The edge is drawn first so the fill lies over it; both white images are tinted by the
    // colour's red, green and blue bytes.
    if (e->edge != nullptr)
        draw_region_image(e->edge, 0, 0, fw, fh, xy, rgb(edge_color, 16), rgb(edge_color, 8),
                          rgb(edge_color, 0));
    draw_region_image(e->fill, 0, 0, fw, fh, xy, rgb(color, 16), rgb(color, 8), rgb(color, 0));
    if (e == &scratch) entry_free(&scratch);  // too long to keep
    return 0;
}

int text_width(const char* raw, int raw_len, int handle) {
    font_t* f = get(handle);
    if (f == nullptr || raw == nullptr) return -1;
    char s[text_cap];
    int len = to_utf8(raw, raw_len, s, sizeof s);
    return layout_width(*f, s, len);
}

}  // namespace

void font_init() {
    for (auto& f : fonts) f = font_t{};
    for (auto& e : cache) e = cache_entry_t{};
}

void font_end() {
    for (auto& e : cache)
        if (e.used) entry_free(&e);
    for (int i = 0; i < max_fonts; i++)
        if (fonts[i].used) DeleteFontToHandle(i + 1);
    glyph_end();
}

}  // namespace kit

using namespace kit;

int CreateFontToHandle(const char* face, int size, int thick, int font_type, int, int edge_size,
                       int italic, int) {
    if (!core.inited) return -1;
    // A non-positive size falls back to 16.
    if (size <= 0) size = 16;
    int slot = -1;
    for (int i = 0; i < max_fonts && slot < 0; i++)
        if (!fonts[i].used) slot = i;
    if (slot < 0) return -1;
    char name[256], family[128];
    to_utf8(face != nullptr ? face : "", -1, name, sizeof name);
    int style = 0;
    // A thickness of 8 or more selects bold; lower values give the regular weight.
    if (thick >= 8) style |= glyph_bold;
    if (italic) style |= glyph_italic;
    font_t f{};
    f.ttf = glyph_face_open(name, size, style, 0, family, sizeof family);
    if (f.ttf == nullptr) return -1;
    // Only these three font types get an outline face; for the rest, f.edge is set but not used,
    // since outline stays null.
    bool edged = font_type == DX_FONTTYPE_EDGE || font_type == DX_FONTTYPE_ANTIALIASING_EDGE ||
                 font_type == DX_FONTTYPE_ANTIALIASING_EDGE_4X4;
    f.edge = edge_size > 0 ? edge_size : default_edge;
    if (edged) {
        char ignored[128];
        f.outline = glyph_face_open(name, size, style, f.edge, ignored, sizeof ignored);
    }
    f.height = glyph_face_height(f.ttf);
    snprintf(f.face, sizeof f.face, "%s", family);
    f.advance = new short[advance_table];
    memset(f.advance, 0xff, sizeof(short) * advance_table);
    // A fresh generation per creation keeps a reused slot from matching cache entries rendered for
    // an earlier font there.
    f.generation = ++generation_counter;
    f.used = true;
    fonts[slot] = f;
    return slot + 1;
}

int DeleteFontToHandle(int handle) {
    font_t* f = get(handle);
    if (f == nullptr) return -1;
    // Cached images of this font are released before its faces, so no entry outlives the font it
    // was drawn with.
    for (auto& e : cache)
        if (e.used && e.font == handle) entry_free(&e);
    glyph_face_close(f->ttf);
    if (f->outline != nullptr) glyph_face_close(f->outline);
    delete[] f->advance;
    *f = font_t{};
    return 0;
}

int SetFontSpaceToHandle(int space, int font) {
    font_t* f = get(font);
    if (f == nullptr) return -1;
    // Entries are keyed on spacing, so renderings made with the old spacing stop matching and
    // leave the cache through eviction.
    f->space = space;
    return 0;
}

const char* kit_font_face(int font) {
    font_t* f = get(font);
    return f == nullptr ? "" : f->face;
}

int DrawStringToHandle(int x, int y, const char* s, unsigned int color, int font,
                       unsigned int edge_color) {
    return draw_text(x, y, 1.0, 1.0, s, color, font, edge_color);
}

int DrawFormatStringToHandle(int x, int y, unsigned int color, int font, const char* fmt, ...) {
    char buf[text_cap];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    // Formatted draws pass edge colour 0, so any edge of an edged font is drawn black.
    return draw_text(x, y, 1.0, 1.0, buf, color, font, 0);
}

int DrawExtendFormatStringToHandle(int x, int y, double ex_rate_x, double ex_rate_y,
                                   unsigned int color, int font, const char* fmt, ...) {
    char buf[text_cap];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return draw_text(x, y, ex_rate_x, ex_rate_y, buf, color, font, 0);
}

int GetDrawStringWidthToHandle(const char* s, int len, int font) {
    return text_width(s, len, font);
}

int GetDrawFormatStringWidthToHandle(int font, const char* fmt, ...) {
    char buf[text_cap];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return text_width(buf, -1, font);
}

int GetDrawExtendFormatStringWidthToHandle(double ex_rate_x, int font, const char* fmt, ...) {
    char buf[text_cap];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    int w = text_width(buf, -1, font);
    // A failed lookup's -1 passes through unscaled; otherwise the scaled width is truncated, so 35
    // at a rate of 1.5 gives 52.
    return w < 0 ? w : static_cast<int>(w * ex_rate_x);
}
