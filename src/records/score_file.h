// The score file ./score.dat: best scores per character and difficulty, spell-card history,
// play count, clear count, play time and the last name typed, kept whole in memory.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int SCORE_CHARA_N = 3;
constexpr int SCORE_DIFFICULT_N = 5;
constexpr int SCORE_SPELL_N = 40;  // room per table, indexed by the cards' stable ids
constexpr int SCORE_RANK_N = 10;
constexpr int SCORE_NAME_MAX = 8;        // characters of a name
constexpr int SCORE_LAST_NAME_SIZE = 9;  // last_name: 8 characters and a zero
constexpr int SCORE_RANK_NAME_SIZE = 12;
constexpr size_t SCORE_FILE_SIZE = 11424;
constexpr int RANK_STAGE_CLEAR = 99;
constexpr int RANK_YEAR_EMPTY = -1;
constexpr const char* score_path = "./score.dat";

struct rank_t {
    uint32_t score;
    int year;  // year modulo 100; -1 marks an empty entry
    int month, day, hour, minute;
    int stage;       // stage reached 0..3, or 99 cleared
    int extra_life;  // 1 when the game started with more than 3 lives
    char name[SCORE_RANK_NAME_SIZE];
};

struct score_data_t {
    int spell_capture[SCORE_CHARA_N][SCORE_DIFFICULT_N][SCORE_SPELL_N];
    int spell_challenge[SCORE_CHARA_N][SCORE_DIFFICULT_N][SCORE_SPELL_N];
    char last_name[SCORE_LAST_NAME_SIZE];
    uint32_t play_time;  // play frames of every game
    int play_count;
    int clear_count;
    rank_t rank[SCORE_CHARA_N][SCORE_DIFFICULT_N][SCORE_RANK_N];  // best first
};
extern score_data_t score_data;

// Reads ./score.dat once at start-up; a missing file is created with the defaults. A file that
// is not a whole, sound score file is kept aside under a new name, repaired and written back.
void score_load();
// Headless runs: the record starts from the defaults and is never read nor written, so two runs
// with the same options play the same game.
void score_keep_in_memory(bool on);
// Writes the whole record back at once; during an unpaused play frame the write waits for the
// next frame that is not one (score_flush_pending), so play never waits on the disk.
void score_save();
// Writes a save that was held back, unless this frame is an unpaused play frame.
void score_flush_pending();
// Writes a save that was held back, now (program end).
void score_flush();

// The record a new player starts with: every table 1,000,000 down to 100,000, all empty.
void score_defaults(score_data_t& out);
// The file image and back, field by field (little-endian), in the one place that fixes the
// layout. Decoding reads a whole image.
void score_encode(const score_data_t& in, unsigned char* out);
void score_decode(const unsigned char* in, score_data_t& out);
// True when every field is in its range (what the screens and the entry rely on).
bool score_check(const score_data_t& s);
// Brings every field into its range: counts below zero become 0, names end at their first
// unprintable byte or after 8 characters, scores above the cap become the cap, impossible dates
// and stages are cleared.
void score_repair(score_data_t& s);

// Adds one to a count of the record, stopping at the largest int.
void score_bump(int& n);

// Top score of a table (the high score shown in play); 0 for a character or difficulty outside
// the tables.
uint32_t score_hiscore(int chara, int difficult);
// The last name typed in any name entry (offered again next time): 9 bytes, terminated, typed
// into directly by the name entries.
char* score_last_name();
// Adds the running game's frames to the total play time, once a game (a later call for the
// same game adds nothing); score_play_time_add also saves.
void score_play_time_count(int frames);
void score_play_time_add(int frames);
// The program ends with a live game still running (the window closed, a signal): its frames
// count as play time as when it is left through the pause menu, saved with the final flush.
void score_game_cut_short();

// Spell practice (spell_practice_live) never changes the record: the counters below and the
// play time leave it alone then, and a new fight only reads the high score.
// New game: the high score of the table, one more game played, saved.
void score_new_game();
// Spell-card history of the current character and difficulty: a card begun, a card captured
// (each counted and saved), and the two counts of a card (0 captured, 1 begun).
void score_spell_challenge(int spell);
void score_spell_capture(int spell);
int score_spell_count(int which, int chara, int difficult, int spell);
// The two counts of the card the boss is playing, for the spell banner (0 captured, 1 begun).
int score_spell_history(int which);
