// The two dialogue portraits: entering, stepping forward and back, leaving, and their drawing.
#include <algorithm>

#include "assets/assets.h"
#include "core/play.h"
#include "platform/kit.h"
#include "story/talk.h"

// Index 0 is the left portrait (characters 0..2) and index 1 the right (characters 10..16).
// bustup_update moves them and graph_bustup draws them.
bustup_t bustup[2];

namespace {

// Every entry and step table holds 14 positions. Frame counters are clamped to index 13, so a
// portrait holds its last position once the move is over.
constexpr int steps = 14;  // entries and moves take 13 frames
constexpr int exit_steps = 12;
constexpr int swap_steps = 20;

// The left entry eases in from off the field at -221 to 31. The gap between frames shrinks from 50
// to 1, so the slide slows as it lands.
constexpr double l_in_x[steps] = {-221, -171, -128, -96, -66, -42, -22, -6, 7, 16, 22, 27, 30, 31};
constexpr double in_y[steps] = {204, 194, 185, 176, 168, 162, 157,
                                153, 150, 148, 146, 145, 144, 144};
// Left stepping back runs 31 to -32. Index 0 (31, 144) equals the entry's last position. animate
// reads this table forwards to step back and in reverse to step forward.
constexpr double l_back_x[steps] = {31, 30, 29, 28, 25, 20, 14, 8, -1, -11, -21, -27, -30, -32};
constexpr double back_y[steps] = {144, 144, 144, 144, 145, 145, 146,
                                  147, 148, 149, 150, 151, 152, 152};
// The right entry mirrors the left one, from 412 down to 160. Its y values come from in_y.
constexpr double r_in_x[steps] = {412, 362, 319, 287, 257, 233, 213,
                                  197, 184, 175, 168, 164, 161, 160};
constexpr double r_back_x[steps] = {160, 161, 162, 164, 168, 173, 179,
                                    185, 192, 202, 212, 218, 222, 224};
// The exit tables are indexed by the frame clamped to 11. The near-y row belongs to whoever spoke
// last.
constexpr double exit0_lx[exit_steps] = {-2,   -30,  -56,  -80,  -102, -120,
                                         -136, -150, -163, -174, -183, -191};
constexpr double exit_near_y[exit_steps] = {152, 159, 166, 172, 177, 182, 186,
                                            190, 193, 196, 198, 200};  // EXIT0 left, EXIT1 right
// This table stops at 338 from index 5 on. From index 6 that portrait's state is 0, so the held
// values are never drawn.
constexpr double exit0_rx[exit_steps] = {249, 271, 290, 308, 324, 338,
                                         338, 338, 338, 338, 338, 338};
constexpr double exit_far_y[exit_steps] = {160, 166, 171, 176, 181, 185, 185,
                                           185, 185, 185, 185, 185};  // EXIT0 right, EXIT1 left
constexpr double exit1_lx[exit_steps] = {-57,  -79,  -98,  -116, -132, -146,
                                         -146, -146, -146, -146, -146, -146};
constexpr double exit1_rx[exit_steps] = {193, 221, 247, 271, 293, 311,
                                         327, 341, 354, 365, 374, 382};
// Only the left portrait uses this slide, while its state is 3.
constexpr double swap_x[swap_steps] = {-131, -101, -77, -67, -67, -67, -66, -66, -65, -64,
                                       -62,  -61,  -60, -59, -57, -53, -49, -44, -38, -32};
constexpr double swap_y[swap_steps] = {184, 176, 170, 168, 168, 168, 167, 167, 167, 166,
                                       166, 166, 165, 165, 164, 162, 160, 158, 155, 152};
constexpr int exit_remove = 6;  // the one who did not speak last is gone from this frame
// Brightness of a portrait coming forward: 105 + 11 * 13 = 248 at the last step. Going back from
// 255 it ends at 255 - 143 = 112.
constexpr int dim = 105, bright_step = 11;

// These offsets are added at draw time, so the tables hold positions before the per-side shift.
constexpr int left_x_offset = 104, right_x_offset = 152, y_offset = 128;
constexpr int right_row_offset = 7;  // right characters 10..16 are portrait rows 3..9

void place(bustup_t& b, double x, double y) {
    b.x = x;
    b.y = y;
}

// One side while it enters or steps; side 0 is the left.
void animate(int side, int f) {
    bustup_t& b = bustup[side];
    bustup_t& other = bustup[1 - side];
    // e follows the talk frame directly. g starts 3 frames later: f = 5 gives g = 2, and any f of
    // 16 or more gives g = 13.
    const int e = std::min(f, steps - 1);
    const int g = std::min(std::max(f - 3, 0), steps - 1);
    const double* in_x = side == 0 ? l_in_x : r_in_x;
    const double* back_x = side == 0 ? l_back_x : r_back_x;
    // State 1 is entering. This side is put in front of the other. At e = 13 it settles into state
    // 2 with no step pending.
    if (b.state == 1) {
        place(b, in_x[e], in_y[e]);
        b.front = 1;
        other.front = 0;
        b.bright = dim + bright_step * e;
        if (e == steps - 1) {
            b.state = 2;
            b.move = 0;
        }
    } else if (b.state == 2 && (b.move == 1 || b.move == 2)) {
        // move 1 steps forward and move 2 steps back. Forward reads the table from index 13 down
        // to 0, so it ends at the entry's final spot. Back goes the other way.
        const bool forward = b.move == 1;
        const int k = forward ? steps - 1 - g : g;
        place(b, back_x[k], back_y[k]);
        b.front = forward ? 1 : 0;
        other.front = forward ? 0 : 1;
        b.bright = forward ? dim + bright_step * g : 255 - bright_step * g;
        // Only the step ends here; the state stays 2.
        if (g == steps - 1) b.move = 0;
    } else if (side == 0 && b.state == 3) {
        // The swap runs on the plain frame counter with no 3-frame delay. It keeps the dim
        // brightness and ends in state 2.
        const int i = std::min(f, swap_steps - 1);
        place(b, swap_x[i], swap_y[i]);
        b.bright = dim;
        if (i == swap_steps - 1) {
            b.state = 2;
            b.move = 0;
        }
    }
}

// Both portraits slide out; the one who spoke last stays longer.
void leave(int last_type, int f) {
    // Both exits share one clamped index, so they finish together on frame 11.
    const int i = std::min(f, exit_steps - 1);
    // Type 0 means the left portrait spoke last. It keeps the near track, and the right one takes
    // the far track and is dropped from frame 6.
    if (last_type == 0) {
        place(bustup[0], exit0_lx[i], exit_near_y[i]);
        place(bustup[1], exit0_rx[i], exit_far_y[i]);
        if (i >= exit_remove) bustup[1].state = 0;
    } else {
        place(bustup[0], exit1_lx[i], exit_far_y[i]);
        place(bustup[1], exit1_rx[i], exit_near_y[i]);
        if (i >= exit_remove) bustup[0].state = 0;
    }
}

void draw_one(int side) {
    const bustup_t& b = bustup[side];
    // A state of 0 or below means the portrait is absent or already removed by leave.
    if (b.state <= 0) return;
    int row = b.character;
    if (side == 0) {
        // An out-of-range character or face prints a debug line and skips this portrait. The other
        // portrait is still drawn.
        if (b.character < 0 || b.character > 2) {
            printfDx("bustup[0].character違反\n");
            return;
        }
        if (b.face < 0 || b.face > 6) {
            printfDx("bustup[0].face違反\n");
            return;
        }
    } else {
        if (b.character < 10 || b.character > 16) {
            printfDx("bustup[1].character違反\n");
            return;
        }
        if (b.face < 0 || b.face > 6) {
            printfDx("bustup[1].face違反\n");
            return;
        }
        // Right characters 10..16 map to sheet rows 3..9. For example, character 12 uses row 5.
        row = b.character - right_row_offset;
    }
    // Left character 1 and right characters 10, 11 and 16 are drawn flipped (the last
    // DrawRotaGraphF flag).
    const bool mirrored =
        side == 0 ? b.character == 1 : b.character == 10 || b.character == 11 || b.character == 16;
    SetDrawBright(b.bright, b.bright, b.bright);
    const double x = b.x + (side == 0 ? left_x_offset : right_x_offset);
    DrawRotaGraphF(static_cast<float>(x), static_cast<float>(b.y + y_offset), 1.0, 0,
                   img.face[row][b.face], TRUE, mirrored ? TRUE : FALSE);
}

}  // namespace

void bustup_update() {
    const int f = play.talk_frame;
    const int n = play.talk_n;
    // Talk is over when talk_n leaves the story table or points at an empty text. Both portraits
    // then slide out instead of animating.
    const bool closing = n < 0 || n >= STORY_MAX || story[n].text[0] == '\0';
    if (closing) {
        // The last speaker comes from the line before n, read only when n is 1..STORY_MAX.
        // Otherwise it defaults to 0, and any type other than 1 counts as the left.
        const int last_type = n > 0 && n <= STORY_MAX ? story[n - 1].type : 0;
        leave(last_type == 1 ? 1 : 0, f);
        return;
    }
    // Both sides read the same talk_frame, so an entry on one side and a step on the other run in
    // time.
    animate(0, f);
    animate(1, f);
}

void graph_bustup() {
    SetDrawArea(FIELD_X, FIELD_Y, FIELD_X + FIELD_W, FIELD_Y + FIELD_H);
    // The portrait behind is drawn first so the front one covers it. When neither has front set to
    // 1, nothing is drawn.
    if (bustup[0].front == 1) {
        draw_one(1);
        draw_one(0);
    } else if (bustup[1].front == 1) {
        draw_one(0);
        draw_one(1);
    }
    SetDrawBright(255, 255, 255);
    // Resets the full-screen clip and neutral brightness that draw_one changed.
    SetDrawArea(0, 0, 640, 480);
}
