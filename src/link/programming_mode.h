#pragma once
// The module in programming mode: the one programming on started, or the user
// put there with its key; the one every read and write talks to and every end
// of programming stops. Whatever starts, re-addresses, stops or forgets it
// goes through here, and the toolbar's box "Adresse" names it meanwhile.
#include "link/lncv_protocol.h"

namespace programming_mode
{

// The stop to every module of the article: the one whose key put it into
// programming mode, while its address is not known.
inline constexpr int kAnyModule = 65535;

// Programming is on for the module at `address`; 0 while its address is not known.
void started(int address);
// The module answers at `address` now: a read learnt it, or a write of LNCV 0 moved it.
void moved_to(int address);
// Where the stop goes; kAnyModule while the address is not known.
int stop_address();
// Sends the stop to the module in programming mode; once it went out, programming is over.
LncvCallResult stop(int article_code);
// Programming is over without a stop: the link could not carry one.
void forget();

} // namespace programming_mode
