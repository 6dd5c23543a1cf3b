#include "link/write_changed.h"

void write_changed_lncvs(LncvCallResult &) {}
