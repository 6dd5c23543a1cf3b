#pragma once
// The light-signal kinds of the output editor as data: which records a kind writes,
// the ascending addressing of its fields, and the batch command of the programming
// aid. Widget-free like the rest of the model.
#include "editors/modules/lightsignal/signal_outputs.h"

#include <QString>
#include <array>
#include <optional>

namespace ls
{

// Writes the records of a light signal of kind k (0..7) edited on output n from
// the entry's address fields (kind 0: address, second output, colour in option5).
// Touches nothing outside records 1..20 and nothing but the signal's records.
void apply_signal_kind(OutputTable &table, int k, int n, const OutputEntry &e);

// The companion fields of a frame with `fields` address fields (2 or 3) after field
// `index` now holds `text`: a, a + 1, a + 2 from the edited field. An element left
// null keeps its text (the edited field itself, and all when text is no number).
std::array<QString, 3> ascending_addresses(int fields, int index, const QString &text);

// LNCV 1 of a batch command: code 1, 2 or 3 preceded by the start address when it
// lies in 1..2028, else the code alone. No value for a text that is not a whole
// number (empty, "x", "5.5").
std::optional<int> batch_value(int code, const QString &start_address);

} // namespace ls
