#pragma once
// The module in programming mode: the one programming on started, or the user
// put there with its key; the one every read and write talks to and every end
// of programming stops. Whatever starts, re-addresses, stops or forgets it
// goes through here, and the toolbar's box "Adresse" names it meanwhile.
//
// Every start is answered by a stop owed to every module it may have reached:
// a start to 65535 reaches every module of the article, so its stop goes to
// 65535 whatever a read learnt since. A stop that did not go out stays owed
// until one does, across the module window's close.
#include "link/lncv_protocol.h"

namespace programming_mode
{

// The stop to every module of the article: the one whose key put it into
// programming mode, while its address is not known.
inline constexpr int kAnyModule = 65535;

// A start at 65535 that more than one module answered: none of them stays in
// programming mode (several_modules_text() names them).
inline constexpr LncvCallResult kSeveralModules = 4;

// Starts programming of the module at `address` (for 65535 the one module of
// the article on the bus; its address comes back). A stop still owed goes out
// first unless the start is to the very module it is owed to; where it cannot go
// out, nothing starts and its result comes back. On success the stop is owed.
// A start that went out and failed is stopped again at once, at the address it
// went to; one that cannot go out then stays owed. A start at 65535 that several
// modules answer, at the start or at a read right after it, is stopped at 65535
// and gives kSeveralModules.
void start(int article_code, int &address, LncvCallResult &result);
// The last start gave kSeveralModules.
bool last_start_found_several();
// How many starts went through here in the run: what tells a caller that a
// command it ran started at all.
int starts_made();
// The message for kSeveralModules: which address, and the modules that answered it.
QString several_modules_text();
// Programming is on for the module the last start reached, which answers at `address`.
void switched_on(int address);
// The user's key put a module of the article into programming mode; its address is not known.
void switched_on_by_key(int article_code);
// The module answers at `address` now: a read learnt it, or a write of LNCV 0 moved it.
void moved_to(int address);
// Where the stop owed goes, and for which article.
int stop_address();
int stop_article_code();
// The module the stop owed is for, as the user can find it: the article as the
// list shows it and the address (for 65535: every module of the article).
QString stop_module_text();
// A start reached a module that no stop has gone out to since.
bool stop_owed();
// Sends the stop owed, over the port as it is now: a link whose device went
// away is opened afresh. Once it went out, programming is over.
LncvCallResult stop();
// The module window goes while its stop could not go out: programming is off
// for the window; the stop stays owed to the next end of programming.
void window_gone();
// A run's start: nothing is known to be in programming mode.
void reset();

} // namespace programming_mode
