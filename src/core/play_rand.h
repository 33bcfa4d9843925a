// Counted random numbers: every draw made by play logic goes through play_rand (or rand_range),
// which bumps play.rand_count just before calling GetRand. Replays rebuild a stage start from
// that count, so a bare GetRand in play code breaks them.
#pragma once

int play_rand(int n);         // counted GetRand(n)
double rand_range(double r);  // counted draw, spread over [-r, r]
