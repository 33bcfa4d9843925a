// The camera frame: it chases the player, takes a photograph that hurts whoever is inside it and
// shows the picture flying off the screen. A boss attack starts it by setting camera.active.
#pragma once

#include "core/camera.h"

void camera_reset();    // stage start: no photograph running, the last picture released
void camera_update();   // each unpaused play frame, from the stage update
void camera_capture();  // after the whole frame is drawn, before the page flip
void graph_camera();    // the frame, in the object layer

// The screen rectangle a picture taken now would copy: the frame's 248x180 rectangle clipped to
// the field. False when what is left is one pixel or less wide or high (no picture is taken).
bool camera_capture_rect(int& x1, int& y1, int& x2, int& y2);
