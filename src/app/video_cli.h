// --video: a replay rendered to a video file with its sound, faster than it plays.
#pragma once
#include <cstdio>

#include "app/cli.h"

// Before anything runs: refuses an OUT that exists (without --force) or that the player has
// made read-only, with one line on err. True when the render may go ahead.
bool video_target_ok(const cli_t& o, FILE* err);
// Loads the replay and renders it (the assets are loaded, the title is up). The picture is the
// offscreen back buffer of every shown frame, the sound the kit's offline mix; the file is
// written beside OUT under a temporary name and renamed into place once whole. max_iterations
// caps the main-loop iterations (-1: none). Returns the exit status: 0 written, 1 not written
// (the reason in one line), 2 the replay cannot be used, 130 interrupted.
int video_render(const cli_t& o, long long max_iterations);
