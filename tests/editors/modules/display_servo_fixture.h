#pragma once
// Shared steps of the display and servo editor tests: loading a fixture file into the
// open editor and choosing list entries as a user does.
#include "module_editor_fixture.h"

#include "link/lncv_file.h"

#include <QComboBox>

namespace dstest
{

// German number format; the main window shown and active (focus events need it), with
// the programming toolbar's module-address box.
inline void show_main_window()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    MainWindow *mw = ensure_main_window();
    if (!mw->findChild<QWidget *>(QStringLiteral("frmMainBar"))) {
        auto *bar = new QWidget(mw);
        bar->setObjectName(QStringLiteral("frmMainBar"));
        (new QLineEdit(bar))->setObjectName(QStringLiteral("Text1"));
    }
    mw->show();
    mw->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mw));
}

// Each test starts with no window, every message answered OK and an article counted as
// open (as a pick in the article box leaves it).
inline void start_test()
{
    modtest::close_all();
    ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); }, {}});
    article_open = true;
}
inline void end_test()
{
    modtest::close_all();
    article_open = false;
}

// What the file-open command does: the file into lncv_values, then the editor's fill.
inline void load_file(const QString &path)
{
    ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); }, [path](const ui::Shown &) { return path; }});
    int mode = 0;
    read_lncv_file(mode);
    QVERIFY2(mode == 0, qPrintable(modtest::messages().join(u'|')));
    fill_current_editor();
}

inline QString fixture(const char *name)
{
    return QStringLiteral(KV_FIXTURES_DIR "/") + QLatin1String(name);
}

// Chooses a list entry with the keyboard, which raises the list's activated signal.
inline void choose_entry(const QString &name, int index, int entry)
{
    auto *c = modtest::ctl<QComboBox>(name, index);
    QVERIFY2(c, qPrintable(name));
    {
        const QSignalBlocker block(c);
        c->setCurrentIndex(entry == 0 ? 1 : entry - 1);
    }
    c->setFocus();
    QTest::keyClick(c, entry == 0 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(c->currentIndex(), entry);
}

inline QString text_of(const QString &name, int index = -1)
{
    auto *e = modtest::ctl<QLineEdit>(name, index);
    return e ? e->text() : QStringLiteral("<none>");
}

inline bool enabled(const QString &name, int index = -1)
{
    QWidget *w = modtest::ctl(name, index);
    return w && w->isEnabled();
}

} // namespace dstest
