// The snapshot key: the screen saved as a numbered BMP.
#pragma once

// Saves the back buffer as ./snapshot/ozraNNN.bmp (first free number) when P was just pressed.
void snapshot();
