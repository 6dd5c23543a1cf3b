// The module editors driven through their widgets, opened through the article dispatch.
#include "module_editor_fixture.h"

#include "editors/framework/editor_framework.h"
#include "editors/framework/input_helpers.h"
#include "editors/modules/feedback/feedback_editor.h"
#include "services/change_tracking.h"
#include "support/sim_link.h"
#include "support/user_input.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QMdiArea>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

using namespace modtest;

namespace
{

// Tab past the command's colours, which the keys reach after its box.
void leave_command(QLineEdit *box)
{
    tab_away();
    for (int i = 0; i < 3 && same_entry(QApplication::focusWidget(), box); ++i)
        tab_away();
    QVERIFY(!same_entry(QApplication::focusWidget(), box));
}

} // namespace

class TestModuleEditors : public QObject
{
    Q_OBJECT
    TestEnv env_;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ensure_main_window()->show();
    }
    void init()
    {
        close_all();
        ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); }, {}});
    }
    void cleanup()
    {
        language_id = 1;
        close_all();
    }

    void booster()
    {
        lncv_count = 11;
        read_values({{1, 12}, {3, 5}, {4, 10}, {5, 13}, {8, 0}, {11, 66666}});
        QVERIFY(open_article(QStringLiteral("72110")));
        QCOMPARE(current_form_tag, QStringLiteral("72140"));
        QCOMPARE(active_editor_page()->windowTitle(), QStringLiteral("72110"));
        QCOMPARE(help_context_id(active_editor_page()), 721100);
        QCOMPARE(help_context_id(ctl("optBIT_0", 13)), 7211042);
        QCOMPARE(help_context_id(ctl("optCV5", 2)), 72110422);
        QCOMPARE(ctl<QLabel>("txtSoftnr")->text(), QStringLiteral("12"));
        for (int i : {1, 2, 5, 6, 8, 10, 12})
            QVERIFY2(chosen("optBIT_0", i), qPrintable(QString::number(i)));
        QVERIFY(ctl("Frame9")->isEnabled());
        for (int i : {6, 4, 1})
            QVERIFY(chosen("optCV5", i));
        QCOMPARE(ctl<QLineEdit>("txtAbschaltAdr")->text(), QStringLiteral("-"));
        QVERIFY(!ctl("txtAbschaltAdr")->isEnabled());
        QVERIFY(!ctl<QCheckBox>("chkAbschalten")->isChecked());
        QCOMPARE(ctl<QLineEdit>("Text1")->text(), QStringLiteral("-"));

        // A refused entry: "?", the LNCV keeps what it held and the box's message; the
        // next key replaces the "?".
        type_into("txtWartezeit", -1, "300");
        QCOMPARE(ctl<QLineEdit>("txtWartezeit")->text(), QStringLiteral("?"));
        QCOMPARE(lncv_values[4], 10);
        QCOMPARE(ui::shown().last().text, get_text(34));
        QCOMPARE(ui::shown().last().style & ui::Critical, int(ui::Critical));
        QTest::keyClicks(ctl("txtWartezeit"), "25");
        QCOMPARE(lncv_values[4], 25);
        QVERIFY(values_modified);

        // Option bits and the LNCV 5 group.
        click("optBIT_0", 0);
        QCOMPARE(lncv_values[3], 4);
        QVERIFY(!ctl("optCV5", 0)->isEnabled());
        click("optBIT_0", 1);
        QCOMPARE(lncv_values[3], 5);
        for (int i : {0, 3, 5})
            QVERIFY(chosen("optCV5", i));
        QCOMPARE(lncv_values[5], 13);
        int expected[] = {2, 6, 14}, k = 0;
        for (int i : {2, 4, 6}) {
            click("optCV5", i);
            QCOMPARE(lncv_values[5], expected[k++]);
        }

        // Single switch-off.
        click("chkAbschalten");
        QVERIFY(ctl("txtAbschaltAdr")->isEnabled());
        type_into("txtAbschaltAdr", -1, "2047");
        QCOMPARE(lncv_values[8], 2047);
        QTest::keyClicks(ctl("txtAbschaltAdr"), "0");
        QCOMPARE(lncv_values[8], 0);
        QCOMPARE(ui::shown().last().text, get_text(35));
        type_into("txtAbschaltAdr", -1, "5");
        click("chkAbschalten");
        QCOMPARE(lncv_values[8], 0);
        QCOMPARE(ctl<QLineEdit>("txtAbschaltAdr")->text(), QStringLiteral("-"));

        // A fill with no value for LNCV 3 and 5 leaves the options as they are.
        lncv_values[3] = 0;
        lncv_values[5] = 66666;
        fill_current_editor();
        QVERIFY(chosen("optBIT_0", 1));
        QVERIFY(chosen("optCV5", 6));
    }

    // The booster's range messages carry a text in every language (French and
    // Czech once showed an empty box).
    void boosterRangeMessagesInEveryLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("message");
        const QString german = QStringLiteral("Maximaler Wert überschritten!");
        QTest::newRow("French") << 3 << german;
        QTest::newRow("Dutch") << 6 << QStringLiteral("Maximale waarde overschreden!");
        QTest::newRow("Czech") << 7 << german;
        QTest::newRow("Italian") << 8 << german;
    }
    void boosterRangeMessagesInEveryLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, message);
        language_id = int16_t(language);
        lncv_count = 11;
        read_values({{1, 12}, {3, 5}, {4, 10}, {5, 13}, {8, 0}, {11, 66666}});
        QVERIFY(open_article(QStringLiteral("72110")));
        for (const char *box : {"Text1", "txtWartezeit"}) {
            ui::clear_shown();
            type_into(QLatin1String(box), -1, "300");
            QCOMPARE(messages(), QStringList{message});
        }
    }

    // A real message box takes the focus for a while; the refused box still shows its
    // "?" selected afterwards, ready to be typed over.
    void boxesAcrossWindowChanges()
    {
        lncv_count = 11;
        read_values({{4, 10}});
        QVERIFY(open_article(QStringLiteral("72110")));
        ui::clear_responder();
        bool closed = false;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&closed] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                box->close();
                closed = true;
            }
        });
        closer.start(20);
        type_into("txtWartezeit", -1, "300");
        closer.stop();
        QVERIFY(closed);
        // The window gets the focus back, as the desktop gives it once the box has gone.
        QApplication::setActiveWindow(main_window());
        auto *box = ctl<QLineEdit>("txtWartezeit");
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->text(), QStringLiteral("?"));
        QCOMPARE(box->selectedText(), QStringLiteral("?"));
        QCOMPARE(lncv_values[4], 10);

        // A box that got the focus while another window was in front is tidied when the
        // window comes back: its "-" gives way to the typing.
        auto *other = new QWidget;
        other->show();
        QApplication::setActiveWindow(other);
        auto *delay = ctl<QLineEdit>("Text1");
        delay->setFocus();
        QCOMPARE(delay->text(), QStringLiteral("-"));
        QApplication::setActiveWindow(main_window());
        QTRY_COMPARE(QApplication::focusWidget(), delay);
        QCOMPARE(delay->text(), QString());
        delete other;
    }

    // The temperature poll keeps out of a write, which runs with the main window
    // enabled: reads started inside the write's waits would hold it up for as
    // long as the box stays ticked.
    void boosterPollWaitsForAWrite()
    {
        SimLink link(SimLink::kShortWait); // nobody answers the write
        QVERIFY2(link.ok(), qPrintable(link.error()));
        lncv_count = 11;
        read_values({{1, 12}, {3, 5}, {4, 10}, {5, 13}, {8, 0}, {11, 66666}});
        QVERIFY(open_article(QStringLiteral("72110")));
        programming_on = true;
        active_editor_page()->findChild<QTimer *>(QStringLiteral("tmrTempPower"))->setInterval(10);
        auto *box = ctl<QCheckBox>("chkTempBel");
        box->setChecked(true);
        // Ends a poll that got in, so that the write can finish at all: far
        // beyond the write's own ten tries, also on a busy machine.
        QTimer::singleShot(5000, box, [box] { box->setChecked(false); });
        QElapsedTimer t;
        t.start();
        LncvCallResult r = 42;
        write_lncv(current_article_code, 4, 20, r);
        QCOMPARE(r, kLncvNoAnswer);
        QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
        box->setChecked(false);
        // The last try's wait may end before the simulator has read its request.
        QTRY_COMPARE(link.sim.received().size(), 10);
        for (const QByteArray &m : link.sim.received())
            QCOMPARE(int(m[5]), 0x20);
    }

    // A request that cannot be sent returns at once; the poll must not spin on it and
    // freeze the window, but try again at the next tick.
    void boosterPollWithoutPort()
    {
        lncv_count = 11;
        QVERIFY(open_article(QStringLiteral("72110")));
        auto *timer = active_editor_page()->findChild<QTimer *>(QStringLiteral("tmrTempPower"));
        timer->setInterval(10);
        QSignalSpy ticks(timer, &QTimer::timeout);
        programming_on = true;
        ctl<QCheckBox>("chkTempBel")->setChecked(true);
        QTRY_VERIFY(ticks.size() >= 3);
        QCOMPARE(ctl<QLabel>("txtTemp")->text(), QStringLiteral("-"));
        QCOMPARE(ctl<QLabel>("txtBel")->text(), QStringLiteral("-"));
        ctl<QCheckBox>("chkTempBel")->setChecked(false);
    }

    void feedbackFillKeepsTables_data()
    {
        QTest::addColumn<int>("lncv20");
        QTest::addColumn<QList<int>>("options");
        QTest::addColumn<bool>("sliderEnabled");
        QTest::addColumn<QString>("startup");
        QTest::newRow("0") << 0 << QList<int>{0, 0, 0} << false << "-";
        QTest::newRow("1") << 1 << QList<int>{1, 0, 0} << false << "-";
        QTest::newRow("5") << 5 << QList<int>{1, 0, 1} << true << "3,5";
        QTest::newRow("66666") << 66666 << QList<int>{-1, -1, -1} << true << "3,5";
    }
    void feedbackFillKeepsTables()
    {
        QFETCH(int, lncv20);
        QFETCH(QList<int>, options);
        QFETCH(bool, sliderEnabled);
        QFETCH(QString, startup);
        lncv_count = 116;
        read_values({{0, 5}, {19, 7}, {20, lncv20}});
        QVERIFY(open_article(QStringLiteral("73220")));
        for (int g = 0; g < 3; ++g) {
            const QString name = QStringLiteral("optBit%1").arg(g);
            QCOMPARE(chosen(name, 0), options[g] == 0);
            QCOMPARE(chosen(name, 1), options[g] == 1);
        }
        // The fill never changes a table.
        QCOMPARE(lncv_values[20], lncv20);
        QCOMPARE(lncv_values_read[20], lncv20);
        QCOMPARE(lncv_values[19], 7);
        QCOMPARE(ctl<QSlider>("Slider1")->isEnabled(), sliderEnabled);
        QCOMPARE(ctl<QLineEdit>("txtStartup")->text(), startup);
        QVERIFY(!values_modified);
    }

    void feedbackEditing()
    {
        lncv_count = 116;
        read_values({{0, 5}, {19, 7}, {20, 5}, {21, 66666}});
        QVERIFY(open_article(QStringLiteral("73220")));
        QApplication::setActiveWindow(main_window());
        // Refused (a negative address, a fifth digit cut): the LNCV keeps what it held.
        retype_box(ctl<QLineEdit>("Text1", 1), "-12");
        tab_away();
        QCOMPARE(lncv_values[1], kNoValue);
        QCOMPARE(ctl<QLineEdit>("Text1", 1)->text(), QStringLiteral("-"));
        retype_box(ctl<QLineEdit>("Text1", 17), "65534");
        tab_away();
        QCOMPARE(lncv_values[17], 65534);
        retype_box(ctl<QLineEdit>("Text1", 17), "65535");
        QCOMPARE(ctl<QLineEdit>("Text1", 17)->text(), QStringLiteral("6553"));
        QCOMPARE(lncv_values[17], 65534);
        tab_away();
        QCOMPARE(ctl<QLineEdit>("Text1", 17)->text(), QStringLiteral("65534"));
        // Tab through a box showing "-" stores nothing.
        ctl("Text1", 17)->setFocus();
        QTest::keyClick(ctl("Text1", 17), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(lncv_values[21], 66666);
        // The slider in the user's number format.
        auto *slider = ctl<QSlider>("Slider1");
        const std::pair<int, const char *> steps[] = {{1, "1,0"}, {2, "1,0"}, {3, "1,5"}, {255, "127,5"}};
        for (auto [v, text] : steps) {
            slider->setValue(v);
            QCOMPARE(ctl<QLineEdit>("txtStartup")->text(), QString::fromLatin1(text));
            QCOMPARE(lncv_values[19], v);
        }
        // Sends nothing: LNCV 19 := 0 and the slider off.
        click("optBit2", 0);
        QCOMPARE(lncv_values[20], 1);
        QCOMPARE(lncv_values[19], 0);
        QVERIFY(!slider->isEnabled());
    }

    void feedbackReportOnly()
    {
        lncv_count = 48;
        read_values({{1, 1000}, {2, 0}, {3, 66666}, {17, 65535}, {41, 65536}, {20, 0}});
        QVERIFY(open_article(QStringLiteral("73240")));
        QCOMPARE(current_form_tag, QStringLiteral("73240"));
        QCOMPARE(ctl<QLineEdit>("Text1", 1)->text(), QStringLiteral("1000"));
        QCOMPARE(ctl<QLineEdit>("Text1", 2)->text(), QStringLiteral("-"));
        QCOMPARE(ctl<QLineEdit>("Text1", 3)->text(), QStringLiteral("-"));
        QCOMPARE(ctl<QLineEdit>("Text1", 17)->text(), QStringLiteral("65535"));
        QCOMPARE(ctl<QLineEdit>("Text1", 41)->text(), QStringLiteral("-"));
        QVERIFY(!ctl("Slider1"));
        QVERIFY(!ctl("cmdErweitert"));
        QCOMPARE(lncv_values_read[20], 0);
        click("optBit1", 1);
        QCOMPARE(lncv_values[20], 2);
    }

    // In Dutch the green option of LNCV 88 carries its own caption (text 258, with a
    // line break); every other option reads as its colour.
    void switchCommandCaptionsInDutch()
    {
        language_id = 6;
        lncv_count = 124;
        QVERIFY(open_article(QStringLiteral("73230")));
        QTest::mouseClick(ctl("cmdErweitert"), Qt::LeftButton);
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm732301"));
        QStringList red;
        for (int n = 61; n <= 124; ++n) {
            QCOMPARE(ctl<QRadioButton>("optGreen", n)->text(),
                     n == 88 ? QStringLiteral("\r\ngroen") : QStringLiteral("groen"));
            red << ctl<QRadioButton>("optRot", n)->text();
        }
        QCOMPARE(red.count(QStringLiteral("rot")), 61); // the German ones of this page
        QCOMPARE(red.count(QStringLiteral("rood")), 3);
    }

    void switchCommandPage()
    {
        lncv_count = 116;
        read_values({{0, 5}, {20, 1}, {1, 300}, {61, 121}, {62, 125}, {63, 1}, {64, 10}, {109, 250}, {70, 125}});
        QVERIFY(open_article(QStringLiteral("73220")));
        QTest::mouseClick(ctl("cmdErweitert"), Qt::LeftButton);
        QCOMPARE(current_form_tag, QStringLiteral("732201"));
        QCOMPARE(current_editor_form.data(), active_editor_page());
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm732201"));
        QCOMPARE(ctl<QLineEdit>("Text1", 61)->text(), QStringLiteral("12"));
        QVERIFY(chosen("optGreen", 61));
        QCOMPARE(ctl<QLineEdit>("Text1", 109)->text(), QStringLiteral("25"));
        QVERIFY(chosen("optRot", 109));
        QCOMPARE(ctl<QLineEdit>("Text1", 63)->text(), QString());
        QVERIFY(chosen("optGreen", 63));
        QCOMPARE(ctl<QLineEdit>("Text1", 64)->text(), QStringLiteral("1"));
        QCOMPARE(ctl<QLineEdit>("Text1", 62)->text(), QStringLiteral("-"));
        QVERIFY(!chosen("optRot", 62) && !chosen("optGreen", 62));
        QVERIFY(!ctl("Text1", 70)); // the 8-input page has no LNCV 69-76
        QCOMPARE(messages().filter(QStringLiteral("Ungültiger Wert(125) in LNCV 62.\r\n")).size(), 1);
        QCOMPARE(lncv_values[62], 125);

        // A key release stores with its own command's option, none: no command, whatever
        // another row chose last, so the LNCV keeps what it held until a colour is chosen.
        click("optGreen", 63);
        QCOMPARE(lncv_values[63], 1);
        type_into("Text1", 62, "7");
        QCOMPARE(lncv_values[62], 125);
        click("optRot", 62);
        QCOMPARE(lncv_values[62], 70);
        // A fifth character is cut: the number is refused, the LNCV keeps its command.
        type_into("Text1", 61, "20481");
        QCOMPARE(ctl<QLineEdit>("Text1", 61)->text(), QStringLiteral("2048"));
        QCOMPARE(lncv_values[61], 121);
        type_into("Text1", 61, "-");
        QCOMPARE(lncv_values[61], 0);
        // A click into a box showing "-" leaves the dash selected, so typing replaces it.
        QTest::mouseClick(ctl("Text1", 65), Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::keyClicks(ctl("Text1", 65), "12");
        click("optGreen", 65);
        QCOMPARE(ctl<QLineEdit>("Text1", 65)->text(), QStringLiteral("12"));
        QCOMPARE(lncv_values[65], 121);

        // A read while the page shows refills the page only; emptied commands show "-".
        ui::clear_shown();
        read_values({{1, 400}, {61, 66666}, {64, 0}, {109, 121}});
        fill_current_editor();
        QCOMPARE(ctl<QLineEdit>("Text1", 61)->text(), QStringLiteral("-"));
        QVERIFY(!chosen("optGreen", 61) && !chosen("optRot", 61));
        QCOMPARE(ctl<QLineEdit>("Text1", 64)->text(), QStringLiteral("-"));
        QVERIFY(chosen("optGreen", 109));
        EditorForm *feedback = loaded_editor_form(QStringLiteral("frm73220"));
        QVERIFY(feedback);
        QCOMPARE(feedback->control_as<QLineEdit>(QStringLiteral("Text1"), 1)->text(), QStringLiteral("300"));

        QTest::mouseClick(ctl("cmdBack"), Qt::LeftButton);
        QCOMPARE(active_editor_page(), feedback);
        QCOMPARE(current_editor_form.data(), feedback);
        QCOMPARE(current_form_tag, QStringLiteral("73220"));
        QCOMPARE(ctl<QLineEdit>("Text1", 1)->text(), QStringLiteral("400"));
    }

    // A command left after typing shows what its LNCV holds, its colour too; the
    // refill shows the same.
    void switchCommandLeft_data()
    {
        QTest::addColumn<int>("held"); // LNCV 61 before
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");    // LNCV 61 after
        QTest::addColumn<QString>("shown"); // the box once left
        QTest::addColumn<int>("colour");    // 0 red, 1 green, -1 none chosen
        QTest::newRow("address, green kept") << 121 << "7" << 71 << "7" << 1;
        QTest::newRow("a lone minus: no command") << 121 << "-" << 0 << "-" << -1;
        QTest::newRow("emptied: address 0, green") << 121 << "" << 1 << "" << 1;
        QTest::newRow("largest address") << 121 << "6553" << 65531 << "6553" << 1;
        // Refused: the command held stays.
        QTest::newRow("cut to four characters") << 120 << "20481" << 120 << "12" << 0;
        QTest::newRow("a number behind the minus") << 121 << "-5" << 121 << "12" << 1;
        QTest::newRow("no colour") << 0 << "7" << 0 << "-" << -1;
        QTest::newRow("no LNCV holds it") << 121 << "6554" << 121 << "12" << 1;
    }
    void switchCommandLeft()
    {
        QFETCH(int, held);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, colour);
        lncv_count = 116;
        read_values({{20, 1}, {61, held}, {62, 10}});
        QVERIFY(open_article(QStringLiteral("73220")));
        QTest::mouseClick(ctl("cmdErweitert"), Qt::LeftButton);
        QApplication::setActiveWindow(main_window());
        auto *box = ctl<QLineEdit>("Text1", 61);
        retype_box(box, typed);
        leave_command(box);
        QCOMPARE(lncv_values[61], stored);
        QCOMPARE(box->text(), shown);
        QCOMPARE(chosen("optRot", 61), colour == 0);
        QCOMPARE(chosen("optGreen", 61), colour == 1);
        fill_current_editor();
        QCOMPARE(box->text(), shown);
        QCOMPARE(chosen("optRot", 61), colour == 0);
        QCOMPARE(chosen("optGreen", 61), colour == 1);
    }

    // The colour clicked right after an address typed without one takes the address:
    // the click leaves the box where it is.
    void switchCommandColourAfterAddress()
    {
        lncv_count = 116;
        read_values({{20, 1}, {61, 0}});
        QVERIFY(open_article(QStringLiteral("73220")));
        QTest::mouseClick(ctl("cmdErweitert"), Qt::LeftButton);
        QApplication::setActiveWindow(main_window());
        auto *box = ctl<QLineEdit>("Text1", 61);
        retype_box(box, QStringLiteral("37"));
        QCOMPARE(lncv_values[61], 0); // no colour, no command yet: the LNCV keeps what it held
        click("optGreen", 61);
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(lncv_values[61], 371);
        leave_command(box);
        QCOMPARE(box->text(), QStringLiteral("37"));
        QVERIFY(chosen("optGreen", 61));
    }

    void sixteenInputPageReport()
    {
        lncv_count = 124;
        read_values({{20, 1}, {62, 125}, {76, 129}});
        QVERIFY(open_article(QStringLiteral("73230")));
        QTest::mouseClick(ctl("cmdErweitert"), Qt::LeftButton);
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm732301"));
        const QStringList m = messages();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0], QStringLiteral("Ungültiger Wert(125) in LNCV 62.\r\nUngültiger Wert(129) in LNCV 76.\r\n"));
        QCOMPARE(active_editor_page()->findChildren<QLineEdit *>().size(), 64);
    }

    void locoAddress()
    {
        lncv_count = 82;
        read_values({{5, 0}, {7, 66666}, {80, 65536}});
        QVERIFY(open_article(QStringLiteral("76710")));
        QCOMPARE(ctl<QLineEdit>("txtLok", 4)->text(), QStringLiteral("0"));
        QCOMPARE(ctl<QLineEdit>("txtLok", 6)->text(), QStringLiteral("-"));
        QCOMPARE(ctl<QLineEdit>("txtLok", 79)->text(), QStringLiteral("65536"));
        // Focus empties a 0; once left, the box shows the fill's "0" again, and LNCV 5 stays 0.
        ctl("txtLok", 4)->setFocus();
        QCOMPARE(ctl<QLineEdit>("txtLok", 4)->text(), QString());
        ctl("txtLok", 5)->setFocus();
        QCOMPARE(ctl<QLineEdit>("txtLok", 4)->text(), QStringLiteral("0"));
        QCOMPARE(lncv_values[5], 0);
        QApplication::setActiveWindow(main_window());
        auto *first = ctl<QLineEdit>("txtLok", 0);
        retype_box(first, "65534");
        tab_away();
        QCOMPARE(lncv_values[1], 65534);
        // Refused: "-" while in the box, the LNCV keeps what it held and shows it once left.
        retype_box(first, "65535");
        QCOMPARE(first->text(), QStringLiteral("-"));
        QCOMPARE(lncv_values[1], 65534);
        tab_away();
        QCOMPARE(first->text(), QStringLiteral("65534"));
        type_into("txtLok", 1, "12a-");
        QCOMPARE(ctl<QLineEdit>("txtLok", 1)->text(), QStringLiteral("12"));
        QCOMPARE(lncv_values[2], 12);
        // A catalogue count above 82 reaches no box beyond txtLok(79).
        lncv_count = 120;
        fill_current_editor();
        QCOMPARE(ctl<QLineEdit>("txtLok", 79)->text(), QStringLiteral("65536"));
        // Programming off: the clear command does nothing.
        programming_on = false;
        ui::clear_shown();
        QTest::mouseClick(ctl("cmdLoeschen"), Qt::LeftButton);
        QVERIFY(ui::shown().isEmpty());
    }

    void keyEntry()
    {
        lncv_count = 70;
        read_values({{3, 2}, {4, 66666}, {16, 50}, {28, 7}, {50, 9}});
        QVERIFY(open_article(QStringLiteral("76730")));
        QVERIFY(chosen("optBit0", 0) && chosen("optBit1", 1));
        // The activation put the focus into txtStartzeit, which emptied its "-".
        QCOMPARE(QApplication::focusWidget(), ctl("txtStartzeit"));
        ctl("Text1", 28)->setFocus();
        QCOMPARE(ctl<QLineEdit>("txtStartzeit")->text(), QStringLiteral("-"));
        QCOMPARE(ctl<QLineEdit>("txtGeschwindigkeit", 16)->text(), QStringLiteral("50"));
        QCOMPARE(ctl<QLineEdit>("Text1", 28)->text(), QStringLiteral("7"));
        QCOMPARE(ctl<QLineEdit>("txtFahrStr", 50)->text(), QStringLiteral("9"));
        const QString panel = main_window()->status_panel(2);

        QApplication::setActiveWindow(main_window());
        auto *tabs = ctl<QTabWidget>("sstWeichenFahrstr");
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        auto *route = ctl<QLineEdit>("txtFahrStr", 39);
        retype_box(route, "48");
        tab_away();
        QCOMPARE(lncv_values[39], 48);
        // A valid edit leaves the status panel as it was (a refused one, set back, refreshes it).
        QCOMPARE(main_window()->status_panel(2), panel);
        // Refused: "?" and the message, the LNCV keeps what it held.
        retype_box(route, "49");
        QCOMPARE(lncv_values[39], 48);
        QCOMPARE(route->text(), QStringLiteral("?"));
        QCOMPARE(ui::shown().last().text, get_text(1538));
        type_into("txtGeschwindigkeit", 13, "128");
        QCOMPARE(ui::shown().last().text, get_text(1540));
        type_into("txtGeschwindigkeit", 13, "0");
        QCOMPARE(lncv_values[13], 0);
        click("optBit0", 1);
        QCOMPARE(lncv_values[3], 3);
        // Routes set by feedback messages: 1 to 2048, and typing never stores 0 then.
        click("optBit1", 0);
        QCOMPARE(lncv_values[3], 1);
        ui::clear_shown();
        type_into("txtFahrStr", 40, "2048");
        QCOMPARE(lncv_values[40], 2048);
        QVERIFY(ui::shown().isEmpty());
        type_into("txtFahrStr", 40, "2049");
        QCOMPARE(ui::shown().last().text, get_text(1539));
        // The digit button puts the focus into its speed box.
        QTest::mouseClick(ctl("btnGeschwindigket", 18), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), ctl("txtGeschwindigkeit", 18));
    }

    // Every option, check box and slider stores only into the LNCVs it declares: the
    // controls that store into one LNCV make one entry with its box.
    void controlsDeclareWhatTheyStore_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("commands"); // the switch-command page
        QTest::newRow("booster") << "72110" << 11 << false;
        for (const char *article : {"73220", "73230", "73240", "73250"})
            QTest::newRow(article) << article << 124 << false;
        QTest::newRow("73220 switch commands") << "73220" << 116 << true;
        QTest::newRow("73230 switch commands") << "73230" << 124 << true;
        QTest::newRow("key entry") << "76730" << 70 << false;
    }
    void controlsDeclareWhatTheyStore()
    {
        QFETCH(QString, article);
        QFETCH(int, count);
        QFETCH(bool, commands);
        lncv_count = count;
        // Values under which every control is open: the booster's switch-off address and
        // input group, the feedback start-up time, a command with an address in every row.
        read_values({{3, 1}, {5, 13}, {8, 1230}, {19, 7}, {20, 5}});
        for (int n = 61; n <= 124; ++n)
            read_values({{n, 10 * (n + 100) + n % 2}});
        QVERIFY(open_article(article));
        if (commands)
            QTest::mouseClick(ctl("cmdErweitert"), Qt::LeftButton);
        QApplication::setActiveWindow(main_window());
        QWidget *page = active_editor_page();
        QStringList wrong;
        int tried = 0;
        const auto check = [&](QWidget *control, const LncvTable &before) {
            ++tried;
            for (int n = 0; n < LncvTable::size(); ++n)
                if (before[n] != lncv_values[n] && !declared_lncvs(control).contains(n))
                    wrong << QStringLiteral("%1: LNCV %2").arg(control->objectName()).arg(n);
        };
        for (QAbstractButton *b : page->findChildren<QAbstractButton *>()) {
            if (!qobject_cast<QRadioButton *>(b) && !qobject_cast<QCheckBox *>(b))
                continue;
            if (!b->isVisible() || !b->isEnabled())
                continue;
            const LncvTable before = lncv_values;
            click(b);
            check(b, before);
        }
        for (QSlider *slider : page->findChildren<QSlider *>()) {
            if (!slider->isVisible() || !slider->isEnabled())
                continue;
            const LncvTable before = lncv_values;
            QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() * 3 / 4, slider->height() / 2));
            QVERIFY(lncv_values != before);
            check(slider, before);
        }
        QVERIFY(tried > 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    }

    // Edits that leave the modified state as it was still reach the save question.
    void closingAsksAfterUnrefreshedEdits_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("lncv");
        QTest::addColumn<int>("value");
        QTest::newRow("key entry box") << "76730" << 70 << 4 << 20;
        QTest::newRow("s88 box") << "76780" << 5 << 2 << 20;
        QTest::newRow("switch command click") << "73220" << 116 << 61 << 120;
        QTest::newRow("booster switch-off cleared") << "72140" << 11 << 8 << 0;
    }
    void closingAsksAfterUnrefreshedEdits()
    {
        QFETCH(QString, article);
        QFETCH(int, count);
        QFETCH(int, lncv);
        QFETCH(int, value);
        lncv_count = count;
        read_values({{2, 10}, {4, 10}, {8, 100}, {20, 1}, {61, 121}});
        QVERIFY(open_article(article));
        QVERIFY(!values_modified);
        if (article == QLatin1String("73220")) {
            QTest::mouseClick(ctl("cmdErweitert"), Qt::LeftButton);
            click("optRot", 61);
        } else if (article == QLatin1String("72140")) {
            click("chkAbschalten");
        } else {
            type_into("txtStartzeit", -1, QString::number(value));
        }
        QCOMPARE(lncv_values[lncv], value);
        QVERIFY(!values_modified);
        ui::clear_shown();
        ui::set_responder({[](const ui::Shown &) { return int(ui::Cancel); }, {}});
        QVERIFY(!close_editor_form(active_editor_page()));
        QCOMPARE(ui::shown().size(), 1);
        QCOMPARE(ui::shown().first().style & 7, int(ui::YesNoCancel));
    }

    void s88Adapter()
    {
        lncv_count = 5;
        read_values({{2, 10}, {3, 66666}, {4, 12}, {5, 2047}});
        QVERIFY(open_article(QStringLiteral("76780")));
        QCOMPARE(active_editor_page()->windowTitle(), QStringLiteral("76780"));
        QCOMPARE(ctl<QLabel>("txtSoftnr")->text(), QStringLiteral("-"));
        QCOMPARE(ctl<QLineEdit>("txtStartzeit")->text(), QStringLiteral("10"));
        QCOMPARE(ctl<QLineEdit>("txtAdressOffset")->text(), QStringLiteral("-"));
        QCOMPARE(ctl<QLineEdit>("txtReportAdr")->text(), QStringLiteral("2047"));
        // Without a module count no offset is accepted: the LNCV keeps what it held.
        type_into("txtAdressOffset", -1, "5");
        QCOMPARE(ctl<QLineEdit>("txtAdressOffset")->text(), QStringLiteral("-"));
        QCOMPARE(lncv_values[4], 12);
        QCOMPARE(ui::shown().last().text, get_text(1620));
        QCOMPARE(QApplication::focusWidget(), ctl("txtAdressOffset"));
        // Accepted values at the upper end still show at the next fill.
        type_into("txtAnzS88", -1, "31");
        QCOMPARE(lncv_values[3], 31);
        type_into("txtAdressOffset", -1, "1551");
        QCOMPARE(lncv_values[4], 1551);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        type_into("txtAdressOffset", -1, "1552");
        QCOMPARE(lncv_values[4], 1551);
        type_into("txtAdressOffset", -1, "1551");
        type_into("txtStartzeit", -1, "300");
        QCOMPARE(ctl<QLineEdit>("txtStartzeit")->text(), QStringLiteral("?"));
        QCOMPARE(ui::shown().last().text, get_text(1617));
        // Emptied, the box is refused with the message: the address stays.
        const int report_address = lncv_values[5];
        type_into("txtReportAdr", -1, "");
        QCOMPARE(lncv_values[5], report_address);
        QCOMPARE(ui::shown().last().text, get_text(1618));
        fill_current_editor();
        QCOMPARE(ctl<QLineEdit>("txtAnzS88")->text(), QStringLiteral("31"));
        QCOMPARE(ctl<QLineEdit>("txtAdressOffset")->text(), QStringLiteral("1551"));
    }

    // A paste passes the filter that typing passes, in every box of every editor
    // window that refuses a typed letter: "12abc" changes nothing, "12" ends as
    // typing it does. The toolbar's address box counts too.
    void pasteObeysTheKeyFilter_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &w : registered_editor_windows())
            QTest::newRow(qPrintable(w)) << w;
    }
    void pasteObeysTheKeyFilter()
    {
        QFETCH(QString, window);
        EditorForm *form = editor_form(window);
        QVERIFY(form);
        show_editor_form(form);
        const auto paste = [](QLineEdit *box, const QString &text) {
            QApplication::clipboard()->setText(text);
            box->selectAll();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        };
        const auto check = [&](QLineEdit *box) {
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly())
                return;
            box->setFocus();
            box->setText(QStringLiteral("7"));
            box->selectAll();
            QTest::keyClick(box, Qt::Key_A);
            if (box->text() != QLatin1String("7"))
                return; // a box for text
            paste(box, QStringLiteral("12abc"));
            QVERIFY2(box->text() == QLatin1String("7"), qPrintable(box->objectName() + ": " + box->text()));
            paste(box, QStringLiteral("12"));
            const QString pasted = box->text();
            // The field's own rules answer the paste as they answer typing.
            box->setEnabled(true);
            box->setText(QStringLiteral("7"));
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("12"));
            QVERIFY2(pasted == box->text(), qPrintable(box->objectName() + ": " + pasted + " / " + box->text()));
        };
        const auto check_page = [&] {
            for (QLineEdit *box : form->findChildren<QLineEdit *>())
                check(box);
        };
        check_page();
        for (QTabWidget *tabs : form->findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                check_page();
            }
        QLineEdit *address = module_address_box();
        QVERIFY(address);
        check(address);
    }

    // Keys that change no text (Return, arrows, Home, End, Tab) store nothing in any box
    // of any editor window, not even where the box shows another value than its LNCV
    // (as after a refused entry): only the user's change of a text stores.
    void keysThatChangeNoTextStoreNothing_data() { pasteObeysTheKeyFilter_data(); }
    void keysThatChangeNoTextStoreNothing()
    {
        QFETCH(QString, window);
        EditorForm *form = editor_form(window);
        QVERIFY(form);
        show_editor_form(form);
        const auto check_page = [&] {
            for (QLineEdit *box : form->findChildren<QLineEdit *>()) {
                if (!box->isVisible() || !box->isEnabled() || box->isReadOnly())
                    continue;
                box->setFocus();
                box->setText(QStringLiteral("7"));
                for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                                    Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_Tab}) {
                    const LncvTable before = lncv_values;
                    // The release of a Tab reaches the box the focus moved to.
                    QTest::keyPress(box, key);
                    QWidget *now = QApplication::focusWidget();
                    QTest::keyRelease(now ? now : box, key);
                    const auto changed = std::ranges::mismatch(before.v, lncv_values.v).in1 - before.v.begin();
                    QVERIFY2(lncv_values.v == before.v,
                             qPrintable(QStringLiteral("%1 %2: LNCV %3")
                                            .arg(box->objectName(), QKeySequence(key).toString())
                                            .arg(changed)));
                }
            }
        };
        check_page();
        for (QTabWidget *tabs : form->findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                check_page();
            }
    }

    // Every control of every window carries its name as written, "cmdLöschen" included:
    // no name is UTF-8 read as Latin-1.
    void controlNamesAsWritten_data() { pasteObeysTheKeyFilter_data(); }
    void controlNamesAsWritten()
    {
        QFETCH(QString, window);
        EditorForm *form = editor_form(window);
        QVERIFY(form);
        for (const QObject *o : form->findChildren<QObject *>()) {
            const QString name = o->objectName();
            const bool latin1 = std::ranges::all_of(name, [](QChar c) { return c.unicode() < 256; });
            const QString as_utf8 = latin1 ? QString::fromUtf8(name.toLatin1()) : name;
            QVERIFY2(as_utf8 == name || as_utf8.contains(QChar::ReplacementCharacter),
                     qPrintable(window + ": " + name));
        }
        if (window == QLatin1String("frmBlo2") || window == QLatin1String("frm81510_2"))
            QVERIFY(form->findChild<QWidget *>(QStringLiteral("cmdLöschen")));
    }

    // Every caption shows whole and every box holds five digits, on every tab page, also
    // when the window is smaller than the page.
    void captionsFitAtAnySize_data()
    {
        QTest::addColumn<QString>("article");
        for (const char *a : {"72140", "73220", "73230", "73250", "76710", "76730", "76780"})
            QTest::newRow(a) << QString::fromLatin1(a);
        QTest::newRow("switch commands") << QStringLiteral("73230+");
    }
    void captionsFitAtAnySize()
    {
        QFETCH(QString, article);
        const bool commands = article.endsWith(u'+');
        main_window()->resize(640, 480);
        EditorForm *form = open_article(article.left(5));
        QVERIFY(form);
        if (commands) {
            ctl<QPushButton>("cmdErweitert")->click();
            form = active_editor_page();
            QCOMPARE(form->objectName(), QStringLiteral("frm732301"));
        }
        auto check_visible = [form] {
            QCoreApplication::processEvents();
            // The window fits the area that shows it, so its own scroll bars reach every control.
            QWidget *area = main_window()->mdi()->viewport();
            QVERIFY(area->rect().contains(QRect(form->mapTo(area, QPoint(0, 0)), form->size())));
            for (QWidget *w : form->findChildren<QWidget *>()) {
                if (!w->isVisibleTo(form) || w->objectName().isEmpty())
                    continue;
                const QString name = w->objectName();
                if (auto *e = qobject_cast<QLineEdit *>(w)) {
                    QVERIFY2(e->width() > e->fontMetrics().horizontalAdvance(QStringLiteral("65535")) + 8,
                             qPrintable(name));
                } else if (auto *b = qobject_cast<QPushButton *>(w)) {
                    QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(b->text()) + 8, qPrintable(name));
                } else if (qobject_cast<QAbstractButton *>(w) ||
                           (qobject_cast<QLabel *>(w) && !static_cast<QLabel *>(w)->wordWrap())) {
                    QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(name));
                    QVERIFY2(w->height() >= w->minimumSizeHint().height(), qPrintable(name));
                }
            }
        };
        check_visible();
        for (QTabWidget *tabs : form->findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                check_visible();
            }
        main_window()->resize(800, 600);
    }
};

QTEST_MAIN(TestModuleEditors)
#include "tst_module_editors.moc"
