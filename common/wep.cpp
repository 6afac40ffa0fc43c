// The library's exit routine. Nothing is set up at load time, so there is nothing to undo.
#include "common/vorncomm.h"

extern "C" int WEP(short) { return 1; }
