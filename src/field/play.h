// The rules of the running game: start a game and a stage, spread score over frames, give
// extends, keep the limits and end stages (the record itself is in core/play.h).
#pragma once

#include "core/play.h"

void new_game();
void stage_start();
// Empties every object of the field a stage starts without: enemies and their bullets, the
// boss records, lasers, player shots, bomb orbs, effects, items, stars, score pops, shake and
// the camera frame.
void field_objects_clear();
void stage_update();
void score_update();
void play_limits();

// Clear bonus of stage 2 (difficulty 0..3) and of the Extra stage, from life, bomb and point.
uint32_t clear_bonus(int difficult, int life, int bomb, int point);
uint32_t extra_clear_bonus(int life, int bomb, int point);
// The last stage's clear bonus as it was given (from the 300th frame of the clear, in a normal
// game or its replay, without the extra-life option), for its caption; 0 otherwise.
uint32_t last_stage_bonus_given();
// Phase the stage rules run in (demo, live game or replay); dialogue phases map to these.
int play_phase();
void music_stop();  // game over and the end of play silence the music
// Shows the extend message (shared by the score extends and the life item).
void extend_message();
