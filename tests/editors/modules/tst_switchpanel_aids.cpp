// The switch-panel windows driven through their widgets: the start window, the
// address-row aids 1 and 2, the key functions of aid 3 and the lamp conditions of aid 4.
#include "switchpanel_fixture.h"

#include "editors/modules/switchpanel/switchpanel_codec.h"
#include "services/catalogue.h"
#include "support/test_env.h"
#include "support/user_input.h"
#include "texts/texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <map>

using namespace sptest;

using Cells = std::map<int, int>;
// Lets a Cells value travel through QTest::addColumn and QFETCH, which need a known metatype. The
// macro takes a single argument, so the map type goes in under its alias: the comma in
// std::map<int, int> would split it into two.
Q_DECLARE_METATYPE(Cells)

namespace
{

// Writes each value to the current and to the read LNCVs, so a test starts with no difference
// between the two. Cells not named keep what they hold. Call it before open_panel(), since the
// loaders read the LNCVs while the window opens.
void preset(const Cells &cells)
{
    for (auto [n, v] : cells)
        lncv_values[n] = lncv_values_read[n] = v;
}

// A control that is not found, or is no button, counts as not checked. The test therefore goes on
// to report the failed check instead of stopping at a null pointer.
bool checked(const QString &name, int index)
{
    auto *b = ctl<QAbstractButton>(name, index);
    return b && b->isChecked();
}

// isEnabled() gives the effective state, so a control inside a disabled parent counts as disabled
// too.
bool enabled(const QString &name, int index = -1)
{
    QWidget *w = ctl(name, index);
    return w && w->isEnabled();
}

// Finds the caption by the widget's real type, because buttons and labels have text() while a
// group box has title(). A widget of another kind yields the placeholder, which makes the
// comparison in windows() fail instead of passing unnoticed.
QString caption_of(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    return QStringLiteral("<no caption>");
}

// The position in the array is the aid's number, 0 being the start window, so the order of the
// list matters. The index is not checked and must lie in 0 to 4. The array is static, which keeps
// the returned reference valid after the call.
const std::vector<sp::Caption> &captions_of(int window)
{
    static const std::vector<sp::Caption> all[] = {sp::start_window_captions(), sp::key_pair_aid().captions,
                                                   sp::single_key_aid().captions, sp::key_function_captions(),
                                                   sp::lamp_captions()};
    return all[window];
}

// Tab k of aid 3 in use with key s alone (and target t when t > 0).
void use_tab(int k, int s, int t = 0)
{
    // Controls of tab k carry indices that start at 10 * k: tab 2 has its boxes at 20 and its
    // options at 20, 21 and 22.
    const int p = 10 * k;
    show_tab(k);
    // A click toggles the box, so the tab must not be in use yet; otherwise this would take it out
    // of use.
    click("chkVerwenden", p);
    pick("cmbST", p, s);
    if (t > 0) {
        // The start box must be ticked before the target is picked, because cmbZT stays disabled
        // until then.
        click("chkStart", p);
        pick("cmbZT", p, t);
    }
}

} // namespace

// Most tests follow one path: preset LNCVs, open a window, work its widgets, then compare
// lncv_values and the messages in ui::shown(). An address is stored as address * 10 plus a digit
// for the state, so 12 with digit 3 is 123. Key 10 counts as 0 in LNCV numbers: key k switches on
// through 10 + k % 10 and off through 20 + k % 10, while start s with target t has 100 + 10 * (s %
// 10) + t % 10. A key alone repeats its digit, so key 3 has LNCV 133.
class TestSwitchPanelAids : public QObject
{
    Q_OBJECT
    TestEnv env_;

private slots:
    // Runs once before all tests. The main window made here is shared by them and must be visible
    // and active, or the focus changes that the address boxes react to would not arrive.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        load_catalogue(); // the article's highest LNCV
        MainWindow *mw = ensure_main_window();
        // A line edit outside the editor pages. aid3TabLeftShowsHeld() clicks it to take the
        // keyboard away from a tab. The bar is a child of the main window, which deletes it.
        auto *bar = new QWidget(mw);
        bar->setObjectName(QStringLiteral("frmMainBar"));
        (new QLineEdit(bar))->setObjectName(QStringLiteral("Text1"));
        mw->show();
        mw->activateWindow();
    }
    // Puts back the responder that answers Ok before each test and each data row, so an answer set
    // by loaderQuestions() does not reach the next one.
    void init()
    {
        close_all();
        ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); }, {}});
    }
    // QTest calls this after a failed test as well, so a window left open by an early return is
    // closed here.
    void cleanup() { close_all(); }

    void windows_data()
    {
        QTest::addColumn<int>("aid");
        for (int aid = 0; aid <= 4; ++aid)
            QTest::newRow(QByteArray::number(aid)) << aid;
    }
    // Every window carries its captions and goes back to the start window.
    void windows()
    {
        QFETCH(int, aid);
        EditorForm *page = open_panel(aid);
        QVERIFY(page);
        // The tag is the article number, followed by the aid's number except for the start window:
        // aid 2 gives 743002. The object name is the same tag after "frm".
        const QString tag = aid ? QStringLiteral("74300%1").arg(aid) : QStringLiteral("74300");
        QCOMPARE(page->objectName(), QStringLiteral("frm") + tag);
        QCOMPARE(current_form_tag, tag);
        QCOMPARE(current_editor_form.data(), page);
        QCOMPARE(page->windowTitle(), QStringLiteral("74300"));
        for (const sp::Caption &c : captions_of(aid)) {
            QWidget *w = page->control(QString::fromStdString(c.control), c.index);
            const QString name = QString::fromStdString(c.control) + '_' + QString::number(c.index);
            QVERIFY2(w, qPrintable(name));
            // QVERIFY2 is used so that a failure names the control, for example one with index 12
            // as name_12; a plain comparison would show the texts only.
            QVERIFY2(caption_of(w) == get_text(c.text), qPrintable(name));
        }
        QVERIFY(ui::shown().isEmpty());
        if (aid == 0) {
            // Clearing needs programming on: nothing shown, nothing sent.
            click("cmdLoeschen");
            QVERIFY(ui::shown().isEmpty());
            return;
        }
        QTest::mouseClick(ctl("cmdZurueck"), Qt::LeftButton);
        QCOMPARE(current_form_tag, QStringLiteral("74300"));
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm74300"));
        // The page may be hidden itself or sit in a hidden parent; either counts as left. The
        // parent is only asked when the page itself is not hidden.
        QVERIFY(page->isHidden() || !page->parentWidget()->isVisible());
    }

    // Each row names one LNCV of the address row and lists its value after every key, so the list
    // has as many entries as there are keys. Which LNCV is watched fixes the last digit: 11 ends
    // in 0 for aid 1, 122 in 1, and 111 in 4 for aid 2.
    void typing_data()
    {
        QTest::addColumn<int>("aid");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("lncv");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("message"); // text number of the last message, 0 none
        QTest::newRow("aid 1: 123") << 1 << 0 << "123" << 11 << QList<int>{10, 120, 1230} << 0;
        // A number refused with a message changes nothing: the row holds what it held before.
        QTest::newRow("aid 1: 3000") << 1 << 0 << "3000" << 122 << QList<int>{31, 301, 3001, kNoValue} << 8113;
        // Backspace stores as well: 12 gives 121, the first Backspace goes back to 11, and the
        // second leaves an empty box that stores 0, not kNoValue.
        QTest::newRow("aid 1: deleting all") << 1 << 4 << "12\b\b" << 100 << QList<int>{11, 121, 11, 0} << 0;
        QTest::newRow("aid 2: 2049") << 2 << 0 << "2049" << 111 << QList<int>{24, 204, 2044, kNoValue} << 8115;
        // 2048 is the highest address aid 2 takes. Row 9 is key 10, whose switch-off LNCV is 20,
        // so the last value is 2048 * 10 + 1 = 20481.
        QTest::newRow("aid 2: 2048") << 2 << 9 << "2048" << 20 << QList<int>{21, 201, 2041, 20481} << 0;
        // The minus and the x are dropped, so the value after each of them equals the one before
        // it. Only the 7 stores, as 74.
        QTest::newRow("aid 2: minus and letters") << 2 << 9 << "-7x" << 100 << QList<int>{66666, 74, 74} << 0;
        // Twenty digits, far more than an int can hold. The first three are stored as 94, 994 and
        // 9994; 9999 is already above 2048, so that key and the 16 after it give kNoValue.
        QList<int> saturated{94, 994, 9994};
        for (int i = 0; i < 17; ++i)
            saturated << kNoValue;
        QTest::newRow("aid 2: long run of digits") << 2 << 1 << "99999999999999999999" << 122 << saturated << 8115;
    }
    void typing()
    {
        QFETCH(int, aid);
        QFETCH(int, row);
        QFETCH(QString, keys);
        QFETCH(int, lncv);
        QFETCH(QList<int>, values);
        QFETCH(int, message);
        QVERIFY(open_panel(aid));
        auto *box = ctl<QLineEdit>("txtAdr", row);
        box->setFocus();
        QCOMPARE(box->text(), QString());      // entering a "-" box empties it ...
        QCOMPARE(lncv_values[lncv], kNoValue); // ... without storing
        QCOMPARE(type_keys("txtAdr", row, keys, lncv), values);
        // With no message expected the list must be empty. Otherwise the number of messages is
        // left open and the lines below look at the last one.
        QCOMPARE(ui::shown().isEmpty() ? 0 : ui::shown().size(), message ? int(ui::shown().size()) : 0);
        if (message) {
            QCOMPARE(ui::shown().last().text, get_text(message));
            QCOMPARE(ui::shown().last().title, get_text(message + 1));
            QCOMPARE(ui::shown().last().style, int(ui::OkOnly));
        }
        // Every store counts as an edit, so closing asks to save.
        QCOMPARE(values_modified, values.last() != kNoValue);
        // Applies to rows that end with an empty box. Moving the focus to another row must bring
        // back the "-" for display without changing the LNCV, so a stored 0 stays 0.
        if (box->text().isEmpty()) {
            ctl("txtAdr", row == 0 ? 1 : 0)->setFocus();
            QCOMPARE(box->text(), QStringLiteral("-"));
            QCOMPARE(lncv_values[lncv], values.last());
        }
    }

    // Data that belongs to another aid makes the loader ask whether to clear it. The "after"
    // column lists only the cells worth checking, not the whole LNCV table.
    void loaderQuestions_data()
    {
        QTest::addColumn<int>("aid");
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes"); // rows 0 and 1
        QTest::addColumn<bool>("asks");
        QTest::addColumn<Cells>("after");
        // Address 5 as aid 2 stores it for key 1: on 50, off 51, and 54 in the LNCV of the key
        // alone. Aid 1 instead spreads an address over keys 1 and 2, with digit 0 or 1 in all six
        // LNCVs, as in the next constant.
        const Cells aid2_key1{{11, 50}, {21, 51}, {111, 54}};
        const Cells aid1_pair1{{11, 50}, {12, 51}, {21, 51}, {22, 50}, {111, 50}, {122, 51}};
        const Cells cleared1{{11, 0}, {12, 0}, {21, 0}, {22, 0}, {111, 0}, {122, 0}};
        QTest::newRow("aid-2 data in aid 1, yes")
            << 1 << aid2_key1 << int(ui::Yes) << QStringList{"-", "-"} << true << cleared1;
        QTest::newRow("aid-2 data in aid 1, no")
            << 1 << aid2_key1 << int(ui::No) << QStringList{"-", "-"} << true << aid2_key1;
        QTest::newRow("aid-1 data in aid 2, yes")
            << 2 << aid1_pair1 << int(ui::Yes) << QStringList{"-", "-"} << true << cleared1;
        QTest::newRow("aid-2 data in aid 2")
            << 2 << aid2_key1 << int(ui::Yes) << QStringList{"5", "-"} << false << aid2_key1;
        // A single foreign value is enough for the question, and a yes writes 0 to all six LNCVs
        // of the pair, including the five that held nothing.
        QTest::newRow("stray switch-off, yes")
            << 1 << Cells{{22, 30}} << int(ui::Yes) << QStringList{"-", "-"} << true << cleared1;
        Cells with_combination = aid1_pair1;
        // LNCV 123 is start key 2 with target key 3. No address row can show it, so the loader
        // asks about it although row 0 reads as address 5. The answer decides about 123 alone; the
        // row stays either way.
        with_combination[123] = 20;
        Cells kept = with_combination;
        QTest::newRow("combination, no") << 1 << with_combination << int(ui::No) << QStringList{"5", "-"} << true
                                         << kept;
        Cells gone = with_combination;
        gone[123] = 0;
        QTest::newRow("combination, yes")
            << 1 << with_combination << int(ui::Yes) << QStringList{"5", "-"} << true << gone;
        // LNCV 130 is start key 3 with target key 10. Clearing it must not touch key 3's own LNCV
        // 13, which still reads 66666.
        QTest::newRow("combination in aid 2, yes")
            << 2 << Cells{{130, 20}} << int(ui::Yes) << QStringList{"-", "-"} << true << Cells{{130, 0}, {13, 66666}};
        // Address 0 differs from a cleared pair only by the digits: 0 * 10 + 1 leaves a 1 in LNCVs
        // 12, 21 and 122. The box therefore shows "0" and not "-".
        QTest::newRow("0 pattern") << 1 << Cells{{11, 0}, {12, 1}, {21, 1}, {22, 0}, {111, 0}, {122, 1}} << int(ui::Yes)
                                   << QStringList{"0", "-"} << false << Cells{{12, 1}};
    }
    void loaderQuestions()
    {
        QFETCH(int, aid);
        QFETCH(Cells, cells);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(bool, asks);
        QFETCH(Cells, after);
        preset(cells);
        // The answer has to be in place before open_panel(), because the loader asks while the
        // window opens.
        ui::set_responder({[answer](const ui::Shown &) { return answer; }, {}});
        QVERIFY(open_panel(aid));
        ctl("cmdZurueck")->setFocus(); // the first box has the focus and shows "" for "-"
        QCOMPARE((QStringList{text_of("txtAdr", 0), text_of("txtAdr", 1)}), boxes);
        QCOMPARE(ui::shown().size(), asks ? 1 : 0);
        for (auto [n, v] : after)
            QVERIFY2(lncv_values[n] == v, qPrintable(QString::number(n)));
        if (!asks)
            return;
        const ui::Shown &q = ui::shown().first();
        if (aid == 1) {
            QCOMPARE(q.text, get_text(8129));
            QCOMPARE(q.title, get_text(8130));
            QCOMPARE(q.style, int(ui::YesNo));
        } else {
            QCOMPARE(q.text, get_text(8131) + get_text(8132) + "\r\n" + get_text(8133));
            QCOMPARE(q.title, QStringLiteral("Korvista"));
            QCOMPARE(q.style, int(ui::YesNo | ui::Question));
        }
        // Only a yes changes LNCVs, so only a yes marks them as modified.
        QCOMPARE(values_modified, answer == ui::Yes);
        // Closing after the loader cleared LNCVs asks to save them.
        ui::clear_shown();
        // The save question is answered with no, and the editor must still close. The list was
        // emptied just before, so the count below holds only what closing itself shows.
        ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}});
        QVERIFY(close_editor_form(active_editor_page()));
        QCOMPARE(ui::shown().size(), answer == ui::Yes ? 1 : 0);
    }

    void aid3Activation()
    {
        QVERIFY(open_panel(3));
        for (int k = 1; k <= 20; ++k) {
            QCOMPARE(tab_caption(k), QStringLiteral("---"));
            // isHidden() looks at the widget's own state. isVisible() would also be false for a
            // frame on a tab that is not in front and so prove nothing here.
            QVERIFY(ctl("Frame6", 10 * k)->isHidden());
            QCOMPARE(ctl<QComboBox>("cmbST", 10 * k)->currentText(), QStringLiteral(" "));
        }
        QCOMPARE(ctl<QComboBox>("cmbZT", 200)->count(), 11);
        show_tab(1);
        click("chkVerwenden", 10);
        QVERIFY(!ctl("Frame6", 10)->isHidden());
        QCOMPARE(tab_caption(1), get_text(8165));
        QVERIFY(!enabled("cmbZT", 10));
        click("chkStart", 10);
        QVERIFY(enabled("cmbZT", 10));
        QCOMPARE(ctl<QComboBox>("cmbZT", 10)->currentIndex(), 0);
        // Only digits and Backspace reach the boxes.
        click("opSchalt1", 10);
        ctl("Text2", 10)->setFocus();
        // Focus has already emptied the box. Both keys are dropped, so it stays empty and gets its
        // "-" back once the focus moves to cmbST.
        QTest::keyClicks(ctl("Text2", 10), "-a");
        QCOMPARE(text_of("Text2", 10), QString());
        ctl("cmbST", 10)->setFocus();
        QCOMPARE(text_of("Text2", 10), QStringLiteral("-"));
        QVERIFY(ui::shown().isEmpty());
    }

    // Key 3 alone through kinds and states: what LNCV 133 holds after each step.
    void aid3KeyAlone()
    {
        QVERIFY(open_panel(3));
        use_tab(1, 3);
        click("opSchalt1", 10);
        QCOMPARE(lncv_values[133], kNoValue);
        // The accessory kind opens the state options and keeps the controls of the other two
        // kinds, feedback and route, disabled.
        QVERIFY(enabled("opRG1", 12) && !enabled("opBelfr1", 10) && !enabled("txtGruppe", 10));
        // No state was clicked, yet the address is stored with digit 0, that is red: 12 gives 120.
        QCOMPARE(type_keys("Text2", 10, "12", 133), (QList<int>{10, 120}));
        click("opRG1", 11);
        QCOMPARE(lncv_values[133], 121);
        click("opRG1", 12);
        QCOMPARE(lncv_values[133], 124);
        // Feedback without free or occupied stores nothing yet.
        click("opSchalt1", 11);
        QCOMPARE(lncv_values[133], 124);
        // Changing the kind unchecks the old state, since digit 4 belongs to the accessory. The
        // address stays in its box for the new kind.
        QVERIFY(!checked("opRG1", 12) && !enabled("opRG1", 12) && enabled("opBelfr1", 11));
        QCOMPARE(text_of("Text2", 10), QStringLiteral("12"));
        click("opBelfr1", 11);
        // Occupied is digit 3 and free is digit 2, so address 12 becomes 123 and then 122.
        QCOMPARE(lncv_values[133], 123);
        click("opBelfr1", 10);
        QCOMPARE(lncv_values[133], 122);
        // Back to the accessory: red at once, address kept.
        click("opSchalt1", 10);
        QCOMPARE(lncv_values[133], 120);
        QVERIFY(!checked("opBelfr1", 10) && !checked("opRG1", 10));
        QVERIFY(values_modified);
        // Taking the tab out of use stores 0 in its LNCV instead of restoring the unset value.
        click("chkVerwenden", 10);
        QCOMPARE(lncv_values[133], 0);
        QCOMPARE(tab_caption(1), QStringLiteral("---"));
        QVERIFY(ctl("Frame6", 10)->isHidden());
        QVERIFY(ui::shown().isEmpty());
    }

    void aid3Combination()
    {
        // The digit 9 stands for no function, so the loader refuses both entries. Nonzero values
        // are needed here to see the clean-up write 0 over them.
        preset({{122, 99}, {125, 99}});
        QVERIFY(open_panel(3));
        ui::clear_shown(); // the loader's refusals of 99
        use_tab(1, 2, 5);
        click("opSchalt1", 10);
        click("opRG1", 10);
        QVERIFY(ctl("Text2", 10)->hasFocus());
        QCOMPARE(type_keys("Text2", 10, "7", 125), QList<int>{70});
        QCOMPARE(lncv_values[122], 0); // no tab names it
        // Without its target, start key 2 is a key alone. The function moves from LNCV 125 to 122
        // with its value 70, and 125 is cleared so that the old combination does not stay behind.
        click("chkStart", 10);
        QCOMPARE(ctl<QComboBox>("cmbZT", 10)->currentIndex(), 0);
        QVERIFY(!enabled("cmbZT", 10));
        QCOMPARE(lncv_values[122], 70);
        QCOMPARE(lncv_values[125], 0);
        QVERIFY(ui::shown().isEmpty());
    }

    void aid3Route()
    {
        QVERIFY(open_panel(3));
        // hasFocus() and the handling of a box being left depend on an active window, so it is
        // made active explicitly.
        QApplication::setActiveWindow(main_window());
        use_tab(1, 1);
        type_into("Text2", 10, "44");
        click("opSchalt1", 12);
        // The route kind has no address, so the 44 is dropped and the focus goes to the group box,
        // which has to be filled first.
        QCOMPARE(text_of("Text2", 10), QStringLiteral("-"));
        QVERIFY(!enabled("Text2", 10) && enabled("txtGruppe", 10) && enabled("txtStr", 10));
        QVERIFY(ctl("txtGruppe", 10)->hasFocus());
        type_into("txtGruppe", 10, "2");
        QCOMPARE(lncv_values[111], kNoValue); // the route box still holds "-"
        type_into("txtStr", 10, "5");
        // A group takes eight addresses from 2001 on, and two routes share an address, told apart
        // by the digit. Group 2 starts at 2009, route 5 lies two addresses on at 2011 and is the
        // odd one: 20110.
        QCOMPARE(lncv_values[111], 20110);
        // Entered again and emptied: refused, the route typed before stays.
        tab_away();
        retype_box(ctl<QLineEdit>("txtStr", 10), "");
        QCOMPARE(lncv_values[111], 20110);
        QCOMPARE(messages(), QStringList{get_text(8123)});
        QCOMPARE(ui::shown().last().text, get_text(8123));
        QCOMPARE(ui::shown().last().title, get_text(8124));
        // The group box is of the route's entry: the emptied route stays in its box
        // for it, and a group typed takes that route, refused as well.
        type_into("txtGruppe", 10, "4");
        QCOMPARE(text_of("txtStr", 10), QString());
        QCOMPARE(messages().last(), get_text(8121));
        QCOMPARE(ui::shown().last().title, get_text(8122));
        type_into("txtGruppe", 10, "3");
        // Group 3 is accepted, but the route box is still empty, so the message about the route
        // comes again and LNCV 111 keeps its value.
        QCOMPARE(messages(), (QStringList{get_text(8123), get_text(8121), get_text(8123)}));
        QCOMPARE(lncv_values[111], 20110);
        type_into("txtStr", 10, "5");
        QCOMPARE(lncv_values[111], 20190);
        type_into("txtStr", 10, "16");
        // Group 3 starts at 2017; route 16 is the second on the group's eighth address, 2024, so
        // the value ends in 1: 20241.
        QCOMPARE(lncv_values[111], 20241);
        click("opSchalt1", 10);
        QCOMPARE(text_of("txtGruppe", 10), QStringLiteral("-"));
        QCOMPARE(text_of("txtStr", 10), QStringLiteral("-"));
    }

    // Loaded entries show as they are and are stored back unchanged; the first store
    // clears the refused entry.
    void aid3Loader()
    {
        // Valid entries fill the tabs in the order of their LNCVs: 100, 111, 122 and 123 go to
        // tabs 1 to 4. 105 is refused for its digit 7; 150, which is unset, and 160, which is 0,
        // are passed over without a message.
        preset({{100, 20}, {105, 27}, {111, 20010}, {122, 20300}, {123, 20014}, {150, 66666}, {160, 0}});
        QVERIFY(open_panel(3));
        QCOMPARE(messages(), QStringList{get_text(8138) + " 105" + get_text(8135) + " 10,  5" + get_text(8137)});
        QCOMPARE(ui::shown().first().title, get_text(8139));
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(tab_caption(k), get_text(8140));
        QCOMPARE(tab_caption(5), QStringLiteral("---"));
        QCOMPARE(ctl<QComboBox>("cmbST", 10)->currentText(), QStringLiteral("10"));
        QVERIFY(checked("opSchalt1", 10) && checked("opRG1", 10) && !checked("chkStart", 10));
        QCOMPARE(text_of("Text2", 10), QStringLiteral("2"));
        // 20010 is address 2001 with digit 0 and reads as group 1, route 1. 20300 lies past 2024,
        // the last address of group 3, and 20014 ends in 4, so both show as accessory addresses on
        // tabs 3 and 4.
        QVERIFY(checked("opSchalt1", 22));
        QCOMPARE(text_of("txtGruppe", 20), QStringLiteral("1"));
        QCOMPARE(text_of("txtStr", 20), QStringLiteral("1"));
        QVERIFY(checked("opSchalt1", 30) && checked("opRG1", 30));
        QCOMPARE(text_of("Text2", 30), QStringLiteral("2030"));
        QVERIFY(checked("chkStart", 40) && checked("opSchalt1", 40) && checked("opRG1", 42));
        QCOMPARE(ctl<QComboBox>("cmbZT", 40)->currentText(), QStringLiteral("3"));
        QCOMPARE(text_of("Text2", 40), QStringLiteral("2001"));
        QCOMPARE(lncv_values[105], 27); // the loader changes nothing
        show_tab(3);
        // Clicks a state that is already chosen. This still stores, so the value is built again
        // from the widgets and must come out as it was loaded.
        click("opRG1", 30);
        show_tab(4);
        click("opRG1", 42);
        QCOMPARE(lncv_values[122], 20300);
        QCOMPARE(lncv_values[123], 20014);
        QCOMPARE(lncv_values[100], 20);
        QCOMPARE(lncv_values[111], 20010);
        QCOMPARE(lncv_values[105], 0);
        // The first store also turns the unset 150 into 0, because no tab names it.
        QCOMPARE(lncv_values[150], 0);
    }

    // A choice that stored nothing (a kind without its state, a start key without
    // its target) gives way to the function the tab's LNCV holds once the keyboard
    // leaves the tab; the tab stays in its place. Unticked meanwhile, the tab
    // clears that function.
    void aid3TabLeftShowsHeld()
    {
        // LNCV 100 comes first in order and takes tab 1, so key 3 with address 12 is on tab 2.
        preset({{133, 120}, {100, 20}});
        QVERIFY(open_panel(3));
        QApplication::setActiveWindow(main_window());
        show_tab(2);
        QVERIFY(checked("opRG1", 20));
        click("opSchalt1", 21);
        click("chkStart", 20);
        QVERIFY(checked("opSchalt1", 21) && checked("chkStart", 20));
        QCOMPARE(lncv_values[133], 120);
        click(main_window()->findChild<QLineEdit *>(QStringLiteral("Text1")));
        QVERIFY(checked("opSchalt1", 20) && checked("opRG1", 20) && !checked("chkStart", 20));
        QCOMPARE(ctl<QComboBox>("cmbST", 20)->currentText(), QStringLiteral("3"));
        QCOMPARE(text_of("Text2", 20), QStringLiteral("12"));
        QCOMPARE(lncv_values[133], 120);
        // Ticks the start key again without a target, so the widgets describe no complete function
        // when the tab is taken out of use. LNCV 133 must be cleared all the same, and tab 1's
        // LNCV 100 left alone.
        click("chkStart", 20);
        click("chkVerwenden", 20);
        QCOMPARE(lncv_values[133], 0);
        QCOMPARE(lncv_values[100], 20);
        QVERIFY(ui::shown().isEmpty());
    }

    // More valid entries than tabs: the ones left out survive the clean-up.
    void aid3MoreThanTwenty()
    {
        Cells cells;
        // Makes 22 entries with address n - 90 and digit 0: LNCV 119 holds 290 and fills tab 20
        // with "29", while 120 and 121 find no tab.
        for (int n = 100; n < 122; ++n)
            cells[n] = 10 * (n - 90);
        preset(cells);
        QVERIFY(open_panel(3));
        for (int k = 1; k <= 20; ++k)
            QCOMPARE(tab_caption(k), get_text(8140));
        QCOMPARE(text_of("Text2", 200), QStringLiteral("29"));
        type_into("Text2", 10, "77");
        QCOMPARE(lncv_values[100], 770);
        QCOMPARE(lncv_values[120], 300);
        QCOMPARE(lncv_values[121], 310);
        QVERIFY(ui::shown().isEmpty());
    }

    // A box left after typing shows what its LNCVs hold, as the aid's loader shows it.
    void leftBoxShowsHeld_data()
    {
        QTest::addColumn<int>("aid");
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("lncv");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        // A refused number leaves the row as it was, not the prefix its keys stored.
        QTest::newRow("aid 1: 3000 refused") << 1 << Cells{} << "txtAdr" << 0 << "3000" << 11 << kNoValue << "-";
        // The keys 2, 0 and 4 would leave 2041 in LNCV 20; once the box is left, the value from
        // before the typing has to be back.
        QTest::newRow("aid 2: 2049 refused") << 2 << Cells{} << "txtAdr" << 9 << "2049" << 20 << kNoValue << "-";
        QTest::newRow("aid 2: 2049 refused, 7 kept")
            << 2 << Cells{{10, 70}, {20, 71}, {100, 74}} << "txtAdr" << 9 << "2049" << 20 << 71 << "7";
        // Aid 3 takes no address 0, so 12 comes back. Aid 4 does take it, as aid4FieldStates()
        // shows.
        QTest::newRow("aid 3: address 0 refused")
            << 3 << Cells{{133, 120}} << "Text2" << 10 << "0" << 133 << 120 << "12";
        QTest::newRow("aid 3: route emptied")
            << 3 << Cells{{111, 20110}} << "txtStr" << 10 << "" << 111 << 20110 << "5";
        QTest::newRow("aid 4: 2049 refused, 5 kept")
            << 4 << Cells{{11, 51}} << "txtAdrEin" << 10 << "2049" << 11 << 51 << "5";
        // Emptying an address box of aid 4 is a valid entry that removes the condition and stores
        // 0. The route box of aid 3 in the row above refuses it and keeps its value.
        QTest::newRow("aid 4: emptied, no condition")
            << 4 << Cells{{11, 51}} << "txtAdrEin" << 10 << "" << 11 << 0 << "-";
    }
    void leftBoxShowsHeld()
    {
        QFETCH(int, aid);
        QFETCH(Cells, cells);
        QFETCH(QString, box);
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(int, lncv);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        preset(cells);
        QVERIFY(open_panel(aid));
        QApplication::setActiveWindow(main_window());
        // Only aids 3 and 4 have tabs, and an index there contains the tab: 10 / 10 is tab 1. For
        // aids 1 and 2 the index is the row itself.
        if (aid > 2)
            show_tab(index / 10);
        auto *e = ctl<QLineEdit>(box, index);
        retype_box(e, typed);
        tab_away();
        QCOMPARE(lncv_values[lncv], stored);
        QCOMPARE(e->text(), shown);
        // Loads the window again from the LNCVs. The text must not change, which shows that
        // leaving a box and loading agree on what to display.
        fill_current_editor();
        QCOMPARE(e->text(), shown);
    }

    // A feedback address typed before its state is stored with the state clicked.
    void feedbackAddressBeforeItsState_data()
    {
        QTest::addColumn<int>("aid");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("state"); // "belegt", index 10 of aid 4's, 11 of aid 3's
        QTest::addColumn<int>("state_index");
        QTest::addColumn<int>("lncv");
        QTest::newRow("aid 3") << 3 << "opSchalt1"
                               << "Text2"
                               << "opBelfr1" << 11 << 133;
        QTest::newRow("aid 4") << 4 << "opSchaltein"
                               << "txtAdrEin"
                               << "opBelfrein" << 10 << 11;
    }
    void feedbackAddressBeforeItsState()
    {
        QFETCH(int, aid);
        QFETCH(QString, kind);
        QFETCH(QString, box);
        QFETCH(QString, state);
        QFETCH(int, state_index);
        QFETCH(int, lncv);
        QVERIFY(open_panel(aid));
        QApplication::setActiveWindow(main_window());
        // A tab of aid 3 needs to be in use with a key before it has an LNCV; here that is 133.
        // The tabs of aid 4 belong to fixed LNCVs and only have to be brought to the front.
        if (aid == 3)
            use_tab(1, 3);
        else
            show_tab(1);
        click(kind, 11);
        auto *e = ctl<QLineEdit>(box, 10);
        retype_box(e, QStringLiteral("7"));
        // Without a state the digit is unknown, so 73 must not be stored yet. The click on the
        // state supplies the 3 and returns the focus to the address box.
        QVERIFY(lncv_values[lncv] != 73);
        click(state, state_index);
        QCOMPARE(QApplication::focusWidget(), e);
        QCOMPARE(lncv_values[lncv], 73);
        tab_away();
        QCOMPARE(e->text(), QStringLiteral("7"));
    }

    void aid4FieldStates()
    {
        // Known zeros on both sides of lamp 2 make it visible when a step stores nothing, and LNCV
        // 22 shows at the end that the switch-off side was never written.
        preset({{12, 0}, {22, 0}});
        QVERIFY(open_panel(4));
        QCOMPARE(help_context_id(active_editor_page()), 330);
        QCOMPARE(help_context_id(ctl("opSchaltein", 10)), 330);
        QCOMPARE(help_context_id(ctl("txtAdraus", 10)), 340);
        // Each of the ten tabs starts with only the kinds selectable. The list of disabled
        // controls mixes both sides of the lamp, on and off.
        for (int base = 10; base <= 100; base += 10) {
            for (const char *kind : {"opSchaltein", "opSchaltaus"})
                QVERIFY(enabled(kind, base) && !checked(kind, base) && !checked(kind, base + 2));
            for (const char *off : {"txtAdrEin", "opRGein", "opBelfraus", "cmbSTein", "cmbZTaus", "chkStartein"})
                QVERIFY2(!enabled(off, base), off);
            QCOMPARE(text_of("txtAdraus", base), QStringLiteral("-"));
        }
        show_tab(2);
        click("opSchaltein", 20);
        QVERIFY(enabled("lblEin", 20) && enabled("txtAdrEin", 20) && enabled("opRGein", 21));
        QVERIFY(!checked("opRGein", 20) && !checked("opRGein", 21) && !enabled("cmbSTein", 20));
        QVERIFY(!enabled("opRGaus", 20) && !enabled("txtAdraus", 20)); // the other side stays
        QCOMPARE(lncv_values[12], 0);
        click("opRGein", 21);
        QCOMPARE(text_of("txtAdrEin", 20), QString());
        QVERIFY(ctl("txtAdrEin", 20)->hasFocus());
        // Digit 1 comes from the state just chosen. The leading 0 alone stores 0; after that 01,
        // 012 and 0125 read as 1, 12 and 125.
        QCOMPARE(type_keys("txtAdrEin", 20, "0125", 12), (QList<int>{0, 11, 121, 1251}));
        // Feedback without a state stores nothing; with one it does.
        click("opSchaltein", 21);
        QVERIFY(!enabled("opRGein", 21) && !checked("opRGein", 21) && enabled("opBelfrein", 21));
        QCOMPARE(lncv_values[12], 1251);
        // The second index is free, digit 2, and the first is occupied, digit 3. In aid 3 the two
        // run the other way round.
        click("opBelfrein", 21);
        QCOMPARE(lncv_values[12], 1252);
        click("opBelfrein", 20);
        QCOMPARE(lncv_values[12], 1253);
        // Keys: nothing until the keys are chosen.
        click("opSchaltein", 22);
        QCOMPARE(text_of("txtAdrEin", 20), QStringLiteral("-"));
        QVERIFY(!enabled("txtAdrEin", 20) && !checked("opBelfrein", 20) && enabled("cmbSTein", 20));
        QVERIFY(enabled("chkStartein", 20) && !enabled("cmbZTein", 20));
        QCOMPARE(lncv_values[12], 1253);
        pick("cmbSTein", 20, 3);
        // A key condition stores the number of the key's LNCV with digit 4: key 3 alone is 133,
        // hence 1334. Ticking the start box without a target leaves that in place.
        QCOMPARE(lncv_values[12], 1334);
        click("chkStartein", 20);
        QVERIFY(enabled("cmbZTein", 20));
        QCOMPARE(lncv_values[12], 1334);
        pick("cmbZTein", 20, 7);
        // Start 3 with target 7 is LNCV 137, stored as 1374. Picking start key 10 next gives 107,
        // since key 10 counts as 0, and so 1074.
        QCOMPARE(lncv_values[12], 1374);
        pick("cmbSTein", 20, 10);
        QCOMPARE(lncv_values[12], 1074);
        QCOMPARE(lncv_values[22], 0);
        QVERIFY(ui::shown().isEmpty());
        QVERIFY(values_modified);
    }

    void aid4SwitchOff2049()
    {
        QVERIFY(open_panel(4));
        show_tab(1);
        click("opSchaltaus", 10);
        click("opRGaus", 10);
        // The switch-off side of tab 1 is LNCV 21. The refused fourth digit leaves 0 there instead
        // of the 2040 stored for 204, and LNCV 11 on the other side is not touched.
        QCOMPARE(type_keys("txtAdraus", 10, "2049", 21), (QList<int>{20, 200, 2040, 0}));
        QCOMPARE(messages(), QStringList{get_text(8125)});
        QCOMPARE(ui::shown().last().title, get_text(8126));
        QCOMPARE(ui::shown().last().style, int(ui::OkOnly));
        QCOMPARE(lncv_values[11], kNoValue);
    }

    void aid4Clear_data()
    {
        QTest::addColumn<int>("tab");
        // Tab 10 is the special case in the numbering: its LNCVs are 10 and 20, not 20 and 30. Tab
        // 3 stands for the plain one with 13 and 23.
        QTest::newRow("tab 3") << 3;
        QTest::newRow("tab 10") << 10;
    }
    void aid4Clear()
    {
        QFETCH(int, tab);
        preset({{13, 1234}, {23, 51}, {10, 1234}, {20, 52}, {14, 70}});
        QVERIFY(open_panel(4));
        const int base = 10 * tab;
        QVERIFY(checked("chkStartein", base));
        show_tab(tab);
        click("clr_ausg", base);
        QCOMPARE(lncv_values[sp::lamp_on_lncv(tab)], 0);
        QCOMPARE(lncv_values[sp::lamp_off_lncv(tab)], 0);
        const int other = tab == 3 ? 10 : 3;
        QCOMPARE(lncv_values[sp::lamp_on_lncv(other)], 1234);
        QCOMPARE(lncv_values[14], 70);
        // Clearing unchecks the kinds and disables the fields, but the tick of the start box stays
        // behind the disabled state.
        QVERIFY(checked("chkStartein", base) && !enabled("chkStartein", base));
        QVERIFY(!checked("opSchaltein", base + 2) && !checked("opSchaltaus", base) && !enabled("cmbSTein", base));
        QVERIFY(checked("opSchaltein", 10 * other + 2));
        QVERIFY(values_modified);
    }

    void aid4Loader()
    {
        // Refused are 20491 for its address above 2048, 2004 because 200 is no key LNCV, 7 for its
        // digit, and 994 because 99 lies below the key LNCVs. The messages follow the LNCV order,
        // each ending with the tab's number.
        preset({{11, 51}, {20, 20483}, {13, 1014}, {12, 20491}, {14, 2004}, {15, 7}, {23, 1234}, {16, 1}, {24, 994}});
        QVERIFY(open_panel(4));
        const QString wrong = get_text(8141);
        QCOMPARE(messages(),
                 (QStringList{wrong + " 12" + get_text(8142) + " 2", wrong + " 14" + get_text(8148) + " 4",
                              wrong + " 15" + get_text(8151) + " 5", wrong + " 24" + get_text(8160) + " 4"}));
        QVERIFY(checked("opSchaltein", 10) && checked("opRGein", 11));
        QCOMPARE(text_of("txtAdrEin", 10), QStringLiteral("5"));
        QVERIFY(checked("opSchaltaus", 101) && checked("opBelfraus", 100));
        QCOMPARE(text_of("txtAdraus", 100), QStringLiteral("2048"));
        // 1014 names LNCV 101, that is start key 10 with target key 1. On the switch-off side 1234
        // names 123, start 2 with target 3.
        QVERIFY(checked("opSchaltein", 32) && checked("chkStartein", 30) && enabled("cmbZTein", 30));
        QCOMPARE(ctl<QComboBox>("cmbSTein", 30)->currentText(), QStringLiteral("10"));
        QCOMPARE(ctl<QComboBox>("cmbZTein", 30)->currentText(), QStringLiteral("1"));
        QCOMPARE(ctl<QComboBox>("cmbSTaus", 30)->currentText(), QStringLiteral("2"));
        QCOMPARE(ctl<QComboBox>("cmbZTaus", 30)->currentText(), QStringLiteral("3"));
        // The digit 4 of the refused 2004 still selects the keys kind on tab 4 and opens its
        // fields. Tab 2, refused for its address, shows no kind at all.
        QVERIFY(checked("opSchaltein", 42) && enabled("cmbSTein", 40) && enabled("chkStartein", 40));
        QVERIFY(!checked("opSchaltein", 20) && !checked("opSchaltein", 21) && !checked("opSchaltein", 22));
        // The value 1 is address 0 with digit 1, a valid condition, so the box shows "0" and not
        // "-".
        QVERIFY(checked("opSchaltein", 60) && checked("opRGein", 61));
        QCOMPARE(text_of("txtAdrEin", 60), QStringLiteral("0"));
        QCOMPARE(lncv_values[12], 20491); // the loader changes nothing
        QVERIFY(!values_modified);
    }
};

// Supplies main() with a QApplication and runs the private slots in the order they are declared.
// The include that follows is needed because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(TestSwitchPanelAids)
#include "tst_switchpanel_aids.moc"
