// The receiver display and clock display editors driven through their widgets.
#include "display_servo_fixture.h"

#include "mainwindow/hint_text.h"
#include "support/test_env.h"
#include "support/user_input.h"
#include "texts/texts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QTabWidget>

using namespace modtest;
using namespace dstest;

class TestDisplayEditors : public QObject
{
    Q_OBJECT
    TestEnv env_;

private slots:
    void initTestCase() { show_main_window(); }
    void init()
    {
        start_test();
        hint_text.clear();
    }
    void cleanup() { end_test(); }

    void receiverDisplay()
    {
        QVERIFY(open_article(QStringLiteral("74340")));
        lncv_count = 21;
        QCOMPARE(current_form_tag, QStringLiteral("74340"));
        load_file(fixture("display_7434.lcv"));
        ui::clear_shown();
        QCOMPARE(text_of("txtAdr", 0), QStringLiteral("100"));
        QCOMPARE(text_of("txtAdr", 1), QStringLiteral("-")); // 0
        QCOMPARE(text_of("txtAdr", 2), QStringLiteral("65535"));
        QCOMPARE(text_of("txtAdr", 15), QStringLiteral("160"));
        QCOMPARE(text_of("txtStart"), QStringLiteral("200"));
        QCOMPARE(text_of("txtDisplay"), QStringLiteral("5"));
        QCOMPARE(text_of("txtHell"), QStringLiteral("128"));
        QVERIFY(ctl<QCheckBox>("Check1", 0)->isChecked() && ctl<QCheckBox>("Check1", 1)->isChecked());

        click("Check1", 0);
        QCOMPARE(lncv_values[18], 2);
        QVERIFY(values_modified);
        // A mode the editor does not know leaves the boxes as they are.
        lncv_values[18] = 7;
        fill_current_editor();
        QVERIFY(!ctl<QCheckBox>("Check1", 0)->isChecked() && ctl<QCheckBox>("Check1", 1)->isChecked());

        type_into("txtDisplay", -1, "300");
        QCOMPARE(lncv_values[19], 300);
        QTest::keyClicks(ctl("txtDisplay"), "-a");
        QCOMPARE(text_of("txtDisplay"), QStringLiteral("300"));
        type_into("txtHell", -1, "");
        QCOMPARE(lncv_values[21], 0);
        // Entering a box that shows "-" empties it, so digits never follow a dash.
        QTest::mouseClick(ctl("txtAdr", 1), Qt::LeftButton);
        QCOMPARE(text_of("txtAdr", 1), QString());
        QTest::keyClicks(ctl("txtAdr", 1), "77");
        QCOMPARE(lncv_values[2], 77);
        // No LNCV holds 99999: the start address stays what it was before the number.
        type_into("txtStart", -1, "99999");
        QCOMPARE(lncv_values[17], 200);
        tab_away();
        QCOMPARE(text_of("txtStart"), QStringLiteral("200"));
        QVERIFY(messages().isEmpty());
    }

    // A number no LNCV holds stores nothing: the LNCV keeps its value, and leaving
    // the box shows that value again, so what the next write sends is what shows.
    void numberBeyondAnLncv_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("lncv");
        QTest::newRow("txtAdr") << "74340"
                                << "txtAdr" << 4 << 5;
        QTest::newRow("txtStart") << "74340"
                                  << "txtStart" << -1 << 17;
        QTest::newRow("txtDisplay") << "74340"
                                    << "txtDisplay" << -1 << 19;
        QTest::newRow("txtHell") << "74340"
                                 << "txtHell" << -1 << 21;
        QTest::newRow("74350 txtStart") << "74350"
                                        << "txtStart" << -1 << 33;
    }
    void numberBeyondAnLncv()
    {
        QFETCH(QString, article);
        QFETCH(QString, box);
        QFETCH(int, index);
        QFETCH(int, lncv);
        read_values({{lncv, 123}});
        QVERIFY(open_article(article));
        QCOMPARE(text_of(box, index), QStringLiteral("123"));
        auto *edit = ctl<QLineEdit>(box, index);
        click_box(edit);
        QApplication::clipboard()->setText(QStringLiteral("70000"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(lncv_values[lncv], 123);
        QCOMPARE(text_of(box, index), QStringLiteral("70000"));
        QTest::keyClick(ctl(box, index), Qt::Key_Tab);
        QVERIFY(!ctl(box, index)->hasFocus());
        QCOMPARE(text_of(box, index), QStringLiteral("123"));
        type_into(box, index, "65535");
        QCOMPARE(lncv_values[lncv], 65535);
    }

    void clockDisplayMemories()
    {
        QVERIFY(open_article(QStringLiteral("74350")));
        lncv_count = 43;
        load_file(fixture("display_7435.lcv"));
        const LncvTable loaded = lncv_values;
        ui::clear_shown();
        QCOMPARE(hint_text, get_text(8257) + QStringLiteral("5.\r\n"));
        QCOMPARE(ctl<QComboBox>("Combo1", 0)->currentText(), get_text(1281));
        QVERIFY(!enabled("txtAdr", 0));
        QCOMPARE(text_of("txtAdr", 0), QStringLiteral("0"));
        QCOMPARE(ctl<QComboBox>("Combo1", 1)->currentIndex(), 11);
        QCOMPARE(ctl<QComboBox>("cmbKanal", 1)->currentText(), QStringLiteral("C"));
        QVERIFY(!enabled("txtAdr", 1) && enabled("cmbKanal", 1));
        QCOMPARE(ctl<QComboBox>("Combo1", 2)->currentIndex(), 0); // code 11
        QCOMPARE(ctl<QComboBox>("Combo1", 3)->currentIndex(), 6);
        QVERIFY(enabled("txtAdr", 3));
        QCOMPARE(text_of("txtAdr", 3), QStringLiteral("100"));
        QCOMPARE(ctl<QComboBox>("Combo1", 4)->currentIndex(), 12);
        QCOMPARE(text_of("txtAdr", 4), QStringLiteral("7"));
        QCOMPARE(ctl<QComboBox>("cmbKanal", 5)->currentIndex(), 0); // channel 7
        QVERIFY(lncv_values == loaded);

        // Entry 7, then 8 on memory 6 (code 1, address 9).
        choose_entry("Combo1", 6, 7);
        QCOMPARE(lncv_values[13], 6);
        QCOMPARE(lncv_values[14], 0);
        QVERIFY(values_modified);
        QCOMPARE(text_of("txtAdr", 6), QStringLiteral("0"));
        // Entry 8 takes the number its box shows: the 0 entry 7 stored.
        choose_entry("Combo1", 6, 8);
        QCOMPARE(lncv_values[14], 0);
        type_into("txtAdr", 6, "2049");
        QCOMPARE(lncv_values[14], 0);
        type_into("txtAdr", 6, "2048");
        QCOMPARE(lncv_values[14], 2048);
        type_into("txtAdr", 6, "");
        QCOMPARE(lncv_values[14], 0);

        // The remote-control memory: a channel stores, a later clock mode keeps it.
        choose_entry("cmbKanal", 5, 2);
        QCOMPARE(lncv_values[12], 2);
        choose_entry("Combo1", 5, 12);
        QCOMPARE(lncv_values[11], 9);
        QCOMPARE(lncv_values[12], 2);
        QCOMPARE(text_of("txtAdr", 5), QStringLiteral("-"));
        QCOMPARE(ctl<QComboBox>("cmbKanal", 5)->currentIndex(), 0);
        QVERIFY(!enabled("cmbKanal", 5));
        // A channel of a memory in another mode stores nothing.
        ctl("cmbKanal", 5)->setEnabled(true);
        choose_entry("cmbKanal", 5, 4);
        QCOMPARE(lncv_values[12], 2);
        // Back to the remote control: the box shows the stored channel.
        choose_entry("Combo1", 5, 11);
        QCOMPARE(ctl<QComboBox>("cmbKanal", 5)->currentText(), QStringLiteral("B"));
        QVERIFY(messages().isEmpty());
        QVERIFY(!ctl<QComboBox>("Combo1", 0)->isEditable() && !ctl<QComboBox>("Combo2")->isEditable());
    }

    // A value-box entry the memory does not get shows as what it got once the user leaves
    // the box; while they type, the box keeps what they type.
    void clockValueBoxLeftAfterTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        // A number beyond the memory's range is refused: the 100 held before stays.
        QTest::newRow("beyond 2048") << "2049" << 100 << "100";
        QTest::newRow("far beyond") << "99999" << 100 << "100";
        // The fill shows a parameter of 0 as "0".
        QTest::newRow("zero") << "0" << 0 << "0";
        QTest::newRow("emptied") << "" << 0 << "0";
        QTest::newRow("highest") << "2048" << 2048 << "2048";
    }
    void clockValueBoxLeftAfterTyping()
    {
        QFETCH(QString, typed);
        QVERIFY(open_article(QStringLiteral("74350")));
        lncv_count = 43;
        load_file(fixture("display_7435.lcv"));
        QCOMPARE(text_of("txtAdr", 3), QStringLiteral("100"));
        ctl<QTabWidget>("SSTab1")->setCurrentIndex(3);
        retype_box(ctl<QLineEdit>("txtAdr", 3), typed);
        QTEST(lncv_values[8], "stored");
        QCOMPARE(text_of("txtAdr", 3), typed);
        tab_away();
        QTEST(text_of("txtAdr", 3), "shown");
        QTEST(lncv_values[8], "stored");
    }

    // What a mode or channel choice stores into the memory's value shows in its value
    // box at once, as a fill shows it.
    void clockValueBoxFollowsChoices_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("memory");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("shown");
        QTest::newRow("all accessories") << "Combo1" << 3 << 5 << "0";
        QTest::newRow("all feedbacks") << "Combo1" << 3 << 7 << "0";
        QTest::newRow("all receivers") << "Combo1" << 3 << 9 << "0";
        QTest::newRow("channel A") << "cmbKanal" << 1 << 1 << "1";
        QTest::newRow("channel blank") << "cmbKanal" << 1 << 0 << "0";
    }
    void clockValueBoxFollowsChoices()
    {
        QFETCH(QString, list);
        QFETCH(int, memory);
        QFETCH(int, entry);
        QVERIFY(open_article(QStringLiteral("74350")));
        lncv_count = 43;
        load_file(fixture("display_7435.lcv"));
        QCOMPARE(text_of("txtAdr", memory), QLatin1String(memory == 3 ? "100" : "3"));
        choose_entry(list, memory, entry);
        QTEST(QString::number(lncv_values[2 * memory + 2]), "shown");
        QTEST(text_of("txtAdr", memory), "shown");
        QVERIFY(!enabled("txtAdr", memory));
    }

    void clockSettings()
    {
        QVERIFY(open_article(QStringLiteral("74350")));
        lncv_count = 43;
        load_file(fixture("display_7435.lcv"));
        ui::clear_shown();
        QCOMPARE(text_of("txtStart"), QStringLiteral("17"));
        QVERIFY(chosen("Option1", 2));
        QCOMPARE(text_of("txtSync"), QStringLiteral("-"));
        QCOMPARE(text_of("txtTeiler"), QStringLiteral("10"));
        QCOMPARE(ctl<QComboBox>("Combo2")->currentIndex(), 0); // 9
        QCOMPARE(text_of("txtStunde"), QStringLiteral("-"));
        QCOMPARE(text_of("txtMinute"), QStringLiteral("0"));
        QVERIFY(ctl<QCheckBox>("Check1")->isChecked()); // 5
        QCOMPARE(text_of("txtHell"), QStringLiteral("128"));

        const int hour = lncv_values[38];
        type_into("txtStunde", -1, "24");
        QCOMPARE(messages(), QStringList{get_text(1267)});
        QCOMPARE(ui::shown().last().style & 0x70, int(ui::Critical));
        // Key by key: "2" stored, "24" refused and the box cleared: the hour held before stays.
        QCOMPARE(text_of("txtStunde"), QString());
        QCOMPARE(lncv_values[38], hour);
        type_into("txtStunde", -1, "23");
        QCOMPARE(lncv_values[38], 23);
        type_into("txtTeiler", -1, "128");
        QCOMPARE(messages().last(), QStringLiteral("Ungültiger Wert in LNCV 36!"));
        QCOMPARE(lncv_values[36], 10);
        type_into("txtTeiler", -1, "127");
        QCOMPARE(lncv_values[36], 127);
        // Brightness above 255: the box shows what LNCV 41 keeps, the 128 it held before.
        type_into("txtHell", -1, "300");
        QCOMPARE(messages().last(), get_text(1265));
        QCOMPARE(lncv_values[41], 128);
        QCOMPARE(text_of("txtHell"), QStringLiteral("128"));
        QVERIFY(ctl("txtHell")->hasFocus());

        click("Option1", 4);
        QCOMPARE(lncv_values[34], 4);
        QVERIFY(enabled("txtSync") && ctl("txtSync")->hasFocus());
        QTest::keyClicks(ctl("txtSync"), "30");
        QCOMPARE(lncv_values[35], 30);
        click("Option1", 2);
        QCOMPARE(lncv_values[34], 2);
        QCOMPARE(lncv_values[35], 0);
        QVERIFY(!enabled("txtSync"));
        QCOMPARE(text_of("txtSync"), QStringLiteral("-"));
        // A fill does not touch the sync box's state; typing there in mode 0 stores nothing.
        lncv_values[34] = 0;
        ctl("txtSync")->setEnabled(true);
        fill_current_editor();
        type_into("txtSync", -1, "5");
        QCOMPARE(lncv_values[35], 0);
        QVERIFY(!enabled("txtSync"));
        // A keyboard choice of a clock mode counts as a click.
        click("Option1", 0);
        QCOMPARE(lncv_values[34], 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(chosen("Option1", 1));
        QCOMPARE(lncv_values[34], 1);

        choose_entry("Combo2", -1, 3);
        QCOMPARE(lncv_values[37], 3);
        click("Check1");
        QCOMPARE(lncv_values[40], 0);
        click("Check1");
        QCOMPARE(lncv_values[40], 1);
    }
};

QTEST_MAIN(TestDisplayEditors)
#include "tst_display_editors.moc"
