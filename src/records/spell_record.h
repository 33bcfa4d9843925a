// The spell practice record ./spellprac.dat, beside score.dat: per heroine, difficulty and card
// (by the card's stable id), the attempts, the captures and the best bonus won, kept whole in
// memory.
#pragma once

#include <cstddef>

constexpr int SPELL_REC_CHARA_N = 3;
constexpr int SPELL_REC_DIFFICULT_N = 5;
constexpr int SPELL_REC_CARD_N = 40;  // room per table, indexed by the cards' stable ids
constexpr size_t SPELL_RECORD_FILE_SIZE =
    8 + 12 * SPELL_REC_CHARA_N * SPELL_REC_DIFFICULT_N * SPELL_REC_CARD_N;  // 7208
// The first layout kept 17 cards per table (3,068 bytes); it is still read.
constexpr int SPELL_REC_V1_CARD_N = 17;
constexpr size_t SPELL_RECORD_V1_FILE_SIZE =
    8 + 12 * SPELL_REC_CHARA_N * SPELL_REC_DIFFICULT_N * SPELL_REC_V1_CARD_N;
constexpr const char* spellprac_path = "./spellprac.dat";

struct spell_card_rec_t {
    int attempts;
    int captures;    // never more than attempts
    int best_bonus;  // the largest bonus a capture won, 0 before the first
};

struct spell_record_t {
    spell_card_rec_t card[SPELL_REC_CHARA_N][SPELL_REC_DIFFICULT_N][SPELL_REC_CARD_N];
};
extern spell_record_t spell_record;

// Reads ./spellprac.dat (start-up). A missing file means no attempts yet (the file is written at
// the first attempt); a damaged one is kept aside under a new name, repaired and written back.
void spell_record_load();
// Headless runs: start empty, never read nor write the file.
void spell_record_keep_in_memory(bool on);
// Writes the whole record (never during a fight: only when an attempt has ended). 0 or -1.
int spell_record_save();

// The file image and back, field by field, in the one place that fixes the layout.
void spell_record_encode(const spell_record_t& in, unsigned char* out);
// The image is written in the current layout (SPELL_RECORD_FILE_SIZE bytes); decoding also takes
// the first layout (SPELL_RECORD_V1_FILE_SIZE bytes). False when the image is not ours (wrong
// tag or version): out is then left empty.
bool spell_record_decode(const unsigned char* in, spell_record_t& out);
// Bytes of the layout an image's header names (0 when it is not ours).
size_t spell_record_image_size(const unsigned char* in);
// True when every count is possible: none below zero, captures within attempts, nothing kept
// for an id no card of that table has.
bool spell_record_check(const spell_record_t& r);
void spell_record_repair(spell_record_t& r);

// One attempt of the card with this id ended: captured with bonus (> 0), or failed (0). Counts
// stop at the largest int. Indices outside the tables or ids no card has are ignored.
void spell_record_add(int chara, int difficult, int id, int bonus);
// The record of one card; an all-zero record for indices outside the tables.
spell_card_rec_t spell_record_of(int chara, int difficult, int id);
