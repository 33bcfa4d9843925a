// The one-line JSON summary printed at the end of a headless run.
#pragma once
#include <cstdio>

// One JSON line: phase, frame, stage, score, ... and the digest of every play-field record.
void print_summary(FILE* to);
