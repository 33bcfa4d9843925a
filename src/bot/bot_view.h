// What the autopilot sees of the field each frame: threats near the player, lasers, a target
// to shoot at and the nearest item, gathered into fixed tables (nothing allocated in play).
#pragma once

constexpr int BOT_THREAT_MAX = 4096;
constexpr int BOT_LASER_MAX = 64;

// Something that hurts on contact, moving in a straight line as far as the player can tell.
struct bot_threat_t {
    double x, y, vx, vy;
    double r;  // contact distance: its radius plus the player's hit radius
};

struct bot_view_t {
    double px, py;        // the player
    double hit_r;         // the player's hit radius
    double fast, slow;    // the player's speeds unfocused and focused
    int no_vertical;      // up and down do nothing (the start of the band bomb)
    int threat_n;
    bot_threat_t threat[BOT_THREAT_MAX];
    int laser_n;
    int laser[BOT_LASER_MAX];  // indices of the lasers that may reach the player soon
    int has_target;            // an enemy or the boss above the player
    double target_x, target_y;
    int has_item;
    double item_x, item_y;
    int boss;  // a boss is on the field
};

// Fills v from the field records, keeping only what could reach the player within `frames`.
void bot_look(bot_view_t& v, int frames);
