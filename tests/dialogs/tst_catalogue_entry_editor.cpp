// The catalogue entry editor driven by its widgets: checks on leaving the
// boxes, OK by mode, Artikel.dat and the picture copy.
#include "dialogs/catalogue_entry_editor.h"
#include "mainwindow/command_fixture.h"
#include "services/app_paths.h"
#include "texts/texts.h"

#include <QLabel>
#include <QPushButton>

using namespace cmdtest;

// Works through frmModul's own widgets, so the checks fire from real focus changes and clicks. Qt
// Test calls init(), one data row and cleanup() in turn; modes() writes and loads Artikel.dat,
// opens the editor, plays the row's steps and compares message, boxes, file and visibility.
class TestCatalogueEntryEditor : public QObject
{
    Q_OBJECT
    std::unique_ptr<Program> p_;
    // Paths the file dialog will return, used up from the front; a path still here after a test
    // means that the dialog did not open.
    QStringList picture_paths_;

    static QLineEdit *box(frmModul &editor, int i)
    {
        // Box 0 shows the catalogue index, box 1 takes the article number and box 2 the highest
        // LNCV. A name that is not found gives null.
        return editor.findChild<QLineEdit *>(QStringLiteral("txtAdress_%1").arg(i));
    }

    // "1:text" / "2:text" types into a box (its old text replaced), "leave"
    // moves the focus from box 2 to box 1 or back, "ok", "picture".
    void act(frmModul &editor, const QString &step)
    {
        if (step == QLatin1String("ok")) {
            auto *ok = editor.findChild<QPushButton *>(QStringLiteral("cmdOk"));
            QTest::mouseClick(ok, Qt::LeftButton);
        } else if (step == QLatin1String("leave")) {
            // Moving the focus is what triggers the check of the box being left. From box 1 it
            // goes to box 2, from anywhere else to box 1.
            QLineEdit *other = QApplication::focusWidget() == box(editor, 1) ? box(editor, 2) : box(editor, 1);
            other->setFocus();
        } else if (step == QLatin1String("picture")) {
            QTest::mouseClick(editor.findChild<QLabel *>(QStringLiteral("Picture1")), Qt::LeftButton);
        } else {
            QLineEdit *b = box(editor, step.left(1).toInt());
            // This is also a focus change: typing into box 1 after box 2 leaves box 2 and so runs
            // its check, which makes the order of the steps matter.
            b->setFocus();
            b->selectAll();
            // Skips the box number and the colon, so "2:300" types 300 over the selected old text.
            QTest::keyClicks(b, step.mid(2));
        }
    }

private slots:
    void init()
    {
        p_ = std::make_unique<Program>();
        picture_paths_.clear();
        // Messages are answered with Ok, and a file dialog gets the next queued path, or an empty
        // one, as after a cancel, when the queue is empty.
        ui::set_responder(
            {[](const ui::Shown &) { return int(ui::Ok); },
             [this](const ui::Shown &) { return picture_paths_.isEmpty() ? QString() : picture_paths_.takeFirst(); }});
    }
    void cleanup() { p_.reset(); }

    void modes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("message");   // the first message shown, "" none
        QTest::addColumn<QStringList>("boxes"); // boxes 0..2 afterwards
        QTest::addColumn<QByteArray>("file_after");
        QTest::addColumn<bool>("closed");

        // Each line is article number, index and highest LNCV. User articles start at index 25,
        // after the built-in entries 0 to 24.
        const QByteArray three("12345,25,40\r\n23456,26,50\r\n34567,27,60\r\n");
        // The part the range messages have in common; a row adds the refused input, text 7166 and
        // the upper limit the message names.
        const QString range = get_text(7162) + QStringLiteral("\r\n\r\n") + get_text(7163) +
                              QStringLiteral("\r\n\r\n") + get_text(7164) + QStringLiteral("\r\n") + get_text(7165);
        const QString duplicate = get_text(7160) + QStringLiteral("\r\n\r\n") + get_text(7161);
        const QString invalid = get_text(7158) + QStringLiteral("\r\n\r\n") + get_text(7159);

        // With no user article yet, the new one takes index 25, and OK writes the line and closes
        // the editor.
        QTest::newRow("New with 300 appends the line of index 25")
            << "New" << QByteArray() << "" << QStringList{"1:12345", "2:300", "ok"} << ""
            << QStringList{"25", "12345", "300"} << QByteArray("12345,25,300\r\n") << true;
        // The message names one less than the refused input, so 2048 gives 2047. Box 2 is emptied,
        // box 1 keeps its number and the file stays as it was.
        QTest::newRow("2048 is refused with its own range")
            << "New" << QByteArray() << "" << QStringList{"1:12345", "2:2048", "leave"}
            << range + QStringLiteral("2048") + get_text(7166) + QStringLiteral("2047!  ")
            << QStringList{"25", "12345", ""} << QByteArray() << false;
        QTest::newRow("2047 is accepted")
            << "New" << QByteArray() << "" << QStringList{"1:12345", "2:2047", "ok"} << ""
            << QStringList{"25", "12345", "2047"} << QByteArray("12345,25,2047\r\n") << true;
        // The same rule of input minus one gives the limit -1 here; the next row's 30a is read as
        // 30 and gives 29.
        QTest::newRow("0 is refused, the range ending in -1")
            << "New" << QByteArray() << "" << QStringList{"1:12345", "2:0", "leave"}
            << range + QStringLiteral("0") + get_text(7166) + QStringLiteral("-1!  ") << QStringList{"25", "12345", ""}
            << QByteArray() << false;
        QTest::newRow("letters in the highest LNCV are refused")
            << "New" << QByteArray() << "" << QStringList{"1:12345", "2:30a", "leave"}
            << range + QStringLiteral("30a") + get_text(7166) + QStringLiteral("29!  ")
            << QStringList{"25", "12345", ""} << QByteArray() << false;
        // Box 2 is filled first because box 1 is not checked while box 2 is empty, as a later row
        // shows. A duplicate empties both boxes.
        QTest::newRow("a built-in article number empties both boxes")
            << "New" << QByteArray() << "" << QStringList{"2:300", "1:81500", "leave"} << duplicate
            << QStringList{"25", "", ""} << QByteArray() << false;
        // One user article is in the file, so the new entry is offered index 26 and not 25.
        QTest::newRow("an article number of a user article")
            << "New" << QByteArray("12345,25,40\r\n") << "" << QStringList{"2:300", "1:12345", "leave"} << duplicate
            << QStringList{"26", "", ""} << QByteArray("12345,25,40\r\n") << false;
        QTest::newRow("numbers compare as numbers: 8372 is the built-in \"8372 \"")
            << "New" << QByteArray() << "" << QStringList{"2:300", "1:8372", "leave"} << duplicate
            << QStringList{"25", "", ""} << QByteArray() << false;
        // An impossible number empties box 1 alone; the 300 in box 2 stays, unlike after a
        // duplicate.
        QTest::newRow("three digits are no article number")
            << "New" << QByteArray() << "" << QStringList{"2:300", "1:123", "leave"} << invalid
            << QStringList{"25", "", "300"} << QByteArray() << false;
        QTest::newRow("above 99990 is no article number")
            << "New" << QByteArray() << "" << QStringList{"2:300", "1:99991", "leave"} << invalid
            << QStringList{"25", "", "300"} << QByteArray() << false;
        QTest::newRow("box 1 left while box 2 is empty checks nothing")
            << "New" << QByteArray() << "" << QStringList{"1:81500", "leave"} << "" << QStringList{"25", "81500", ""}
            << QByteArray() << false;
        QTest::newRow("OK before any accepted input is refused")
            << "New" << QByteArray() << "" << QStringList{"ok"} << get_text(7167) << QStringList{"25", "", ""}
            << QByteArray() << false;
        QTest::newRow("View and OK is refused and stays open")
            << "View" << QByteArray("12345,25,40\r\n") << "12345" << QStringList{"ok"} << get_text(7167)
            << QStringList{"25", "12345", "40"} << QByteArray("12345,25,40\r\n") << false;
        // An article does not count as a duplicate of itself, so only its highest LNCV changes and
        // its place in the file stays.
        QTest::newRow("Change keeping its own number")
            << "Change" << three << "23456" << QStringList{"2:70", "ok"} << "" << QStringList{"26", "23456", "70"}
            << QByteArray("12345,25,40\r\n23456,26,70\r\n34567,27,60\r\n") << true;
        QTest::newRow("Change to the number of another user article")
            << "Change" << three << "23456" << QStringList{"1:34567", "leave"} << duplicate << QStringList{"26", "", ""}
            << three << false;
        // The articles behind the deleted one move up: index 26 becomes 25 and 27 becomes 26, so
        // the indexes in the file stay without gaps.
        QTest::newRow("Delete of the first of three")
            << "Delete" << three << "12345" << QStringList{"ok"} << "" << QStringList{"25", "12345", "40"}
            << QByteArray("23456,25,50\r\n34567,26,60\r\n") << true;
    }
    void modes()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, file);
        QFETCH(QString, selected);
        QFETCH(QStringList, steps);
        QFETCH(QString, message);
        QFETCH(QStringList, boxes);
        QFETCH(QByteArray, file_after);
        QFETCH(bool, closed);
        put_file(article_file_path(), file);
        load_article_file(article_file_path());
        // Taken after loading, so it includes the user articles; Delete must lower exactly this
        // number by one.
        const int count = catalogue_count;
        // Drops whatever the loading showed, because the first message left in the list is
        // compared with the row.
        ui::clear_shown();

        frmModul editor(mode, selected);
        editor.show();
        QApplication::setActiveWindow(&editor);
        // Focus changes reach the boxes only in an active window; without this wait the checks on
        // leaving might not run.
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        for (const QString &step : steps)
            act(editor, step);
        const QList<ui::Shown> shown = Program::messages();
        QCOMPARE(shown.isEmpty() ? QString() : shown.first().text, message);
        QStringList texts;
        for (int i = 0; i < 3; ++i)
            texts << box(editor, i)->text();
        QCOMPARE(texts, boxes);
        QCOMPARE(file_bytes(article_file_path()), file_after);
        QCOMPARE(editor.isVisible(), !closed);
        if (mode == QLatin1String("Delete"))
            QCOMPARE(catalogue_count, count - 1);
    }

    void picture_data()
    {
        QTest::addColumn<bool>("number_held");
        QTest::newRow("JPEG stored under the number") << true;
        QTest::newRow("no number held yet") << false;
    }
    void picture()
    {
        QFETCH(bool, number_held);
        const QString jpeg = p_->env->dir() + QStringLiteral("/photo.jpg");
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(jpeg, "JPG"));
        picture_paths_ << jpeg;

        frmModul editor(QStringLiteral("New"), QString());
        editor.show();
        QApplication::setActiveWindow(&editor);
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        // Typing both values and leaving box 2 makes the editor hold number 12345, without OK
        // having been pressed.
        if (number_held)
            for (const char *step : {"1:12345", "2:300", "leave"})
                act(editor, QLatin1String(step));
        ui::clear_shown();
        act(editor, QStringLiteral("picture"));

        const QString stored = pictures_dir + QStringLiteral("12345.bmp");
        auto *shown = editor.findChild<QLabel *>(QStringLiteral("Picture1"));
        if (number_held) {
            // FF D8 is how a JPEG begins: the picture is stored as it is under a .bmp name and is
            // not converted.
            QVERIFY(file_bytes(stored).startsWith("\xFF\xD8"));
            QVERIFY(!shown->pixmap().isNull());
            QVERIFY(Program::messages().isEmpty());
        } else {
            // Without a number the name would be just ".bmp", so no such file may appear.
            QVERIFY(!QFile::exists(pictures_dir + QStringLiteral(".bmp")));
            QCOMPARE(Program::messages().size(), 1);
            // The queued path was not taken, so the refusal comes before the file dialog would
            // open.
            QCOMPARE(picture_paths_.size(), 1); // no file dialog either
        }
    }
};

QTEST_MAIN(TestCatalogueEntryEditor)
#include "tst_catalogue_entry_editor.moc"
