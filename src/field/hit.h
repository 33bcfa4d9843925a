// Hit judgement: grazes and the per-frame contact pass (the contact tests are in geometry.h).
#pragma once

void graze_add();
void hit_update();
