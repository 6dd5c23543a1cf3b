#pragma once
// Runs a report into a recorder and returns its lines.
#include "report/report_engine.h"
#include "report/report_surface.h"
#include "services/working_state.h"

#include <QStringList>
#include <initializer_list>
#include <utility>

// LNCV n := v for each pair; every other LNCV has no value.
inline void set_values(std::initializer_list<std::pair<int, int>> values)
{
    lncv_values.fill(kNoValue);
    for (auto [n, v] : values)
        lncv_values[n] = v;
}

// The report lines of every page in order, without the two header lines.
inline QStringList report_lines(const QString &article, RecordingSurface *keep = nullptr)
{
    RecordingSurface rec(true);
    print_report(rec, 0, article);
    QStringList out;
    for (const auto &l : rec.lines)
        if (l.line > 2)
            out << l.text;
    if (keep)
        *keep = rec;
    return out;
}
