// The SDL desktop's codecs: images through SDL_image, glyphs through SDL_ttf with faces found by
// our alias table and fontconfig, Shift_JIS through SDL's iconv, and SDL's clock. Also the
// printfDx text the window shows over the frame.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kit_sdl.h"

namespace kit {

// Wraps one TTF_Font; glyph_face_open creates it while holding one library reference, and
// glyph_face_close gives that reference back.
struct glyph_face_t {
    TTF_Font* ttf;
};

namespace {

// Point size of the overlay font that debug_overlay_draw opens.
constexpr int debug_font_size = 14;

// Set once FcInit succeeds; resolve_face initialises on first use, and glyph_end clears it again
// when nothing holds the TTF library.
bool fc_ready = false;
// Counts ttf_hold calls not yet released; ttf_release does nothing at zero, so it can never call
// TTF_Quit more often than TTF_Init succeeded.
int ttf_users = 0;  // open faces and the overlay font hold the library

// Windows face names the game asks for, and what stands in for them here.
struct alias_t {
    const char* name;
    const char* family;
};
// Matched by exact strcmp, so the full-width and ASCII spellings each need their own row; names
// not listed go to fontconfig unchanged.
const alias_t aliases[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ ゴシック", "IPAGothic"}, {"MS PGothic", "IPAPGothic"},
    {"MS Gothic", "IPAGothic"},        {"ＭＳ Ｐ明朝", "IPAPMincho"},  {"ＭＳ 明朝", "IPAMincho"},
};

// Finds a font file for a face name (UTF-8); family_out receives the family actually chosen.
bool resolve_face(const char* name, char* path_out, int path_cap, char* family_out,
                  int family_cap) {
    // An empty name asks for sans-serif; it matches no alias row, so it stays that way.
    const char* want = name[0] != '\0' ? name : "sans-serif";
    for (const alias_t& a : aliases)
        if (strcmp(name, a.name) == 0) want = a.family;
    // A failed FcInit is tried again on the next call rather than remembered.
    if (!fc_ready) fc_ready = FcInit();
    if (!fc_ready) return false;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(want));
    // The language tag takes part in matching, so fontconfig leans towards faces that cover
    // Japanese when the asked-for family is absent.
    FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    // Both substitution steps must run before FcFontMatch so the configuration's aliases and
    // defaults fill in the pattern; the result is a new pattern, so the request can be destroyed
    // right away.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (match == nullptr) return false;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    // Only a file path decides success; a missing family just empties family_out. The strings
    // belong to match, so they are copied before it is destroyed.
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (ok) snprintf(path_out, path_cap, "%s", reinterpret_cast<const char*>(file));
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
        snprintf(family_out, family_cap, "%s", reinterpret_cast<const char*>(family));
    else
        family_out[0] = '\0';
    FcPatternDestroy(match);
    return ok;
}

// TTF_Init is reference counted, so each successful hold here must be paired with one ttf_release.
bool ttf_hold() {
    if (TTF_Init() != 0) return false;  // counted: every hold is let go by one TTF_Quit
    ttf_users++;
    return true;
}

void ttf_release() {
    if (ttf_users == 0) return;
    ttf_users--;
    TTF_Quit();
}

// Straight ARGB8888 pixels of a surface (converted when it is another format).
raster_image_t* pixels_of(SDL_Surface* s) {
    // argb is s itself when it is already ARGB8888; otherwise it is a converted copy that is freed
    // below.
    SDL_Surface* argb = s;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb == nullptr) return nullptr;
    }
    raster_image_t* img = raster_image_new(argb->w, argb->h);
    if (img != nullptr) {
        SDL_LockSurface(argb);
        // Copied row by row because the surface pitch may be padded; for example, a 10-pixel row
        // may sit 44 bytes apart in the surface but exactly 40 apart in the image.
        for (int y = 0; y < argb->h; y++)
            memcpy(img->px + static_cast<size_t>(y) * img->w,
                   static_cast<Uint8*>(argb->pixels) + y * argb->pitch,
                   static_cast<size_t>(argb->w) * 4);
        SDL_UnlockSurface(argb);
    }
    // Only the converted copy is freed here; the caller still owns s.
    if (argb != s) SDL_FreeSurface(argb);
    return img;
}

TTF_Font* debug_font = nullptr;
SDL_Texture* debug_tex = nullptr;
char debug_shown[4096];
int debug_w = 0, debug_h = 0;
bool debug_tried = false;

}  // namespace

raster_image_t* image_decode(const unsigned char* bytes, size_t size, bool* had_alpha) {
    // The static runs IMG_Init once; its result is ignored because a failed PNG decoder simply
    // makes IMG_LoadPNG_RW return null below.
    static const bool ready = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)ready;
    // Every image of the game is a PNG: only that decoder sees the bytes (the library's other
    // decoders, SVG among them, would otherwise parse whatever a file holds).
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    SDL_Surface* s = rw != nullptr ? IMG_LoadPNG_RW(rw) : nullptr;
    // The stream is closed here whether or not decoding worked.
    if (rw != nullptr) SDL_RWclose(rw);
    if (s == nullptr) return nullptr;
    *had_alpha = SDL_ISPIXELFORMAT_ALPHA(s->format->format);
    // had_alpha is taken from the decoded format before conversion, because every result of
    // pixels_of is ARGB8888 whatever the file held.
    raster_image_t* img = pixels_of(s);
    SDL_FreeSurface(s);
    return img;
}

bool image_encode(const raster_image_t& px, const char* path, bool png, int jpeg_quality) {
    // The surface borrows px.px with a pitch of w*4, matching the image rows, and freeing it
    // leaves the pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.px, px.w, px.h, 32, px.w * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return false;
    // jpeg_quality is only used when png is false; the library's return value of 0 means success.
    const int rc = png ? IMG_SavePNG(s, path) : IMG_SaveJPG(s, path, jpeg_quality);
    SDL_FreeSurface(s);
    return rc == 0;
}

glyph_face_t* glyph_face_open(const char* name, int size, int style, int edge, char* family,
                              int cap) {
    char path[512];
    // The library is held before the font is opened; every failure below releases it once, and on
    // success the hold lasts until glyph_face_close.
    if (!ttf_hold()) return nullptr;
    TTF_Font* f =
        resolve_face(name, path, sizeof path, family, cap) ? TTF_OpenFont(path, size) : nullptr;
    if (f == nullptr) {
        ttf_release();
        return nullptr;
    }
    int ttf_style = TTF_STYLE_NORMAL;
    if (style & glyph_bold) ttf_style |= TTF_STYLE_BOLD;
    if (style & glyph_italic) ttf_style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, ttf_style);
    TTF_SetFontKerning(f, 0);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // Outline width in pixels, set only when positive.
    if (edge > 0) TTF_SetFontOutline(f, edge);
    return new glyph_face_t{f};
}

void glyph_face_close(glyph_face_t* face) {
    if (face == nullptr) return;
    TTF_CloseFont(face->ttf);
    delete face;
    ttf_release();
}

int glyph_face_height(glyph_face_t* face) { return TTF_FontHeight(face->ttf); }

int glyph_advance(glyph_face_t* face, uint32_t cp) {
    int minx, maxx, miny, maxy, adv = 0;
    // A code point the font cannot measure gives an advance of 0 rather than whatever adv held.
    if (TTF_GlyphMetrics32(face->ttf, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
    return adv;
}

raster_image_t* glyph_render(glyph_face_t* face, uint32_t cp) {
    // Rendered white at full alpha, so the colour comes from the paint's r, g, b modulation when
    // the glyph is drawn.
    SDL_Surface* g = TTF_RenderGlyph32_Blended(face->ttf, cp, SDL_Color{255, 255, 255, 255});
    if (g == nullptr) return nullptr;
    raster_image_t* img = pixels_of(g);
    SDL_FreeSurface(g);
    return img;
}

void glyph_end() {
    // fontconfig is shut down only when no face and no overlay font are open; clearing fc_ready
    // makes the next resolve_face initialise it again.
    if (fc_ready && ttf_users == 0) FcFini();  // the kit is the only fontconfig user
    if (ttf_users == 0) fc_ready = false;
}

char* cp932_to_utf8(const char* s, int len) {
    // len+1 bytes are converted, so s[len] is included and, when it is the NUL, ends the result;
    // strdup lets the caller free it with free instead of SDL_free.
    char* conv = SDL_iconv_string("UTF-8", "CP932", s, static_cast<size_t>(len) + 1);
    if (conv == nullptr) return nullptr;
    char* out = strdup(conv);
    SDL_free(conv);
    return out;
}

long long clock_ms() {
    // Both statics are set on the first call, so time counts from that call, which returns 0.
    static const uint64_t freq = SDL_GetPerformanceFrequency();
    static const uint64_t start = SDL_GetPerformanceCounter();
    // Multiplying before dividing keeps whole milliseconds; with a frequency of 1000000 and
    // 2500000 elapsed counts, the result is 2500.
    return static_cast<long long>((SDL_GetPerformanceCounter() - start) * 1000u / freq);
}

void clock_sleep(unsigned ms) { SDL_Delay(ms); }

void debug_overlay_draw(SDL_Renderer* r, int w, int, const char* text) {
    // The font is looked for once; a failure is not retried until debug_overlay_end clears
    // debug_tried.
    if (!debug_tried) {
        debug_tried = true;
        debug_shown[0] = '\0';
        char path[512], family[128];
        if (ttf_hold()) {
            // The alias table maps this name to IPAGothic before fontconfig matches it.
            if (resolve_face("ＭＳ ゴシック", path, sizeof path, family, sizeof family))
                debug_font = TTF_OpenFont(path, debug_font_size);
            if (debug_font == nullptr) ttf_release();
        }
    }
    if (debug_font == nullptr) return;
    // The texture is rebuilt only when the text differs from what is shown; an empty text leaves
    // no texture, so nothing is drawn.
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
    // A half-dark backdrop padded by 4 pixels on each side horizontally and 2 pixels vertically
    // around the text.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 160);
    SDL_Rect bg{0, 0, debug_w + 8, debug_h + 4};
    SDL_RenderFillRect(r, &bg);
    SDL_Rect dst{4, 2, debug_w, debug_h};
    SDL_SetTextureBlendMode(debug_tex, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(r, debug_tex, nullptr, &dst);
}

// Frees the texture and font and clears debug_tried so the next draw opens them again, then lets
// glyph_end shut fontconfig if no faces remain.
void debug_overlay_end() {
    if (debug_tex != nullptr) SDL_DestroyTexture(debug_tex);
    debug_tex = nullptr;
    if (debug_font != nullptr) {
        TTF_CloseFont(debug_font);
        ttf_release();
    }
    debug_font = nullptr;
    debug_tried = false;
    glyph_end();
}

}  // namespace kit
