/*
 * Sets up a private world for one test and tidies up after it, with helpers for files and run
 * state. The constructor first turns settings, TEMP and the program folder to the temporary
 * folder, then either prepares paths, log and language or clears them. The destructor closes the
 * log and puts TEMP back.
 */
#include "test_env.h"

#include "app/editor_families.h"
#include "editors/framework/unload_forms.h"
#include "link/programming_mode.h"
#include "mainwindow/main_window.h"
#include "platform/single_instance.h"
#include "services/app_paths.h"
#include "services/language.h"
#include "services/log.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

TestEnv::TestEnv(Setup setup)
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, tmp_.path() + QStringLiteral("/settings"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, tmp_.path() + QStringLiteral("/settings"));
    QDir().mkpath(app());
    QDir().mkpath(temp());
    old_temp_ = qgetenv("TEMP");
    qputenv("TEMP", QFile::encodeName(temp()));
    set_app_dir_override(app());
    // As at start-up: the catalogue and the editors create the main window on first use.
    create_main_window_on_demand();
    set_language_loader(load_language_id);
    register_editor_families();
    close_log();
    if (setup == Prepared) {
        set_up_paths();
        open_log_for_run();
        language_id = 1;
    } else {
        language_id = 0;
        app_dir.clear();
        ini_path.clear();
        log_path.clear();
    }
}

TestEnv::~TestEnv()
{
    // The log is closed first, as tmp_ deletes its folder only after this body has run.
    close_log();
    single_instance::release();
    // A null value means TEMP was not set before the test, so it is removed rather than left as an
    // empty variable.
    if (old_temp_.isNull())
        qunsetenv("TEMP");
    else
        qputenv("TEMP", old_temp_);
}

QString TestEnv::log_text() const
{
    QFile f(log_path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readAll());
}

void put_file(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed check returns from this helper only; the caller runs on unless it asks
    // QTest::currentTestFailed().
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray file_bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void reset_run_state()
{
    programming_mode::reset();
    values_modified = false;
    article_open = false;
    expert = false;
    expert_view = false;
    lastview = false;
    current_article_code = 0;
    reset_lncv_values();
}
