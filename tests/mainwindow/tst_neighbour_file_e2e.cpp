// Two modules of one article on the bus, against the module simulator on a
// pseudo-terminal: the neighbour's file opened while a module is being
// programmed takes the neighbour's settings but leaves the module's address,
// so the stop and the write still go to the module switched on; opened with
// programming off, the file names the neighbour, which programming on starts.
// While programming is on the toolbar's box names the module in programming
// mode and takes no typing; only LNCV 0 typed in the expert table and written
// re-addresses the module, which then answers there.
#include "command_fixture.h"
#include "editors/framework/expert_table.h"
#include "link/lncv_file.h"
#include "mainwindow/main_window.h"
#include "support/user_input.h"
#include "texts/own_texts.h"
#include "texts/texts.h"

#include <QMenuBar>
#include <QTableWidget>

using namespace cmdtest;

namespace
{

using Lncvs = QMap<int, int>;

} // namespace

class TestNeighbourFileE2E : public QObject, ProgramOnSim
{
    Q_OBJECT

    // The module's file as a read and "LNCV-Datei speichern unter..." leave it.
    QString file_of(int module, int code)
    {
        LncvTable saved;
        for (int n = 0; n <= lncv_count; ++n)
            saved[n] = link_->sim.value(module, n);
        const QString path = p_->env->app() + QStringLiteral("/neighbour.lcv");
        put_file(path, lncv_file_bytes(saved, QStringLiteral(" !! LocoNet-ConfigurationFile !!"), code));
        return path;
    }
    // The address typed into the toolbar, programming on and the module read.
    static void program_and_read(int address)
    {
        click_box(module_address_box());
        QTest::keyClicks(QApplication::focusWidget(), QString::number(address));
        click_main_button("btn1");
        click_main_button("btn3");
        QVERIFY(programming_on);
    }
    // "LNCV-Datei öffnen..." and the file chosen in its dialog.
    void open_file(const QString &path)
    {
        p_->answer({{}, {path}});
        pick_menu_item(menu_item(QStringLiteral("mnuDatei_10")));
    }

private slots:
    void init() { start_active(); }
    void cleanup() { stop(); }

    void neighboursFile_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("ours");        // the module read and switched on first
        QTest::addColumn<int>("neighbour");   // the module whose file is opened
        QTest::addColumn<Lncvs>("values");    // of both modules
        QTest::addColumn<int>("lncv");        // where the module, the file and the neighbour differ
        QTest::addColumn<QList<int>>("held"); // its value in our module, the file, the neighbour now
        QTest::addColumn<QString>("then");

        struct Article {
            const char *number;
            int ours, neighbour;
            Lncvs values;
            int lncv;
            QList<int> held;
        };
        const Article articles[] = {
            {"72140", 3, 4, {{1, 200}, {2, 17}}, 2, {17, 23, 29}},
            // Every module holds its address in LNCV 0; the feedback modules read it.
            {"73220", 11, 12, {{20, 1}}, 64, {250, 440, 441}},
            {"81510", 1, 2, {{2, 7}, {7, 1000}, {8, 0}}, 7, {1000, 550, 600}},
        };
        for (const Article &a : articles) {
            for (const char *then : {"Programmierung aus", "Modul speichern", "close box"})
                QTest::addRow("%s, file while programming, %s", a.number, then)
                    << QString::fromLatin1(a.number) << a.ours << a.neighbour << a.values << a.lncv << a.held
                    << QString::fromLatin1(then);
            QTest::addRow("%s, file while off, then programming on and Modul speichern", a.number)
                << QString::fromLatin1(a.number) << a.ours << a.neighbour << a.values << a.lncv << a.held
                << QStringLiteral("off first");
        }
    }
    void neighboursFile()
    {
        QFETCH(QString, article);
        QFETCH(int, ours);
        QFETCH(int, neighbour);
        QFETCH(Lncvs, values);
        QFETCH(int, lncv);
        QFETCH(QList<int>, held);
        QFETCH(QString, then);
        const bool off_first = then == QLatin1String("off first");
        LnSim &sim = link_->sim;
        const int code = LnSim::article_code_of(article);
        Lncvs our_values = values;
        our_values[0] = ours;
        our_values[lncv] = held[0];
        Lncvs neighbour_values = values;
        neighbour_values[0] = neighbour;
        neighbour_values[lncv] = held[1];
        const int our_module = sim.add_module(code, ours, our_values);
        const int neighbours_module = sim.add_module(code, neighbour, neighbour_values);

        double_click_article(article);
        QVERIFY(active_editor_page());
        const QString path = file_of(neighbours_module, code);
        sim.set_value(neighbours_module, lncv, held[2]); // set up anew since

        program_and_read(ours);
        QCOMPARE(lncv_values[lncv], held[0]);
        if (off_first)
            click_main_button("btn2");
        QVERIFY(!sim.module(neighbours_module).programming);
        QTRY_COMPARE(sim.module(our_module).programming, !off_first);

        open_file(path);
        QCOMPARE(lncv_values[lncv], held[1]);
        // The box names the module the program talks to next.
        const int target = off_first ? neighbour : ours;
        QCOMPARE(lncv_values[0], target);
        QCOMPARE(module_address_text(), QString::number(target));
        if (!off_first)
            QCOMPARE(lncv_values_read[0], ours); // the address does not count as changed

        sim.clear_log();
        if (off_first) {
            click_main_button("btn1");
            QVERIFY(programming_on);
            QVERIFY(sim.module(neighbours_module).programming);
            QVERIFY(!sim.module(our_module).programming);
            QCOMPARE(module_address_text(), QString::number(neighbour));
            click_main_button("btn4");
        } else if (then == QLatin1String("Programmierung aus")) {
            click_main_button("btn2");
        } else if (then == QLatin1String("Modul speichern")) {
            click_main_button("btn4");
        } else {
            p_->answer({{ui::No}, {}}); // the file's values are not to be saved
            click_editor_close_box();
            QTRY_VERIFY(!active_editor_page());
        }
        QVERIFY(!programming_on);
        // The stop has no answer: the simulator takes it when it comes.
        QTRY_VERIFY(!sim.module(our_module).programming && !sim.module(neighbours_module).programming);
        const Heard h = heard(sim);
        QVERIFY(!h.stops.isEmpty());
        QCOMPARE(h.stops, QList<int>(h.stops.size(), target));
        // As ever with programming off: the file's LNCV 0, the neighbour's own address.
        QCOMPARE(h.address_writes, off_first ? QList<int>{neighbour} : QList<int>());
        QCOMPARE(sim.module(our_module).address, ours);
        QCOMPARE(sim.module(neighbours_module).address, neighbour);

        const bool written = then != QLatin1String("Programmierung aus") && then != QLatin1String("close box");
        QCOMPARE(sim.value(our_module, lncv), written && !off_first ? held[1] : held[0]);
        QCOMPARE(sim.value(neighbours_module, lncv), off_first ? held[1] : held[2]);
        if (then != QLatin1String("close box")) {
            QCOMPARE(Program::panel(1), get_text(8011));
            QCOMPARE(module_address_text(), QString::number(target));
            QVERIFY(Program::messages().isEmpty());
        }
    }

    void moduleInProgrammingMode_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("ours");         // the module switched on; the neighbour is at the next address
        QTest::addColumn<Lncvs>("values");     // of both modules
        QTest::addColumn<QString>("start");    // "typed", "key" (the module's key, address not given), "key, read"
        QTest::addColumn<QString>("typed_in"); // Adresse, Adresse Return, expert table, expert table Escape, nothing
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("then");

        const Lncvs values72140{{1, 200}, {2, 17}};
        auto row = [&](const char *start, const char *typed_in, const char *keys, const char *then) {
            QTest::addRow("72140, %s, %s \"%s\", %s", start, typed_in, keys, then)
                << QStringLiteral("72140") << 3 << values72140 << QString::fromLatin1(start)
                << QString::fromLatin1(typed_in) << QString::fromLatin1(keys) << QString::fromLatin1(then);
        };
        for (const char *then :
             {"Programmierung aus", "close box", "Beenden", "Modul speichern", "Modul auslesen, Modul speichern"})
            row("typed", "Adresse", "4", then);
        row("typed", "Adresse", "\b-", "Modul speichern");
        row("typed", "Adresse", "65535", "Modul speichern");
        row("typed", "Adresse Return", "4", "Programmierung aus");
        for (const char *then : {"Programmierung aus", "close box", "Beenden"})
            row("typed", "expert table", "4", then);
        for (const char *keys : {"5", "0", "\b", "65535"})
            row("typed", "expert table", keys, "Modul speichern");
        row("typed", "expert table Escape", "5", "Modul speichern");
        row("typed", "expert table Escape", "\b", "Programmierung aus");
        row("typed", "expert table Escape twice", "5", "Modul speichern"); // in LNCV 1 too
        for (const char *then : {"Programmierung aus", "close box"})
            QTest::addRow("73220, key, nothing typed, %s", then)
                << QStringLiteral("73220") << 11 << Lncvs{{20, 1}} << QStringLiteral("key") << QStringLiteral("nothing")
                << QString() << QString::fromLatin1(then);
        QTest::addRow("73220, key, read, Adresse \"12\", Programmierung aus")
            << QStringLiteral("73220") << 11 << Lncvs{{20, 1}} << QStringLiteral("key, read")
            << QStringLiteral("Adresse") << QStringLiteral("12") << QStringLiteral("Programmierung aus");
    }
    // Module `ours` switched on, then keys in the toolbar's box or the expert
    // table: the box names the module in programming mode and takes no typing,
    // the stop goes to that module, and only LNCV 0 typed on purpose and written
    // re-addresses it, to an address a module can have.
    void moduleInProgrammingMode()
    {
        QFETCH(QString, article);
        QFETCH(int, ours);
        QFETCH(Lncvs, values);
        QFETCH(QString, start);
        QFETCH(QString, typed_in);
        QFETCH(QString, keys);
        QFETCH(QString, then);
        LnSim &sim = link_->sim;
        const int code = LnSim::article_code_of(article);
        const int neighbour = ours + 1;
        values[0] = ours;
        const int our_module = sim.add_module(code, ours, values);
        values[0] = neighbour;
        const int neighbours_module = sim.add_module(code, neighbour, values);

        double_click_article(article);
        QVERIFY(active_editor_page());
        const bool by_key = start.startsWith(QLatin1String("key"));
        if (by_key) {
            // The user does not know the address, presses the module's key and sees it blink.
            sim.module(our_module).programming = true;
            p_->answer({{ui::No, ui::Yes, ui::Ok}, {}});
            click_main_button("btn1");
            QVERIFY(programming_on);
            if (start.endsWith(QLatin1String("read"))) {
                click_main_button("btn3");
                QCOMPARE(lncv_values[0], ours);
            }
        } else {
            program_and_read(ours);
        }
        QTRY_VERIFY(sim.module(our_module).programming);
        const bool address_known = start != QLatin1String("key");
        const QString box_before = address_known ? QString::number(ours) : QString();
        QCOMPARE(module_address_text(), box_before);

        sim.clear_log();
        ui::clear_shown(); // the key's questions
        const bool in_table = typed_in.startsWith(QLatin1String("expert table"));
        if (typed_in.startsWith(QLatin1String("Adresse"))) {
            click_box(module_address_box());
            QTest::keyClicks(QApplication::focusWidget(), keys);
            if (typed_in.endsWith(QLatin1String("Return")))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(module_address_text(), box_before);
            QCOMPARE(lncv_values[0], ours);
        } else if (in_table) {
            pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
            auto *table = qobject_cast<ExpertTable *>(active_editor_page());
            QVERIFY(table);
            click_table_cell(table->grid(), 0, 0);
            QCOMPARE(table->current_lncv(), 0);
            QTest::keyClicks(QApplication::focusWidget(), keys);
            const bool escape = typed_in.contains(QLatin1String("Escape"));
            if (escape) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QCOMPARE(qobject_cast<QLineEdit *>(QApplication::focusWidget())->text(), QString::number(ours));
                QCOMPARE(lncv_values[0], ours);
            }
            // The box names the module in programming mode until a write re-addresses it.
            QCOMPARE(module_address_text(), box_before);
            // A value of the next LNCV, to be written beside LNCV 0 or without it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QCOMPARE(table->current_lncv(), 1);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("201"));
            if (typed_in.endsWith(QLatin1String("twice"))) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QCOMPARE(lncv_values[1], values.value(1));
                QCOMPARE(table->grid()->item(0, 1)->text(), QString::number(values.value(1)));
            }
        }
        QCOMPARE(heard(sim).starts, QList<int>());
        QVERIFY(!sim.module(neighbours_module).programming);

        const bool write = then.endsWith(QLatin1String("Modul speichern"));
        if (then == QLatin1String("Programmierung aus")) {
            click_main_button("btn2");
        } else if (write) {
            if (then.startsWith(QLatin1String("Modul auslesen")))
                click_main_button("btn3");
            click_main_button("btn4");
        } else {
            p_->answer({{ui::No}, {}}); // the edits are not to be saved
            if (then == QLatin1String("close box")) {
                click_editor_close_box();
                QTRY_VERIFY(!active_editor_page());
            } else {
                pick_menu_item(menu_item(QStringLiteral("mnuDatei_50")));
                QTRY_VERIFY(!main_window()->isVisible());
            }
        }
        QVERIFY(!programming_on || then == QLatin1String("Beenden")); // the program ends there

        // LNCV 0 as the expert table holds it; written only as an address a module can have.
        const bool table_address = typed_in == QLatin1String("expert table");
        const int typed = keys == QLatin1String("\b") ? 0 : keys.toInt();
        const bool readdressed = table_address && write && typed >= 1 && typed <= 65534;
        const int stopped = readdressed ? typed : address_known ? ours : 65535;
        QTRY_COMPARE(heard(sim).stops, QList<int>{stopped});
        QCOMPARE(heard(sim).starts, QList<int>());
        QCOMPARE(heard(sim).address_writes, readdressed ? QList<int>{typed} : QList<int>());
        QVERIFY(!sim.module(our_module).programming);
        QVERIFY(!sim.module(neighbours_module).programming);
        QCOMPARE(sim.module(our_module).address, readdressed ? typed : ours);
        QCOMPARE(sim.module(neighbours_module).address, neighbour);
        const bool lncv1_kept = !in_table || !write || typed_in.endsWith(QLatin1String("twice"));
        QCOMPARE(sim.value(our_module, 1), lncv1_kept ? values.value(1) : 201);
        if (then == QLatin1String("Programmierung aus") || write) {
            const bool unsent = table_address && write && !readdressed;
            QCOMPARE(Program::messages().size(), unsent ? 1 : 0);
            if (unsent)
                QCOMPARE(Program::messages().first().text, own_text(OwnText::ModuleAddressUnsent).arg(typed));
            // Programming off, the box names what programming on starts next: LNCV 0
            // as held; an address refused is not held.
            const int held = table_address && (readdressed || !write) ? typed : ours;
            if (address_known)
                QCOMPARE(lncv_values[0], held);
            QCOMPARE(module_address_text(), !address_known || held == 0 ? QString() : QString::number(held));
            QVERIFY(!module_address_box()->isReadOnly());
            QVERIFY(p_->env->log_text().contains(QStringLiteral(": Prog-MODE %1 OFF: %2").arg(code).arg(stopped)));
        }
    }

    // A module that stops answering in the middle of a read gets its stop before
    // the program forgets programming; its neighbour hears nothing.
    void readFailsMidway()
    {
        LnSim &sim = link_->sim;
        const int ours = sim.add_module(7214, 3, {{0, 3}, {1, 200}, {2, 17}});
        const int neighbours = sim.add_module(7214, 4, {{0, 4}, {1, 200}, {2, 23}});
        double_click_article(QStringLiteral("72140"));
        program_and_read(3);
        sim.clear_log();
        sim.options().answer_limit = 1; // LNCV 1, then nothing
        click_main_button("btn3");
        QCOMPARE(Program::messages().size(), 1);
        QCOMPARE(Program::messages().first().text, QStringLiteral("Modul Fehler: 2 !\r\nModul ist nicht vorhanden!"));
        QVERIFY(!programming_on);
        QVERIFY(!active_editor_page());
        QTRY_COMPARE(heard(sim).stops, QList<int>{3});
        QVERIFY(!sim.module(ours).programming);
        QVERIFY(!sim.module(neighbours).programming);
        QCOMPARE(heard(sim).starts, QList<int>());
        QVERIFY(!module_address_box()->isReadOnly());
    }

    // A new address typed as LNCV 0 in the expert table is still written, and the
    // module is switched off at the address it now has.
    void addressTypedAfterTheFileIsWritten()
    {
        LnSim &sim = link_->sim;
        const int ours = sim.add_module(7214, 3, {{0, 3}, {1, 200}, {2, 17}});
        const int neighbours = sim.add_module(7214, 4, {{0, 4}, {1, 200}, {2, 23}});
        double_click_article(QStringLiteral("72140"));
        const QString path = file_of(neighbours, 7214);
        program_and_read(3);
        open_file(path);
        QCOMPARE(lncv_values[0], 3);

        pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
        auto *table = qobject_cast<ExpertTable *>(active_editor_page());
        QVERIFY(table);
        click_table_cell(table->grid(), 0, 0);
        QCOMPARE(table->current_lncv(), 0);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QCOMPARE(lncv_values[0], 5);
        QCOMPARE(module_address_text(), QStringLiteral("3")); // until the write moves it
        sim.clear_log();
        click_main_button("btn4");
        QTRY_VERIFY(!sim.module(ours).programming);
        QCOMPARE(heard(sim).address_writes, QList<int>{5});
        QCOMPARE(heard(sim).stops, QList<int>{5});
        QCOMPARE(sim.module(ours).address, 5);
        QCOMPARE(sim.value(ours, 2), 23);
        QCOMPARE(sim.module(neighbours).address, 4);
        QCOMPARE(module_address_text(), QStringLiteral("5"));
        QVERIFY(Program::messages().isEmpty());
    }
};

QTEST_MAIN(TestNeighbourFileE2E)
#include "tst_neighbour_file_e2e.moc"
