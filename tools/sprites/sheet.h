#pragma once

#include "canvas.h"

// All 80 tiles, 200 by 160 pixels of palette indices.
Canvas DrawSheet();
