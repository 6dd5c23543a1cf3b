#pragma once
// What the station-track page tests set up alike: German texts and numbers,
// a fresh program for each test, both generations as data rows, and the
// caption a control shows.
#include "mode_page_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <memory>

namespace trackpage
{
using cmdtest::Program;

// For initTestCase: German texts and number formats, the platform's size-hint notes silenced.
inline void german_offscreen()
{
    quiet_offscreen_size_hints();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

// The test class's init() starts it, cleanup() stops it.
struct PageProgram {
    std::unique_ptr<Program> p_;

    void start()
    {
        p_ = std::make_unique<Program>();
        Mflag = false;
    }
    void stop() { p_.reset(); }
};

// Both generations of a manager as rows of a data-driven test.
inline void generations()
{
    QTest::addColumn<int>("generation");
    QTest::newRow("first") << 1;
    QTest::newRow("second") << 2;
}

inline QString caption_of(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    return QStringLiteral("<not captioned>");
}

} // namespace trackpage
