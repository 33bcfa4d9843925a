// What the SDL desktop's own files share (only kit_sdl_*.cpp include this).
#pragma once

#include <SDL.h>

#include "platform/kit_internal.h"

namespace kit {

// The GPU canvas: SDL's accelerated renderer drawing into the target texture (the back buffer).
canvas_t* gpu_canvas_open(SDL_Renderer* r, SDL_Texture* target);
void gpu_canvas_close();
void gpu_canvas_after_present();  // the target is bound again: re-apply the draw area

// Keyboard and pad of the window (kit_sdl_input.cpp).
void sdl_input_open();
void sdl_input_close();
void sdl_input_event(const SDL_Event& e);
void sdl_input_keys(char* keys256);
int sdl_input_pad();

// The display and sound library (kit_sdl_system.cpp).
bool open_display();                   // a real display, or one line saying why not
void watch_display();                  // a lost display ends the game with a plain message
void sound_library_quiet(bool quiet);  // keeps the sound library's own failure lines off stderr

// The printfDx text drawn onto the window during the flip (kit_sdl_codecs.cpp).
void debug_overlay_draw(SDL_Renderer* r, int w, int h, const char* text);
void debug_overlay_end();

}  // namespace kit
