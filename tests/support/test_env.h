#pragma once
// Gives a test a fresh temporary program folder, private settings and its own
// temporary folder (TEMP). The default set-up runs the program's own
// set_up_paths() (bilder/, log/, ver.dat), opens the run's log and decides
// German, so write_log and get_text work at once. Empty leaves the program
// folder empty and undecided (first-run tests).
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TestEnv
{
public:
    enum Setup { Prepared, Empty };
    explicit TestEnv(Setup setup = Prepared);
    ~TestEnv();
    TestEnv(const TestEnv &) = delete;
    TestEnv &operator=(const TestEnv &) = delete;

    QString dir() const { return tmp_.path(); }                    // root of everything the test owns
    QString app() const { return dir() + QStringLiteral("/app"); } // the program folder
    QString temp() const { return dir() + QStringLiteral("/temp"); }
    // Everything the run's log holds so far.
    QString log_text() const;

private:
    QTemporaryDir tmp_;
    QByteArray old_temp_;
};

// Writes bytes to path; the test fails when the file cannot be written.
void put_file(const QString &path, const QByteArray &bytes);
// The file's bytes; empty when it cannot be read.
QByteArray file_bytes(const QString &path);

// A run with no article, no programming, no edits and default view options;
// all LNCV tables hold no value.
void reset_run_state();
