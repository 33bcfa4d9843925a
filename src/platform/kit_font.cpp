// Fonts over SDL_ttf: faces resolved through our alias table then fontconfig, glyph-by-glyph
// layout (so SetFontSpaceToHandle and the width queries agree with what is drawn), and a
// bounded cache of rendered strings as white textures tinted at draw time.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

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
constexpr int advance_table = 0x10000;  // the Basic Multilingual Plane
constexpr int default_edge = 1;
constexpr int debug_font_size = 14;

struct font_t {
    bool used;
    int generation;
    TTF_Font* ttf;
    TTF_Font* outline;  // edge fonts only
    int edge;
    int space;
    int height;
    char face[128];
    short* advance;  // per code point, -1 until asked
};

struct cache_entry_t {
    bool used;
    unsigned hash;
    int font, generation, space, len;
    char text[cache_text_cap];
    SDL_Texture* fill;
    SDL_Texture* edge;
    raster_image_t* fill_img;  // offscreen: the same as images for the rasterizer
    raster_image_t* edge_img;
    int w, h;  // texture size (edge textures are the same size)
    unsigned last_used;
};

font_t fonts[max_fonts];
cache_entry_t cache[cache_size];
unsigned cache_clock = 0;
int generation_counter = 0;
bool ttf_ready = false;
bool fc_ready = false;
TTF_Font* debug_font = nullptr;
SDL_Texture* debug_tex = nullptr;
char debug_shown[4096];
int debug_w = 0, debug_h = 0;

// Windows face names the game asks for, and what stands in for them here.
struct alias_t {
    const char* name;
    const char* family;
};
const alias_t aliases[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ ゴシック", "IPAGothic"}, {"MS PGothic", "IPAPGothic"},
    {"MS Gothic", "IPAGothic"},        {"ＭＳ Ｐ明朝", "IPAPMincho"},  {"ＭＳ 明朝", "IPAMincho"},
};

// Finds a font file for a face name; family_out receives the family actually chosen.
bool resolve_face(const char* face, char* path_out, int path_cap, char* family_out,
                  int family_cap) {
    char name[256];
    to_utf8(face != nullptr ? face : "", -1, name, sizeof name);
    const char* want = name[0] != '\0' ? name : "sans-serif";
    for (const alias_t& a : aliases)
        if (strcmp(name, a.name) == 0) want = a.family;
    if (!fc_ready) fc_ready = FcInit();
    if (!fc_ready) return false;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(want));
    FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (match == nullptr) return false;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (ok) snprintf(path_out, path_cap, "%s", reinterpret_cast<const char*>(file));
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
        snprintf(family_out, family_cap, "%s", reinterpret_cast<const char*>(family));
    else
        family_out[0] = '\0';
    FcPatternDestroy(match);
    return ok;
}

font_t* get(int handle) {
    if (handle < 1 || handle > max_fonts) return nullptr;
    font_t* f = &fonts[handle - 1];
    return f->used ? f : nullptr;
}

// Decodes one UTF-8 code point; advances *i.
Uint32 next_cp(const char* s, int len, int* i) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(s);
    Uint32 c = u[*i];
    int n = c < 0x80 ? 0 : c < 0xe0 ? 1 : c < 0xf0 ? 2 : 3;
    if (n > 0) c &= 0x3f >> n;
    (*i)++;
    for (int k = 0; k < n && *i < len; k++, (*i)++) c = (c << 6) | (u[*i] & 0x3f);
    return c;
}

int advance_of(font_t& f, Uint32 cp) {
    if (cp < advance_table && f.advance[cp] >= 0) return f.advance[cp];
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_GlyphMetrics32(f.ttf, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
    if (cp < advance_table) f.advance[cp] = static_cast<short>(adv);
    return adv;
}

int layout_width(font_t& f, const char* s, int len) {
    int w = 0, n = 0;
    for (int i = 0; i < len;) {
        Uint32 cp = next_cp(s, len, &i);
        if (cp == '\n' || cp == '\r') continue;
        w += advance_of(f, cp);
        n++;
    }
    return n > 0 ? w + f.space * (n - 1) : 0;
}

// dst alpha = max(dst, src) at (ox, oy); both surfaces ARGB8888, colour white.
void merge_alpha(SDL_Surface* dst, SDL_Surface* src, int ox, int oy) {
    SDL_Surface* s = src;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888)
        s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (s == nullptr) return;
    for (int y = 0; y < s->h; y++) {
        int dy = oy + y;
        if (dy < 0 || dy >= dst->h) continue;
        const Uint32* sp =
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        Uint32* dp = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int x = 0; x < s->w; x++) {
            int dx = ox + x;
            if (dx < 0 || dx >= dst->w) continue;
            Uint32 a = sp[x] >> 24, b = dp[dx] >> 24;
            if (a > b) dp[dx] = (a << 24) | 0xffffff;
        }
    }
    if (s != src) SDL_FreeSurface(s);
}

SDL_Texture* to_texture(SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(core.renderer, s);
    if (t != nullptr) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Renders a string into the entry's textures.
bool render_entry(font_t& f, const char* s, int len, cache_entry_t* e) {
    int e_px = f.outline != nullptr ? f.edge : 0;
    int w = layout_width(f, s, len) + 2 * e_px;
    int h = f.height + 2 * e_px;
    if (w <= 0) w = 1;
    SDL_Surface* fill = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* edge =
        e_px > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (fill == nullptr) return false;
    SDL_FillRect(fill, nullptr, 0x00ffffff);
    if (edge != nullptr) SDL_FillRect(edge, nullptr, 0x00ffffff);
    const SDL_Color white{255, 255, 255, 255};
    int pen = 0;
    for (int i = 0; i < len;) {
        Uint32 cp = next_cp(s, len, &i);
        if (cp == '\n' || cp == '\r') continue;
        if (cp != ' ' && cp != 0x3000) {
            if (SDL_Surface* g = TTF_RenderGlyph32_Blended(f.ttf, cp, white)) {
                merge_alpha(fill, g, pen + e_px, e_px);
                SDL_FreeSurface(g);
            }
            if (edge != nullptr)
                if (SDL_Surface* g = TTF_RenderGlyph32_Blended(f.outline, cp, white)) {
                    merge_alpha(edge, g, pen, 0);
                    SDL_FreeSurface(g);
                }
        }
        pen += advance_of(f, cp) + f.space;
    }
    if (rastering()) {
        e->fill_img = raster_image_from_surface(fill);
        e->edge_img = edge != nullptr ? raster_image_from_surface(edge) : nullptr;
    } else {
        e->fill = to_texture(fill);
        e->edge = edge != nullptr ? to_texture(edge) : nullptr;
    }
    e->w = w;
    e->h = h;
    SDL_FreeSurface(fill);
    if (edge != nullptr) SDL_FreeSurface(edge);
    return e->fill != nullptr || e->fill_img != nullptr;
}

void entry_free(cache_entry_t* e) {
    if (e->fill != nullptr || e->edge != nullptr) draw_forget_textures();
    if (e->fill != nullptr) SDL_DestroyTexture(e->fill);
    if (e->edge != nullptr) SDL_DestroyTexture(e->edge);
    raster_image_free(e->fill_img);
    raster_image_free(e->edge_img);
    *e = cache_entry_t{};
}

unsigned hash_text(const char* s, int len, int font, int space) {
    unsigned h = 2166136261u ^ static_cast<unsigned>(font * 31 + space);
    for (int i = 0; i < len; i++) h = (h ^ static_cast<unsigned char>(s[i])) * 16777619u;
    return h;
}

// The rendered string, from the cache or freshly made (evicting the least recently used).
cache_entry_t* lookup(int handle, font_t& f, const char* s, int len, cache_entry_t* scratch) {
    unsigned h = hash_text(s, len, handle, f.space);
    cache_clock++;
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
    if (!drawing()) return 0;
    char s[text_cap];
    int len = to_utf8(raw, -1, s, sizeof s);
    if (len == 0) return 0;
    cache_entry_t scratch{};
    cache_entry_t* e = lookup(handle, *f, s, len, &scratch);
    if (e == nullptr) return -1;
    int e_px = e->edge != nullptr || e->edge_img != nullptr ? f->edge : 0;
    float x0 = static_cast<float>(x - e_px * ex_x), y0 = static_cast<float>(y - e_px * ex_y);
    float x1 = x0 + static_cast<float>(e->w * ex_x), y1 = y0 + static_cast<float>(e->h * ex_y);
    const float xy[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
    auto rgb = [](unsigned c, int shift) { return static_cast<Uint8>((c >> shift) & 0xff); };
    const float fw = static_cast<float>(e->w), fh = static_cast<float>(e->h);
    if (e->fill_img != nullptr) {
        if (e->edge_img != nullptr)
            draw_region_image(e->edge_img, 0, 0, fw, fh, xy, rgb(edge_color, 16),
                              rgb(edge_color, 8), rgb(edge_color, 0));
        draw_region_image(e->fill_img, 0, 0, fw, fh, xy, rgb(color, 16), rgb(color, 8),
                          rgb(color, 0));
        if (e == &scratch) entry_free(&scratch);
        return 0;
    }
    if (e->edge != nullptr)
        draw_region(e->edge, e->w, e->h, 0, 0, static_cast<float>(e->w), static_cast<float>(e->h),
                    xy, true, rgb(edge_color, 16), rgb(edge_color, 8), rgb(edge_color, 0));
    draw_region(e->fill, e->w, e->h, 0, 0, static_cast<float>(e->w), static_cast<float>(e->h), xy,
                true, rgb(color, 16), rgb(color, 8), rgb(color, 0));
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
    ttf_ready = TTF_Init() == 0;
    debug_font = nullptr;
    debug_tex = nullptr;
    debug_shown[0] = '\0';
    if (ttf_ready && core.window != nullptr) {
        char path[512], family[128];
        if (resolve_face("ＭＳ ゴシック", path, sizeof path, family, sizeof family))
            debug_font = TTF_OpenFont(path, debug_font_size);
    }
}

void font_end() {
    for (auto& e : cache)
        if (e.used) entry_free(&e);
    for (int i = 0; i < max_fonts; i++)
        if (fonts[i].used) DeleteFontToHandle(i + 1);
    if (debug_tex != nullptr) SDL_DestroyTexture(debug_tex);
    if (debug_font != nullptr) TTF_CloseFont(debug_font);
    debug_tex = nullptr;
    debug_font = nullptr;
    if (ttf_ready) TTF_Quit();
    ttf_ready = false;
    if (fc_ready) FcFini();  // the kit is the only fontconfig user; leave nothing behind
    fc_ready = false;
}

// The printfDx text, drawn straight onto the window during the flip (never into the back buffer).
void font_draw_debug_text(SDL_Renderer* r, int w, int) {
    const char* text = debug_text();
    if (debug_font == nullptr) return;
    if (strcmp(text, debug_shown) != 0) {
        snprintf(debug_shown, sizeof debug_shown, "%s", text);
        if (debug_tex != nullptr) SDL_DestroyTexture(debug_tex);
        debug_tex = nullptr;
        if (text[0] != '\0') {
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(debug_font, text,
                                                            SDL_Color{255, 255, 255, 255}, w - 8);
            if (s != nullptr) {
                debug_tex = SDL_CreateTextureFromSurface(r, s);
                debug_w = s->w;
                debug_h = s->h;
                SDL_FreeSurface(s);
            }
        }
    }
    if (debug_tex == nullptr) return;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 160);
    SDL_Rect bg{0, 0, debug_w + 8, debug_h + 4};
    SDL_RenderFillRect(r, &bg);
    SDL_Rect dst{4, 2, debug_w, debug_h};
    SDL_SetTextureBlendMode(debug_tex, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(r, debug_tex, nullptr, &dst);
}

}  // namespace kit

using namespace kit;

int CreateFontToHandle(const char* face, int size, int thick, int font_type, int, int edge_size,
                       int italic, int) {
    if (!core.inited || !ttf_ready) return -1;
    if (size <= 0) size = 16;
    int slot = -1;
    for (int i = 0; i < max_fonts && slot < 0; i++)
        if (!fonts[i].used) slot = i;
    if (slot < 0) return -1;
    char path[512], family[128];
    if (!resolve_face(face, path, sizeof path, family, sizeof family)) return -1;
    font_t f{};
    f.ttf = TTF_OpenFont(path, size);
    if (f.ttf == nullptr) return -1;
    int style = TTF_STYLE_NORMAL;
    if (thick >= 8) style |= TTF_STYLE_BOLD;
    if (italic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f.ttf, style);
    TTF_SetFontKerning(f.ttf, 0);
    TTF_SetFontHinting(f.ttf, TTF_HINTING_LIGHT);
    bool edged = font_type == DX_FONTTYPE_EDGE || font_type == DX_FONTTYPE_ANTIALIASING_EDGE ||
                 font_type == DX_FONTTYPE_ANTIALIASING_EDGE_4X4;
    f.edge = edge_size > 0 ? edge_size : default_edge;
    if (edged) {
        f.outline = TTF_OpenFont(path, size);
        if (f.outline != nullptr) {
            TTF_SetFontStyle(f.outline, style);
            TTF_SetFontKerning(f.outline, 0);
            TTF_SetFontHinting(f.outline, TTF_HINTING_LIGHT);
            TTF_SetFontOutline(f.outline, f.edge);
        }
    }
    f.height = TTF_FontHeight(f.ttf);
    snprintf(f.face, sizeof f.face, "%s", family);
    f.advance = new short[advance_table];
    memset(f.advance, 0xff, sizeof(short) * advance_table);
    f.generation = ++generation_counter;
    f.used = true;
    fonts[slot] = f;
    return slot + 1;
}

int DeleteFontToHandle(int handle) {
    font_t* f = get(handle);
    if (f == nullptr) return -1;
    for (auto& e : cache)
        if (e.used && e.font == handle) entry_free(&e);
    TTF_CloseFont(f->ttf);
    if (f->outline != nullptr) TTF_CloseFont(f->outline);
    delete[] f->advance;
    *f = font_t{};
    return 0;
}

int SetFontSpaceToHandle(int space, int font) {
    font_t* f = get(font);
    if (f == nullptr) return -1;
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
    return w < 0 ? w : static_cast<int>(w * ex_rate_x);
}
