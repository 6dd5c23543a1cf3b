#pragma once
// The places of the walk over every box for one family (boxes_walk_places.h).
#include <QLineEdit>

// The mode pages with two sensors, so that both address boxes are open; the
// first pages with one switching output on an address and the other on a route,
// the other way round on the second generation, so that each box of an output
// is walked on one of them; the feedback properties as the module holds them.
inline void place_first_pages(const QString &window, WalkPlace &at)
{
    static const QStringList first_pages{QStringLiteral("frmPe"),      QStringLiteral("frmAuf"),
                                         QStringLiteral("frmBlo"),     QStringLiteral("frmEinfahr"),
                                         QStringLiteral("frmAusfahr"), QStringLiteral("frm81510_1"),
                                         QStringLiteral("frm81510_3"), QStringLiteral("frm81510_4"),
                                         QStringLiteral("frm81510_6"), QStringLiteral("frm81510_8")};
    const bool second = window.startsWith(QLatin1String("frm81510"));
    if (window == QLatin1String("frmBetriebsart") || window == QLatin1String("frm81510_0")) {
        at.values[2] = 3; // automatic block section with two sensors
        // A distance of 8 mm at least, one that is stored with the measurement on.
        at.typed = [](const QLineEdit *box) {
            return box->objectName() == QLatin1String("Text2") ? QStringLiteral("30") : QString();
        };
        return;
    }
    if (!first_pages.contains(window))
        return;
    const int address = 1253; // feedback 125, occupied
    const int route = 20171;  // group 3, route 2
    at.values[7] = second ? route : address;
    at.values[8] = second ? address : route;
}
