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

// A laser as it moves: how its start point, direction and length changed since the last frame
// (a laser that turns or grows keeps doing so for the look-ahead).
struct bot_laser_t {
    int slot;
    double vx, vy, turn, grow;
};

struct bot_view_t {
    double px, py;        // the player
    double hit_r;         // the player's hit radius
    double fast, slow;    // the player's speeds unfocused and focused
    int no_vertical;      // up and down do nothing (the start of the band bomb)
    int safe_frames;      // nothing can hurt her for this many more frames (invincible)
    int threat_n;
    bot_threat_t threat[BOT_THREAT_MAX];
    int laser_n;
    bot_laser_t laser[BOT_LASER_MAX];  // the lasers that may reach the player soon
    int has_target;                    // an enemy or the boss above the player
    double target_x, target_y;
    int has_item;
    int item_power;  // the item chosen is a power item she lacks (after a death)
    double item_x, item_y;
    int boss;  // a boss is on the field
    // The camera frame of the Extra boss's last card: it chases the player and hurts whoever is
    // inside its rectangle when it fires.
    int camera_steps;  // chasing steps left before it fires (-1: no frame running)
    int camera_fire;   // look-ahead frame on which its picture hurts
    double camera_x, camera_y;
};

constexpr double BOT_CAMERA_HALF_W = 124, BOT_CAMERA_HALF_H = 90, BOT_CAMERA_STEP = 2.2;
constexpr int BOT_CAMERA_FIRES_AT = 45;

// Forgets the lasers seen on the last frame (a new run).
void bot_look_reset();
// Fills v from the field records, keeping only what could reach the player within `frames`.
// It remembers each laser as it was, to tell how it moves on the next call.
void bot_look(bot_view_t& v, int frames);
