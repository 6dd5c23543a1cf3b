#pragma once
// Writes back every LNCV whose edited value differs from the value read.
#include "link/lncv_protocol.h"

// The caller sets result to 0 first. On return: 0 when every LNCV written was
// accepted or rejected (a rejection is reported here and set back), else the
// first failure (1 port, 2 no answer); a failed LNCV keeps the edited value.
void write_changed_lncvs(LncvCallResult &result);

// The message of a value the module refused (result 3) for LNCV n.
void report_rejected_lncv(int n);
