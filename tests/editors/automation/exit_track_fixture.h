#pragma once
// The exit manager's station-track pages opened as the user reaches them: the
// article picked (its mode page opens), then the track page shown through the
// editor registry, as the first page's "&weiter" does.
#include "automation_harness.h"
#include "editors/automation/pages/exit_track_page.h"
#include "mainwindow/hint_text.h"
#include "mode_page_fixture.h"

#include <QPointer>
#include <QTabWidget>

namespace exittest
{
using namespace modetest;

inline const char *window(int generation)
{
    return generation == 1 ? "frmAusfahrmanag" : "frm81510_5";
}

inline QString article(int generation)
{
    return generation == 1 ? QStringLiteral("81500") : QStringLiteral("81510");
}

// values: LNCV and value pairs held as read from the module.
inline ExitTrackPage *open_tracks(int generation, std::initializer_list<std::pair<int, int>> values = {})
{
    if (!Program::pick(article(generation)))
        return nullptr;
    for (auto [n, v] : values)
        lncv_values[n] = lncv_values_read[n] = v;
    if (!replace_editor_page(QLatin1String(window(generation))))
        return nullptr;
    return qobject_cast<ExitTrackPage *>(active_editor_page());
}

inline bool hidden(const QString &name, int index = -1)
{
    QWidget *w = ctl(name, index);
    return !w || w->isHidden();
}

inline QString text(const QString &name, int index = -1)
{
    auto *e = ctl<QLineEdit>(name, index);
    return e ? e->text() : QStringLiteral("<none>");
}

inline void show_tab(int tab)
{
    ctl<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
}

// Keys one by one into the box that has the focus, reading an LNCV after each.
inline QList<int> keys_storing(const QString &keys, int lncv)
{
    QList<int> seen;
    for (QChar c : keys) {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        seen << lncv_values[lncv];
    }
    return seen;
}

// The hint window's text when it shows, answered with OK.
struct HintWatch {
    QString text;
    bool seen = false;
    QPointer<QTimer> timer;
    void arm()
    {
        timer = when_modal_shows([this](QWidget *w) {
            if (auto *d = qobject_cast<frmMeldung *>(w)) {
                seen = true;
                text = hint_text;
                d->cmdOK()->click();
            } else if (auto *d = qobject_cast<QDialog *>(w)) {
                d->reject();
            }
        });
    }
    ~HintWatch() { delete timer.data(); }
};

} // namespace exittest
