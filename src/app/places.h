// Where the game reads its data and keeps a player's files: a build tree or an install.
#pragma once
#include <string>

struct places_t {
    bool installed = false;  // false: data and player files in the working directory
    std::string data_root;   // installed: "<prefix>/share/tidegate", read only
    std::string user_dir;    // installed: the player's own folder, the working directory from then on
};

// The install's data folder for the executable at exe_path ("<prefix>/bin/tidegate"):
// "<prefix>/share/tidegate" when it holds data/ or data.arc and the executable's own folder
// holds neither. "" otherwise: a build tree, a staged folder, or no install around it.
std::string install_data_root(const std::string& exe_path);
// "<xdg>/tidegate" when xdg is an absolute path, else "<home>/.local/share/tidegate"; "" when
// home is not an absolute path either.
std::string user_data_dir(const char* xdg, const char* home);
// Creates folder and whichever of its parents are missing (new ones private to the player).
bool make_folders(const std::string& folder);
// Decides where this program runs from. An installed one gets its player folder (made on first
// start), moves into it and reads its data from the install. Returns false after a message on
// standard error when the player folder cannot be made or entered.
bool places_enter(places_t& out);
