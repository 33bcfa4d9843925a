// The yardstick for the kit's window path: the rotated-sprite scene of kit_bench.cpp drawn with
// SDL's own RenderCopyEx (one call per sprite) into a 640x480 target shown in a window, on the
// renderer the kit would pick. Skipped without a display.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int sprite_count = 5000;

// The kit bench's glowing dot: orange disc of radius 7 with a white core of radius 3.
SDL_Texture* make_dot(SDL_Renderer* r) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return nullptr;
    Uint32* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            const double d = std::hypot(x + 0.5 - 8.5, y + 0.5 - 8.5);
            px[y * (s->pitch / 4) + x] = d <= 3 ? 0xffffffffu : d <= 7 ? 0xffff783cu : 0;
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return t;
}

void raw_sdl_sprites(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SDL_Window* win = SDL_CreateWindow("yardstick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       640, 480, 0);
    SDL_Renderer* r = nullptr;
    if (win != nullptr) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");  // as the kit tries first
        r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
        if (r == nullptr) r = SDL_CreateRenderer(win, -1, 0);
    }
    SDL_Texture* target =
        r != nullptr ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         640, 480)
                     : nullptr;
    SDL_Texture* dot = r != nullptr ? make_dot(r) : nullptr;
    if (target == nullptr || dot == nullptr) {
        state.SkipWithError("no renderer");
    } else {
        SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(dot, 200);
        for (auto _ : state) {
            SDL_SetRenderTarget(r, target);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            for (int i = 0; i < sprite_count; i++) {
                const SDL_FRect dst{static_cast<float>((i * 37) % 640) - 8.0f,
                                    static_cast<float>((i * 53) % 480) - 8.0f, 16.0f, 16.0f};
                SDL_RenderCopyExF(r, dot, nullptr, &dst, i * 0.01 * 180.0 / M_PI, nullptr,
                                  SDL_FLIP_NONE);
            }
            SDL_SetRenderTarget(r, nullptr);
            SDL_RenderCopy(r, target, nullptr, nullptr);
            SDL_RenderPresent(r);
        }
        state.SetItemsProcessed(state.iterations() * sprite_count);
    }
    if (dot != nullptr) SDL_DestroyTexture(dot);
    if (target != nullptr) SDL_DestroyTexture(target);
    if (r != nullptr) SDL_DestroyRenderer(r);
    if (win != nullptr) SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(raw_sdl_sprites)->Unit(benchmark::kMillisecond);

}  // namespace
