#pragma once
// What the action-memory pages show in their text boxes for the values held:
// one function per box, for the fills and for the box once it is left, so the
// two cannot tell different stories. "-" stands for no value or none in use.
#include "editors/automation/actions/action_codecs.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace actions
{
// Text1: the loco address of a train filter; "-" for any other filter.
QString filter_loco_text(int64_t filter);
// Text4: the seconds of a timed special function ("-" untimed or 0 s). Nothing
// for a value too large to read: the fill reports it and leaves the box.
std::optional<QString> duration_text(int64_t options, OptionsCoding coding);
// The duration as a timing is shown: the seconds while timed, else "-".
QString timing_text(bool timed, int seconds);
// Text2, txtGruppe, txtStr of a switching row: the address of an accessory or
// feedback entry (empty for address 0), the group and number of a route.
QString row_address_text(int64_t entry);
QString row_group_text(int64_t entry);
QString row_route_text(int64_t entry);
// txtWarteadr, txtWartezeit of a wait memory: a loco address 1..19999, seconds above 0.
QString wait_address_text(int64_t selector);
QString wait_seconds_text(int64_t seconds);
} // namespace actions
