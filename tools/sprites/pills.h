#pragma once

#include "canvas.h"

// The pill, the power pill, and the green score numbers that share their row.
void DrawPillTiles(Canvas& sheet);
