/*
 * Start values: programming off, nothing open or edited, address 0 for unknown.
 */
#include "services/programming_state.h"

bool programming_on = false;
int programming_address = 0;
bool values_modified = false;
bool article_open = false;
bool article_pick_pending = false;
bool values_just_loaded = false;
bool expert_view = false;
bool app_closing = false;
