// The display and servo editors with LNCV files: load, edit, save, load again; and
// the save question after an edit of any of their fields.
#include "display_servo_fixture.h"

#include "support/test_env.h"

using namespace modtest;
using namespace dstest;

namespace
{

struct Article {
    const char *article;
    int count;
    const char *fixture;
};
const Article kArticles[] = {
    {"74340", 21, "display_7434.lcv"}, {"74350", 43, "display_7435.lcv"}, {"75400", 2047, "servo_7540.lcv"}};

void open_loaded(int a)
{
    QVERIFY(open_article(QString::fromLatin1(kArticles[a].article)));
    lncv_count = kArticles[a].count;
    load_file(fixture(kArticles[a].fixture));
}

// One edit per row: a box typed into, or a list entry chosen.
void edit(const QString &control, int index, const QString &input)
{
    if (qobject_cast<QComboBox *>(ctl(control, index)))
        choose_entry(control, index, input.toInt());
    else
        type_into(control, index, input);
}

} // namespace

class TestDisplayServoFiles : public QObject
{
    Q_OBJECT
    TestEnv env_;

private slots:
    void initTestCase() { show_main_window(); }
    void init() { start_test(); }
    void cleanup() { end_test(); }

    void roundTrip_data()
    {
        QTest::addColumn<int>("article");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("lncv");
        QTest::addColumn<int>("value");
        QTest::newRow("74340") << 0 << "txtAdr" << 4 << "1234" << 5 << 1234;
        QTest::newRow("74350") << 1 << "Combo1" << 7 << "10" << 15 << 7;
        QTest::newRow("75400") << 2 << "txtpos3" << 14 << "321" << 14 << 321;
    }
    void roundTrip()
    {
        QFETCH(int, article);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QString, input);
        QFETCH(int, lncv);
        QFETCH(int, value);
        open_loaded(article);
        edit(control, index, input);
        QCOMPARE(lncv_values[lncv], value);
        const LncvTable saved = lncv_values;
        const QString path = env_.dir() + QStringLiteral("/saved.lcv");
        QVERIFY(write_lncv_file(lncv_values, path, QStringLiteral("Test")));
        close_all();
        QVERIFY(open_article(QString::fromLatin1(kArticles[article].article)));
        lncv_count = kArticles[article].count;
        load_file(path);
        for (int n = 0; n <= lncv_count; ++n)
            QCOMPARE(lncv_values[n], saved[n]);
        if (auto *c = ctl<QComboBox>(control, index))
            QCOMPARE(c->currentIndex(), input.toInt());
        else
            QCOMPARE(text_of(control, index), input);
    }

    // Every store refreshes the modified state: closing after any edit asks whether to
    // save, also for the fields that used to leave the status behind.
    void editAsksTheSaveQuestion_data()
    {
        QTest::addColumn<int>("article");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("input");
        QTest::newRow("receiver address") << 0 << "txtAdr" << 0 << "5";
        QTest::newRow("clock channel") << 1 << "cmbKanal" << 1 << "2";
        QTest::newRow("clock weekday") << 1 << "Combo2" << -1 << "4";
        QTest::newRow("clock hour") << 1 << "txtStunde" << -1 << "7";
        QTest::newRow("servo position") << 2 << "txtpos1" << 2 << "200";
        QTest::newRow("servo output") << 2 << "txtMagnetAus" << 36 << "9";
    }
    void editAsksTheSaveQuestion()
    {
        QFETCH(int, article);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QString, input);
        open_loaded(article);
        lncv_values_read = lncv_values;
        edit(control, index, input);
        QVERIFY(values_modified);
        ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}});
        ui::clear_shown();
        QVERIFY(close_editor_form(active_editor_page()));
        QCOMPARE(ui::shown().size(), 1);
        QCOMPARE(ui::shown().first().style & 7, int(ui::YesNoCancel));
        // The box still had the focus: leaving it as the window closed stored nothing
        // into the tables the close has reset.
        for (int n = 1; n <= lncv_count; ++n)
            QCOMPARE(lncv_values[n], kNoValue);
    }
};

QTEST_MAIN(TestDisplayServoFiles)
#include "tst_display_servo_files.moc"
