// The names of the spell cards, by difficulty list and spell number.
#include <cstring>

#include "boss/boss_control.h"

namespace {

constexpr int main_n = 17, extra_n = 13;

// Spell numbers 0..16 of the main game: 0-3 Hozuki (first stage), 4 Senba, 5-9 Shizune
// (second stage), 10 Shizune (third stage's mid-boss), 11-16 Aurelle.
constexpr const char* easy_normal[main_n] = {
    "Lantern Sign \"Paper Lanterns on the Ebb\"",
    "Foxfire \"Five Lights Round the Shrine\"",
    "Will-o'-Wisp \"Figure Eight Over the Harbour\"",
    "Festival Sign \"Whirlpool of Floating Wicks\"",
    "Paper Sign \"Crane Feathers on the Night Wind\"",
    "Bell Sign \"Shells That Sink and Rise Again\"",
    "Tide Sign \"A Net Cast Under the Moon\"",
    "Echo Sign \"Toll Off the Harbour Wall\"",
    "Drowned Sign \"Breath of the Sunken Bell\"",
    "Deep Bell \"A Toll for Every Lost Ship\"",
    "Bell Sign \"Chime Lines Across the Shoal\"",
    "Lamp Sign \"Beacon Turning in the Fog\"",
    "Light Sign \"Wake of the Lamplighters\"",
    "Lens Sign \"Prism Sweep\"",
    "Harbour Sign \"The Keeper's Long Watch\"",
    "Lighthouse \"Twelve Lamps Round the Rock\"",
    "Last Light \"Dawn Over the Tidegate\"",
};

constexpr const char* hard[main_n] = {
    "Lantern Sign \"Paper Lanterns in the Undertow\"",
    "Foxfire \"Lantern Procession Round the Shrine\"",
    "Will-o'-Wisp \"Endless Eights Over the Harbour\"",
    "Festival Sign \"Maelstrom of a Thousand Wicks\"",
    "Paper Sign \"Thousand Cranes on the Night Wind\"",
    "Bell Sign \"Shells That Drown and Rise Again\"",
    "Tide Sign \"A Dragnet Under the Full Moon\"",
    "Echo Sign \"Toll Off Every Harbour Wall\"",
    "Drowned Sign \"Last Breath of the Sunken Bell\"",
    "Deep Bell \"A Toll for Every Drowned Sailor\"",
    "Bell Sign \"Chime Lines Across the Reef\"",
    "Lamp Sign \"Beacon Burning Through the Fog\"",
    "Light Sign \"Wake of the Hundred Lamplighters\"",
    "Lens Sign \"Fresnel Prism Sweep\"",
    "Harbour Sign \"The Keeper's Sleepless Watch\"",
    "Lighthouse \"Twelve Lamps Round the Wreck\"",
    "Last Light \"Red Dawn Over the Tidegate\"",
};

// Lunatic keeps several of the Hard names and sharpens the rest.
constexpr const char* lunatic[main_n] = {
    "Lantern Sign \"Paper Lanterns in the Undertow\"",
    "Foxfire \"Kitsune's Lantern Procession\"",
    "Will-o'-Wisp \"Endless Eights Over the Harbour\"",
    "Festival Sign \"Maelstrom of a Thousand Wicks\"",
    "Paper Sign \"Thousand Cranes Against the Gale\"",
    "Bell Sign \"Shells That Drown and Rise Again\"",
    "Tide Sign \"A Dragnet Under the Full Moon\"",
    "Echo Sign \"The Harbour Answers Every Toll\"",
    "Drowned Sign \"Last Breath of the Sunken Bell\"",
    "Deep Bell \"Requiem for the Sunken Fleet\"",
    "Bell Sign \"Chime Lines Across the Reef\"",
    "Lamp Sign \"Beacon Burning Through the Fog\"",
    "Light Sign \"Wake of the Hundred Lamplighters\"",
    "Lens Sign \"Fresnel Prism Storm\"",
    "Harbour Sign \"The Keeper's Sleepless Watch\"",
    "Lighthouse \"No Ship Passes the Rock Tonight\"",
    "Last Light \"Red Dawn Over the Tidegate\"",
};

// Spell numbers 0..12 of the Extra stage: 0-2 Hozuki unbound, 3-12 Mizuchi.
constexpr const char* extra[extra_n] = {
    "Nine-Tail Sign \"Spokes of the Foxfire Wheel\"",
    "Unbound Sign \"Foxfire Crosswind\"",
    "Kitsune Sign \"Crossroads Where the Lanterns Wait\"",
    "Tide Sign \"Spring Tide Surge\"",
    "Squall Sign \"Rain Over Black Water\"",
    "Oracle Sign \"Spiral of the Whirlpool Stars\"",
    "Current Sign \"Kelp Forest in the Swell\"",
    "Coral Sign \"Five-Petalled Coral Bloom\"",
    "Trench Sign \"Fountain From the Abyss\"",
    "Dragon Sign \"Mizuchi Rides the Breakers\"",
    "Flood Sign \"The Sea Falls From the Sky\"",
    "Oracle \"Tide Tables of the Drowned Moon\"",
    "Last Tide \"The Gate Opens at Low Water\"",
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
