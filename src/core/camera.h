// The camera frame's record: started by a boss attack, run and drawn by the play field.
#pragma once

struct camera_t {
    int active;   // set by the attack to start a photograph
    int cnt;      // frames of the current photograph
    int alpha;    // of the frame drawing
    int caught;   // 1 while the player's centre is inside the frame
    int photo;    // image of the last picture taken
    int shot;     // 1 on the frame whose screen is to be captured
    double x, y;  // frame centre, field coordinates
};

extern camera_t camera;
