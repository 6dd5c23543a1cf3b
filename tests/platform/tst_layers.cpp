// Folders of src/ are layers: a file includes its own folder and the folders
// below it, never one above. The order is the table below, bottom first.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace
{

// Bottom to top. An entry is one folder; one ending in "/*" takes the folders
// below it too (a folder belongs to the longest entry that takes it). "" holds
// the files directly in src/ (main.cpp).
const QStringList kLayers = {
    QStringLiteral("platform"),
    QStringLiteral("texts"),
    QStringLiteral("services"),
    QStringLiteral("link"),
    QStringLiteral("editors/framework"),
    QStringLiteral("editors/modules/*"), // one folder per family
    QStringLiteral("editors/automation/core"),
    QStringLiteral("editors/automation/actions"), // action-memory codecs, fills and stores
    QStringLiteral("editors/automation/tracks"),  // station-track codec and stores
    QStringLiteral("editors/automation/modes"),
    QStringLiteral("editors/automation/pages/*"),
    QStringLiteral("dialogs/*"),
    QStringLiteral("report/*"),
    QStringLiteral("mainwindow"),
    QStringLiteral("app"),
    QStringLiteral("restart"), // a program of its own
    QString(),
};

// -1 for a folder the table does not know.
int layer_of_folder(const QString &folder)
{
    int best = -1;
    qsizetype best_length = -1;
    for (int i = 0; i < kLayers.size(); ++i) {
        QString l = kLayers[i];
        const bool below = l.endsWith(QStringLiteral("/*"));
        if (below)
            l.chop(2);
        const bool inside = folder == l || (below && folder.startsWith(l + u'/'));
        if (inside && l.size() > best_length) {
            best = i;
            best_length = l.size();
        }
    }
    return best;
}

QString folder_of(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

// What is wrong with one include of a file (both relative to src/); empty when
// nothing is. An include without a folder is one of the file's own folder.
QString include_fault(const QString &file, const QString &include)
{
    const int own = layer_of_folder(folder_of(file));
    if (own < 0)
        return file + QStringLiteral(": its folder is in no layer");
    if (!include.contains(u'/'))
        return QString();
    const int target = layer_of_folder(folder_of(include));
    if (target < 0)
        return file + QStringLiteral(" includes ") + include + QStringLiteral(", a folder in no layer");
    if (target > own)
        return file + QStringLiteral(" includes ") + include + QStringLiteral(", a layer above");
    return QString();
}

} // namespace

class TestLayers : public QObject
{
    Q_OBJECT

private slots:
    void judges_includes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("include");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("own folder") << "link/link.cpp"
                                    << "link/receiver.h" << true;
        QTest::newRow("own folder, no path") << "link/link.cpp"
                                             << "receiver.h" << true;
        QTest::newRow("below") << "link/link.cpp"
                               << "platform/serial_port.h" << true;
        QTest::newRow("above") << "link/link.cpp"
                               << "mainwindow/main_window.h" << false;
        QTest::newRow("services reach up") << "services/log.cpp"
                                           << "editors/framework/editor_form.h" << false;
        QTest::newRow("family to framework") << "editors/modules/booster/b.cpp"
                                             << "editors/framework/f.h" << true;
        QTest::newRow("family to family") << "editors/modules/booster/b.cpp"
                                          << "editors/modules/feedback/f.h" << true;
        QTest::newRow("core to modes") << "editors/automation/core/c.cpp"
                                       << "editors/automation/modes/m.h" << false;
        QTest::newRow("pages to modes") << "editors/automation/pages/p.cpp"
                                        << "editors/automation/modes/m.h" << true;
        QTest::newRow("family list to a family") << "app/editor_families.cpp"
                                                 << "editors/modules/booster/b.h" << true;
        QTest::newRow("framework to family list") << "editors/framework/f.cpp"
                                                  << "app/editor_families.h" << false;
        QTest::newRow("main to app") << "main.cpp"
                                     << "app/startup.h" << true;
        QTest::newRow("unknown folder included") << "app/startup.cpp"
                                                 << "gadgets/gadget.h" << false;
        QTest::newRow("file in unknown folder") << "editors/misc/x.cpp"
                                                << "platform/error.h" << false;
    }
    void judges_includes()
    {
        QFETCH(QString, file);
        QFETCH(QString, include);
        QFETCH(bool, allowed);
        QCOMPARE(include_fault(file, include).isEmpty(), allowed);
    }

    void no_file_includes_a_layer_above()
    {
        const QString root = QStringLiteral(KV_SOURCE_DIR);
        const QRegularExpression include_line(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                              QRegularExpression::MultilineOption);
        QStringList faults;
        int files = 0;
        QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString file = path.mid(root.size() + 1);
            QFile f(path);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            ++files;
            const QString text = QString::fromUtf8(f.readAll());
            const QString own = include_fault(file, QString());
            if (!own.isEmpty())
                faults << own;
            for (auto m = include_line.globalMatch(text); m.hasNext();) {
                const QString fault = include_fault(file, m.next().captured(1));
                if (!fault.isEmpty())
                    faults << fault;
            }
        }
        QVERIFY2(files > 0, "no source files found");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
