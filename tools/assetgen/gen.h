// Entry points of the asset generator, one per family of files.
#pragma once
#include <string>

// Each writes its files under data_dir (the game's "data" folder), deterministically.
void gen_sprites(const std::string& data_dir);    // player/, enemy/, bullet/, effect/ and play-object images in other/
void gen_screens(const std::string& data_dir);    // HUD, menus, captions, fonts, ending, backgrounds (other/, back/)
void gen_portraits(const std::string& data_dir);  // face/ portraits and name plates, character-select portraits
void gen_audio(const std::string& data_dir);      // se/*.wav and music/*.mp3
// One PNG with every sheet of data_dir/img, its cell grid and its name.
int contact_sheet(const std::string& data_dir, const std::string& out_png);
