// A number typed that stores nothing yet, or is not left yet, then a command
// over the real link: the digits stay the user's with their caret, and the
// control that completes them takes them as typed, also clicked straight after
// the command. Pages are reached as the
// user reaches them; each row ends with what the module holds after the write.
#include "command_road_fixture.h"
#include "editors/framework/expert_table.h"

using namespace commandroad;

class TestTypedInPartE2E : public QObject, CommandRoads
{
    Q_OBJECT

    // The module at address 11 read onto the window as the user gets there:
    // the switch commands by their button on the feedback page, an automation
    // page by "weiter" from the mode page.
    void read_onto(const QString &article, const QString &window)
    {
        if (window.startsWith(QLatin1String("frm73"))) {
            double_click_article(article);
            retype_box(module_address_box(), QStringLiteral("11"));
            click_main_button("btn1");
            click_main_button("btn3");
            click(QStringLiteral("cmdErweitert"));
        } else {
            read_and_go_on_to(article, 11, qPrintable(window));
        }
        if (!QTest::currentTestFailed())
            QCOMPARE(active_editor_page()->objectName(), window);
    }

    // A change that is stored, for the close box to ask about; a colour clicked
    // leaves the modified state to the next key.
    static void change_for_the_close_box(bool switch_commands)
    {
        if (switch_commands) {
            auto *other = ctl<QLineEdit>(QStringLiteral("Text1"), 62);
            click_box(other);
            QTest::keyClicks(other, QStringLiteral("5"));
            click(QStringLiteral("optGreen"), 62);
            click_box(other);
            QTest::keyClicks(other, QStringLiteral("0"));
            QCOMPARE(lncv_values[62], 501);
        } else {
            click(QStringLiteral("chkAllgOpt"), 0);
        }
        QVERIFY(values_modified);
    }

private slots:
    void initTestCase() { quiet_offscreen_size_hints(); }
    void init() { start_roads(); }
    void cleanup() { stop(); }

    // A number typed that stores nothing yet: a switch command's address without
    // its colour ("Schaltbefehle für Magnetartikel", track 1's first "belegt"),
    // a sensor distance with the measurement off. Every command leaves the digits
    // in the box with the caret after them and the keyboard there; the next digit
    // goes on from them, and the colour or the tick, also clicked straight after
    // the command, stores the whole number.
    void numberTypedInPartSurvives_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("completes");
        QTest::addColumn<int>("lncv");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("command");
        // The last digit after the command, or none: the colour or the tick
        // clicked straight after it.
        const QList<std::pair<const char *, int>> roads{{", a digit after", 1}, {", completed straight after", 0}};
        for (const auto &[name, command] : kCommandRoads) {
            for (const auto &[then, after] : roads) {
                const QByteArray c = QByteArray(", ") + name + then;
                const auto split = [after](const char *number) {
                    const QString n = QLatin1String(number);
                    return std::pair{n.chopped(after), n.right(after)};
                };
                for (const char *article : {"73220", "73230"})
                    QTest::newRow(QByteArray(article) + " switch command" + c)
                        << article << QByteArray(article).left(4).toInt()
                        << QString(QLatin1String("frm") + article + "1") << "Text1" << 61 << split("123").first
                        << split("123").second << "optRot" << 61 << 1230 << int(command);
                QTest::newRow("81510 distance" + c) << "81510" << 8151 << "frm81510_0"
                                                    << "Text2" << -1 << split("30").first << split("30").second
                                                    << "chkGeschwindigkeit" << 14 << 30 * 1566 << int(command);
                QTest::newRow("81500 distance" + c) << "81500" << 8150 << "frmBetriebsart"
                                                    << "Text2" << -1 << split("30").first << split("30").second
                                                    << "chkGeschwindigkeit" << 14 << 30 * 1566 << int(command);
            }
        }
    }
    void numberTypedInPartSurvives()
    {
        QFETCH(QString, article);
        QFETCH(int, code);
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(QString, next);
        QFETCH(QString, completes);
        QFETCH(int, lncv);
        QFETCH(int, written);
        QFETCH(int, command);
        const bool switch_commands = code < 8000;
        const int m = link_->sim.add_module(code, 11, {{2, 7}, {14, 0}, {lncv, 0}});
        read_onto(article, window);
        if (QTest::currentTestFailed())
            return;
        if (command == int(Command::CloseBoxCancelled))
            change_for_the_close_box(switch_commands);
        if (command == int(Command::ProgrammingOn))
            click_main_button("btn2");
        auto *b = ctl<QLineEdit>(box, index);
        QVERIFY(b);
        click_box(b);
        QCOMPARE(QApplication::focusWidget(), b);
        QTest::keyClicks(b, typed);
        QCOMPARE(b->text(), typed);
        const int held = lncv_values[lncv];

        command_keeps_the_number(Command(command), b, typed);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(lncv_values[lncv], held);
        QTest::keyClicks(QApplication::focusWidget(), next);
        QCOMPARE(b->text(), typed + next);
        click(completes, index < 0 ? -1 : lncv);
        QCOMPARE(lncv_values[lncv], written);
        tab_away();
        shows_the_fill();
        write_at_the_end();
        QCOMPARE(link_->sim.value(m, lncv), written);
    }

    // A number no further digit makes one its box takes is no work in progress,
    // though the box turned it away without a word and a choice of its entry is
    // still open: the second sensor's address above 65535 or below 0 ("Sende
    // Rückmeldung aus LNCV 1" unticked), a distance beyond H0's largest of 41 mm
    // with the measurement off, a switch command's address above 6553 without
    // its colour. Every command, and the expert view and back, leave the
    // keyboard in the box showing what the LNCV holds, selected, and that is what
    // the module and the file get. The valid address bytes above 255, which
    // commands show so already, do over the view switch too.
    void numberOutOfReachGivesWay_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("first"); // typed and left
        QTest::addColumn<QString>("then");  // typed on after it, or over the box where nothing was first
        QTest::addColumn<int>("lncv");
        QTest::addColumn<int>("held");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("command"); // -1: the expert view and back
        QList<std::pair<QByteArray, int>> roads{{"expert view and back", -1}};
        for (const auto &[name, command] : kCommandRoads)
            roads.append({name, int(command)});
        for (const auto &[name, command] : roads) {
            QTest::addRow("81400 second detector 65536, %s", name.constData()) << "81400"
                                                                               << "frm81510_0"
                                                                               << "txtAdrSen" << 1 << "6553"
                                                                               << "6" << 1 << 6553 << "6553" << command;
            QTest::addRow("81510 second sensor 65536, %s", name.constData()) << "81510"
                                                                             << "frm81510_0"
                                                                             << "txtAdrSen" << 1 << "6553"
                                                                             << "6" << 1 << 6553 << "6553" << command;
            QTest::addRow("81510 second sensor -5, %s", name.constData()) << "81510"
                                                                          << "frm81510_0"
                                                                          << "txtAdrSen" << 1 << ""
                                                                          << "-5" << 1 << 12 << "12" << command;
            QTest::addRow("81510 distance 42, %s", name.constData()) << "81510"
                                                                     << "frm81510_0"
                                                                     << "Text2" << -1 << ""
                                                                     << "42" << 14 << 0 << "8" << command;
            QTest::addRow("73220 switch command 6554, %s", name.constData()) << "73220"
                                                                             << "frm732201"
                                                                             << "Text1" << 61 << ""
                                                                             << "6554" << 61 << 0 << "-" << command;
        }
        QTest::newRow("81400 valid address bytes 256, expert view and back") << "81400"
                                                                             << "frm81510_0"
                                                                             << "Text1" << -1 << "25"
                                                                             << "6" << 17 << 25 << "25" << -1;
    }
    void numberOutOfReachGivesWay()
    {
        QFETCH(QString, article);
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(int, index);
        QFETCH(QString, first);
        QFETCH(QString, then);
        QFETCH(int, lncv);
        QFETCH(int, held);
        QFETCH(QString, shown);
        QFETCH(int, command);
        const int code = article.left(4).toInt();
        const bool switch_commands = code < 8000;
        // Mode 1 with two single sensors.
        const int m = link_->sim.add_module(code, 11,
                                            switch_commands ? QMap<int, int>{{2, 7}, {61, 0}}
                                                            : QMap<int, int>{{2, 3}, {1, 12}, {14, 0}, {17, 4}});
        read_onto(article, window);
        if (QTest::currentTestFailed())
            return;
        // What is typed first and left is a change already.
        if (command == int(Command::CloseBoxCancelled) && first.isEmpty())
            change_for_the_close_box(switch_commands);
        if (command == int(Command::ProgrammingOn))
            click_main_button("btn2");
        auto *b = ctl<QLineEdit>(box, index);
        QVERIFY(b);
        if (first.isEmpty()) {
            retype_box(b, then);
        } else {
            retype_box(b, first);
            tab_away();
            click_box(b);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            QTest::keyClicks(QApplication::focusWidget(), then);
        }
        QCOMPARE(b->text(), first + then);
        QCOMPARE(lncv_values[lncv], held);

        if (command < 0) {
            pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
            QVERIFY(expert_view);
            pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_10")));
            QVERIFY(!expert_view);
        } else {
            run_command(Command(command));
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(QApplication::focusWidget(), b);
        QCOMPARE(b->text(), shown);
        QCOMPARE(b->selectedText(), shown);
        QCOMPARE(lncv_values[lncv], held);
        if (command == int(Command::SaveAs))
            QCOMPARE(parse_lncv_bytes(file_bytes(lcv_path_)).values[lncv], held);
        tab_away();
        shows_the_fill();
        write_at_the_end();
        QCOMPARE(link_->sim.value(m, lncv), held);
    }

    // A number typed and not left yet: a cell of the expert table ("Ansicht" >
    // "Expertenansicht"), which stores with every key, and 74310's fade time,
    // which stores when left and then shows the time as the module runs it.
    // Every command leaves the text as typed with the caret after it and the
    // keyboard there; the next digit goes on from it, and once the box is left
    // the module gets the whole number (1,53 s are 48 steps of 32 ms).
    void typedTextKeepsItsCaret_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("lncv");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("command");
        for (const auto &[name, command] : kCommandRoads) {
            QTest::addRow("expert cell, %s", name) << "72140" << 3 << "12" << 123 << int(command);
            QTest::addRow("fade time, %s", name) << "74310" << 10 << "1.5" << 48 << int(command);
        }
    }
    void typedTextKeepsItsCaret()
    {
        QFETCH(QString, article);
        QFETCH(int, lncv);
        QFETCH(QString, typed);
        QFETCH(int, written);
        QFETCH(int, command);
        const int m = link_->sim.add_module(article.left(4).toInt(), 11, {{2, 7}, {3, 5}, {10, 15}});
        double_click_article(article);
        retype_box(module_address_box(), QStringLiteral("11"));
        click_main_button("btn1");
        click_main_button("btn3");
        QCOMPARE(lncv_values[lncv], lncv == 3 ? 5 : 15);
        if (command == int(Command::ProgrammingOn))
            click_main_button("btn2");
        QLineEdit *box = nullptr;
        ExpertTable *table = nullptr;
        if (lncv == 3) {
            pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
            table = qobject_cast<ExpertTable *>(active_editor_page());
            QVERIFY(table);
            const int n = table->lncvs_per_row();
            click_table_cell(table->grid(), lncv / n, lncv % n);
            QCOMPARE(table->current_lncv(), lncv);
            box = table->cell_editor();
            QCOMPARE(QApplication::focusWidget(), box);
            QTest::keyClicks(box, typed); // over the value, which the click selected
        } else {
            box = ctl<QLineEdit>(QStringLiteral("txtUeberblend"));
            QVERIFY(box);
            retype_box(box, typed);
        }
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->text(), typed);

        command_keeps_the_number(Command(command), box, typed);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
        QCOMPARE(box->text(), typed + u'3');
        // Left: the cell by the arrow to its neighbour, the fade time by Tab.
        if (table) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QCOMPARE(table->current_lncv(), lncv + 1);
        } else {
            tab_away();
            QCOMPARE(box->text(), QStringLiteral("1,536"));
        }
        QCOMPARE(lncv_values[lncv], written);
        write_at_the_end();
        QCOMPARE(link_->sim.value(m, lncv), written);
    }
};

QTEST_MAIN(TestTypedInPartE2E)
#include "tst_typed_in_part_e2e.moc"
