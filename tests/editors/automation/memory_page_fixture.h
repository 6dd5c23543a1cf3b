#pragma once
// The action-memory pages (two-sensor and block-section) opened from their
// mode page as the user reaches them, and the tabs that show one memory.
#include "mode_page_fixture.h"

#include <QMap>
#include <QTabWidget>

namespace memtest
{
using namespace modetest;

// LNCV numbers and values.
using Values = QMap<int, int>;

// The page of a generation opened from its mode page, as after a read of these LNCVs.
template <class Page>
Page *open_memory_page(int generation, int article, const Values &values, int kind, const QString &window)
{
    ModePage *mode = open_article(generation == 1 ? QStringLiteral("81500") : QStringLiteral("81510"));
    if (!mode)
        return nullptr;
    current_article_code = article;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        lncv_values[it.key()] = lncv_values_read[it.key()] = it.value();
    editor_kind = kind;
    if (!replace_editor_page(window))
        return nullptr;
    return qobject_cast<Page *>(active_editor_page());
}

inline int lncv(int n)
{
    return lncv_values[n];
}

inline QString text_of(const QString &name, int index)
{
    return ctl<QLineEdit>(name, index)->text();
}

// The offscreen platform's notes on size hints and its plugin drowned out.
inline void quiet_platform_notes()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &msg) {
        if (!msg.contains(QLatin1String("propagateSizeHints")) && !msg.contains(QLatin1String("This plugin")))
            fprintf(stderr, "%s\n", qPrintable(msg));
    });
}

namespace sensor
{
// The tabs that show memory m: sensor, kind, memory.
inline void show_memory(int m)
{
    const int kind = m / 10, s = (m % 10) / 5, t = m % 5;
    ctl<QTabWidget>("sstSensor")->setCurrentIndex(s);
    ctl<QTabWidget>("sstSoGeMa", s)->setCurrentIndex(kind);
    ctl<QTabWidget>("sstFunktion", 3 * s + kind)->setCurrentIndex(t);
    QCoreApplication::processEvents(); // laid out before the user's next click
}
} // namespace sensor

namespace block
{
// The tabs that show action memory m.
inline void show_memory(int m)
{
    static const char *const strips[3] = {"sstSonder", "sstGesch", "sstMagnet"};
    ctl<QTabWidget>("sstMain")->setCurrentIndex(m / 10);
    ctl<QTabWidget>(strips[m / 10])->setCurrentIndex(m % 10);
    QCoreApplication::processEvents(); // laid out before the user's next click
}

inline void show_wait(int w)
{
    ctl<QTabWidget>("sstMain")->setCurrentIndex(3);
    ctl<QTabWidget>("sstWarte")->setCurrentIndex(w);
    QCoreApplication::processEvents();
}
} // namespace block
} // namespace memtest
