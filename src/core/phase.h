// The names of the phase numbers: what the main loop does with a frame.
#pragma once

constexpr int PHASE_LOADING = 0;               // load every asset, then on to the title
constexpr int PHASE_TITLE = 10;                // title menu
constexpr int PHASE_DIFFICULTY = 11;           // difficulty select, from Start
constexpr int PHASE_CHARA_UNUSED = 12;         // a character select no screen leads to
constexpr int PHASE_EXTRA = 16;                // Extra difficulty
constexpr int PHASE_EXTRA_CHARA = 17;          // character select of an Extra game
constexpr int PHASE_PRACTICE_DIFFICULTY = 21;  // difficulty select, from Practice
constexpr int PHASE_CHARA = 22;                // character select after a difficulty
constexpr int PHASE_PRACTICE = 23;             // practice section select
constexpr int PHASE_SPELL_DIFFICULTY = 24;     // difficulty select, from Spell Practice
constexpr int PHASE_SPELL_LIST = 25;           // the spell cards of a heroine and difficulty
constexpr int PHASE_REPLAY_LIST = 26;          // the 25 replay slots
constexpr int PHASE_REPLAY_STAGE = 27;         // the stage of a replay to watch
constexpr int PHASE_PLAY_DATA = 31;            // play-data screen
constexpr int PHASE_MUSIC_ROOM = 32;           // the music room
constexpr int PHASE_OPTIONS = 36;              // options
constexpr int PHASE_KEYCONF = 37;              // key configuration
constexpr int PHASE_DEMO_START = 39;           // set up a demo replay
constexpr int PHASE_DEMO = 40;                 // demo playback on the title
constexpr int PHASE_NEW_GAME = 49;             // set up a new game and its first stage
constexpr int PHASE_GAME = 50;                 // live game
constexpr int PHASE_GAME_TALK = 55;            // live game during a dialogue
constexpr int PHASE_REPLAY_START = 59;         // set up a replay at its stage
constexpr int PHASE_REPLAY = 60;               // replay playback
constexpr int PHASE_REPLAY_TALK = 65;          // replay playback during a dialogue
constexpr int PHASE_ENDING = 90;               // the ending
constexpr int PHASE_POST_GAME = 95;            // ranking and replay saving after the ending

// A dialogue moves a game or a replay to its dialogue phase by adding this, and back.
constexpr int PHASE_TALK_STEP = PHASE_GAME_TALK - PHASE_GAME;
static_assert(PHASE_REPLAY_TALK - PHASE_REPLAY == PHASE_TALK_STEP);

// True in the play phases outside a dialogue (demo, live game, replay): the phases where the
// player shoots, bombs and can be hit, and enemy shot patterns run.
inline bool phase_in_play(int p) { return p == PHASE_DEMO || p == PHASE_GAME || p == PHASE_REPLAY; }
