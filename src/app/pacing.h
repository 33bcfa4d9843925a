#pragma once

// Average milliseconds per frame over the last complete 60-frame window (0 before the first).
double fps_average();
void pacing_reset();
