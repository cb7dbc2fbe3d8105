// LevelHandler has no behaviour; this file keeps the one-pair-per-class layout.
#include "progress/levels/level_handler.h"
