// Dialogue: the script record, the two portraits, and the steps that load, run and draw a scene.
#pragma once

#include <cstddef>

constexpr int STORY_MAX = 180;         // lines a script holds; the rest of a file is ignored
// A script is a few KB; reading stops here (a file that never ends is not waited out).
constexpr int STORY_FILE_MAX = 256 * 1024;
constexpr int STORY_TEXT = 128;        // a text field holds 127 bytes and its terminator
constexpr int TALK_PAGE_FULL = 16;     // talk_cnt of a page shown completely
constexpr int TALK_AUTO_FRAMES = 600;  // a page left alone turns after this many frames
constexpr int TALK_SWAP_FRAMES = 19;   // a 'Z' control line
constexpr int TALK_CLOSE_FRAMES = 12;  // the box folding away at the end

struct story_t {
    int type;               // speaking side: 0 the player's (left portrait), 1 the other (right)
    int character;          // portrait: 0..2 on the left, 10..16 on the right
    int face;               // 0..6; -1 on the right keeps that portrait from entering
    int event;              // 0 none, 1 boss in, 2 music anew, 3 name plate, 4 = 1+3, 5 = 2+3
    char text[STORY_TEXT];  // empty: the end of the script
};
static_assert(sizeof(story_t) == 144);

struct bustup_t {
    int state;  // 0 absent, 1 entering, 2 shown, 3 (left) changing back to the player
    int move;   // while shown: 0 still, 1 to the front, 2 to the back
    int character;
    int face;
    int front;   // 1: drawn over the other portrait
    int bright;  // 105..255
    double x, y;
};

extern story_t story[STORY_MAX];
extern bustup_t bustup[2];

// Reads a script file into story (cleared first); a file that cannot be opened leaves it empty
// and says "read error No.2".
void talk_load(const char* file);
// The same reading from bytes in memory, into out[STORY_MAX] (cleared first).
void talk_parse(const char* bytes, size_t n, story_t* out);

// First of the play updates: starts the stage's dialogue whose frame has come.
void talk_trigger();
// Starts dialogue n of the current stage and character.
void talk_start(int n);
// Last of the play updates in the dialogue phases.
void talk_update();
// Portrait animation of the current frame.
void bustup_update();
void graph_bustup();
void graph_talk();
// The current line has text (the name plate stays while it does).
int talk_line_shown();
// Stage start: the script and both portraits are cleared.
void talk_stage_clear();
