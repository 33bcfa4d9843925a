// Storage of the camera frame's record.
#include "core/camera.h"

camera_t camera;
