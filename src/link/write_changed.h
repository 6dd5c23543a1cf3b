#pragma once
// Writes back every LNCV whose edited value differs from the value read.
#include "link/lncv_protocol.h"

// A changed value no LNCV can hold (below 0, above 65535 but no-value) stayed
// unsent in the window: reported here, the values are not written in full.
inline constexpr LncvCallResult kLncvUnsent = 4;

// The caller sets result to 0 first. On return: 0 when every changed LNCV was
// written, accepted or rejected (a rejection is reported here and set back),
// else the first failure (1 port, 2 no answer, 4 unsent); a failed or unsent
// LNCV keeps the edited value.
void write_changed_lncvs(LncvCallResult &result);

// The message of a value the module refused (result 3) for LNCV n.
void report_rejected_lncv(int n);
