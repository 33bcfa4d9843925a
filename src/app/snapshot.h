#pragma once

// Saves the back buffer as ./snapshot/ozraNNN.bmp (first free number) when P was just pressed.
void snapshot();
