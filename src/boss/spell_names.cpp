// The names of the spell cards, by difficulty list and spell number.
#include <cstring>

#include "boss/boss_control.h"

namespace {

constexpr int main_n = 17, extra_n = 13;

// Names are kept to 30 characters so they fit the banner (8 pixels a character, right-aligned to
// its end).
// Spell numbers 0..16 of the main game: 0-3 Hozuki (first stage), 4 Senba, 5-9 Shizune
// (second stage), 10 Shizune (third stage's mid-boss), 11-16 Aurelle.
constexpr const char* easy_normal[main_n] = {
    "Lantern Sign \"Ebbing Lanterns\"", "Foxfire \"Five Shrine Lights\"",
    "Wisp Sign \"Wandering Eights\"",   "Festival \"Whirlpool of Wicks\"",
    "Paper Sign \"Night-Wind Cranes\"", "Bell Sign \"Sunken Shells Rise\"",
    "Tide Sign \"Net Under the Moon\"", "Echo Sign \"Tolling Sea Wall\"",
    "Drowned Sign \"Bell's Breath\"",   "Deep Bell \"Toll of Lost Ships\"",
    "Surf Sign \"Chiming Shoal\"",      "Lamp Sign \"Beacon in the Fog\"",
    "Light Sign \"Lamplit Vigil\"",     "Lens Sign \"Prism Sweep\"",
    "Harbour Sign \"Keeper's Watch\"",  "Lighthouse \"Ring of Lamps\"",
    "Last Light \"Dawn at Tidegate\"",
};

constexpr const char* hard[main_n] = {
    "Lantern Sign \"Ebb-Tide Drift\"",  "Foxfire \"Shrine Procession\"",
    "Wisp Sign \"Endless Eights\"",     "Festival \"Maelstrom of Wicks\"",
    "Paper Sign \"Thousand Cranes\"",   "Bell Sign \"Drowning Shells\"",
    "Tide Sign \"Full-Moon Dragnet\"",  "Echo Sign \"Every Wall Tolls\"",
    "Drowned Sign \"Last Breath\"",     "Deep Bell \"Sailors' Knell\"",
    "Surf Sign \"Chiming Reef\"",       "Lamp Sign \"Beacon Through Fog\"",
    "Light Sign \"Lamplighter Host\"",  "Lens Sign \"Fresnel Sweep\"",
    "Harbour Sign \"Sleepless Watch\"", "Lighthouse \"Wreck Lanterns\"",
    "Last Light \"Blood-Red Dawn\"",
};

// Lunatic keeps several of the Hard names and sharpens the rest.
constexpr const char* lunatic[main_n] = {
    "Lantern Sign \"Ebb-Tide Drift\"",  "Foxfire \"Kitsune Procession\"",
    "Wisp Sign \"Endless Eights\"",     "Festival \"Maelstrom of Wicks\"",
    "Paper Sign \"Gale of Cranes\"",    "Bell Sign \"Drowning Shells\"",
    "Tide Sign \"Full-Moon Dragnet\"",  "Echo Sign \"Harbour Answers\"",
    "Drowned Sign \"Last Breath\"",     "Deep Bell \"Fleet Requiem\"",
    "Surf Sign \"Chiming Reef\"",       "Lamp Sign \"Beacon Through Fog\"",
    "Light Sign \"Legion of Lamps\"",   "Lens Sign \"Fresnel Storm\"",
    "Harbour Sign \"Sleepless Watch\"", "Lighthouse \"No Ship Passes\"",
    "Last Light \"Blood-Red Dawn\"",
};

// Spell numbers 0..12 of the Extra stage: 0-2 Hozuki unbound, 3-12 Mizuchi.
constexpr const char* extra[extra_n] = {
    "Nine Tails \"Foxfire Wheel\"",     "Unbound \"Foxfire Crosswind\"",
    "Kitsune \"Lantern Crossroads\"",   "High Water \"Spring Tide Surge\"",
    "Squall Sign \"Black-Water Rain\"", "Oracle Sign \"Spiral of Stars\"",
    "Current \"Kelp in the Swell\"",    "Coral Sign \"Five-Petal Bloom\"",
    "Trench Sign \"Abyssal Fountain\"", "Dragon Sign \"Breaker Rider\"",
    "Flood Sign \"Sky-Fallen Sea\"",    "Undertow \"Drowned Moon Tides\"",
    "Last Tide \"Gate of Low Water\"",
};

}  // namespace

void spell_name(int difficult, int n, char* out) {
    const char* const* list = nullptr;
    int size = main_n;
    switch (difficult) {
        case 0:
        case 1:
            list = easy_normal;
            break;
        case 2:
            list = hard;
            break;
        case 3:
            list = lunatic;
            break;
        case 4:
            list = extra;
            size = extra_n;
            break;
        default:
            return;
    }
    if (n < 0 || n >= size) return;
    std::strncpy(out, list[n], 63);
    out[63] = '\0';
}
