// Every box of every editor page that stores into LNCVs shows, once the user
// leaves it, what a refill from the program's values shows there, whatever was
// typed: a limit, one digit more, five digits, 0, "-", nothing, a negative
// number. The toolbar write then sends what the boxes show. The boxes walked are
// those that declare their LNCVs to the framework; a box of an editor page that
// declares neither its LNCVs nor why it has none fails the walk. Each module is
// read from the simulator first, as the user does it. A page's place may open a box
// with the user's steps before it is walked, and name further windows of the page
// (the servo's position table) whose boxes are walked after it.
#include "boxes_walk_places.h"
#include "command_fixture.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/field_binding.h"
#include "editors/framework/input_helpers.h"
#include "link/lncv_file.h"
#include "support/user_input.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <optional>

using namespace cmdtest;

namespace
{

// The article whose editor holds the window: the automation pages of both
// generations, else the first five digits of the window's name.
QString article_of(const QString &window)
{
    static const QStringList first_generation{QStringLiteral("frmBetriebsart"), QStringLiteral("frmBlo"),
                                              QStringLiteral("frmBlo2"),        QStringLiteral("frmSensor"),
                                              QStringLiteral("frmAusfahr"),     QStringLiteral("frmAusfahrmanag"),
                                              QStringLiteral("frmEinfahr"),     QStringLiteral("frmEinfahrmanag"),
                                              QStringLiteral("frmAuf"),         QStringLiteral("frmPe")};
    if (window.startsWith(QLatin1String("frm81510")))
        return QStringLiteral("81510");
    if (first_generation.contains(window))
        return QStringLiteral("81500");
    const QString digits = window.mid(3, 5);
    bool ok = false;
    digits.toInt(&ok);
    return ok && digits.size() == 5 ? digits.left(4) + u'0' : QString();
}

// The module the simulator serves: the values of a saved configuration where
// the tests have one, else the simulator's own.
QMap<int, int> module_values(int code)
{
    QMap<int, int> values;
    for (const char *family : {"automation", "display", "lightsignal", "servo", "switchpanel"}) {
        const QString path = QStringLiteral(KV_FIXTURES_DIR "/%1_%2.lcv").arg(QLatin1String(family)).arg(code);
        if (!QFile::exists(path))
            continue;
        const LncvFileContent file = parse_lncv_bytes(file_bytes(path));
        for (int n = 0; n < static_cast<int>(file.values.size()); ++n)
            if (file.values[n] != kNoValue)
                values[n] = file.values[n];
    }
    return values;
}

// What the user types into each box.
const QStringList kTyped{QStringLiteral("3"),
                         QStringLiteral("16"),
                         QStringLiteral("255"),
                         QStringLiteral("2000"),
                         QStringLiteral("20001"),
                         QStringLiteral("2048"),
                         QStringLiteral("4095"),
                         QStringLiteral("40951"),
                         QStringLiteral("12345"),
                         QStringLiteral("99999"),
                         QStringLiteral("0"),
                         QStringLiteral("-"),
                         QString(),
                         QStringLiteral("-5")};

// A box the user can type into: not a spin box's or a list's own.
bool typed_box(const QLineEdit *box)
{
    const QWidget *parent = box->parentWidget();
    return !box->isReadOnly() && !qobject_cast<const QAbstractSpinBox *>(parent) &&
           !qobject_cast<const QComboBox *>(parent);
}

QString box_name(const QLineEdit *box)
{
    return box->objectName().isEmpty() ? QStringLiteral("(unnamed %1)").arg(box->parentWidget()->objectName())
                                       : box->objectName();
}

// Tabs clicked, as the user brings the box's tab to the front.
bool reveal(QLineEdit *box)
{
    QList<QPair<QTabWidget *, int>> tabs;
    for (QWidget *w = box; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget *stack = w->parentWidget();
        if (auto *strip = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr))
            if (const int i = strip->indexOf(w); i >= 0)
                tabs.prepend({strip, i});
    }
    for (auto [strip, i] : tabs) {
        if (strip->currentIndex() == i || !strip->isVisible() || !strip->isTabEnabled(i))
            continue;
        QTest::mouseClick(strip->tabBar(), Qt::LeftButton, {}, strip->tabBar()->tabRect(i).center());
    }
    return box->isVisible() && box->isEnabled();
}

enum class Family { ModuleEditors, ModeAndFirstPages, ActionMemories, StationTracks };

Family family_of(const QString &window)
{
    static const QStringList tracks{QStringLiteral("frmAusfahrmanag"), QStringLiteral("frmEinfahrmanag"),
                                    QStringLiteral("frm81510_5"), QStringLiteral("frm81510_7")};
    static const QStringList memories{QStringLiteral("frmBlo2"), QStringLiteral("frm81510_2"),
                                      QStringLiteral("frmSensor"), QStringLiteral("frm81510_9")};
    if (tracks.contains(window))
        return Family::StationTracks;
    if (memories.contains(window))
        return Family::ActionMemories;
    const QString article = article_of(window);
    return article == QLatin1String("81500") || article == QLatin1String("81510") ? Family::ModeAndFirstPages
                                                                                  : Family::ModuleEditors;
}

struct Walk {
    std::optional<LncvTable> opened; // the values once the page is reached
    int boxes = 0;
    QStringList undeclared, left_out, wrong;
    QSet<int> lncvs;
};

} // namespace

class TestBoxesShowHeld : public QObject, ProgramOnSim
{
    Q_OBJECT

private slots:
    void init()
    {
        start();
        link_timings.tries = 2;
        QApplication::setActiveWindow(main_window());
        QVERIFY(QTest::qWaitForWindowActive(main_window()));
    }
    void cleanup() { stop(); }

    // Every registered window is in one family; a family runs as a test of its own.
    void moduleEditors_data() { window_rows(Family::ModuleEditors); }
    void moduleEditors() { walk_window(); }
    void modeAndFirstPages_data() { window_rows(Family::ModeAndFirstPages); }
    void modeAndFirstPages() { walk_window(); }
    void actionMemories_data() { window_rows(Family::ActionMemories); }
    void actionMemories() { walk_window(); }
    void stationTracks_data() { window_rows(Family::StationTracks); }
    void stationTracks() { walk_window(); }

private:
    static void window_rows(Family family)
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("article");
        Program probe;
        for (const QString &window : registered_editor_windows())
            if (window != QLatin1String("frmTabelle") && family_of(window) == family)
                QTest::newRow(qPrintable(window)) << window << article_of(window);
        // The RailCom and feedback boxes of the second generation's mode page are
        // the other articles' of that page.
        if (family == Family::ModeAndFirstPages)
            for (const char *article : {"81400", "81410"})
                QTest::newRow(qPrintable(QStringLiteral("frm81510_0 of ") + QLatin1String(article)))
                    << QStringLiteral("frm81510_0") << QString::fromLatin1(article);
    }

    void walk_window()
    {
        QFETCH(QString, window);
        QFETCH(QString, article);
        QVERIFY2(!article.isEmpty(), qPrintable(QStringLiteral("no article opens ") + window));
        const int code = article.left(4).toInt();
        WalkPlace at;
        at.values = module_values(code);
        place_module_editors(window, at);
        place_first_pages(window, at);
        place_action_memories(window, at);
        place_station_tracks(window, at);
        const int m = link_->sim.add_module(code, 3, at.values);
        QVERIFY(Program::pick(article));
        QLineEdit *address = module_address_box();
        QVERIFY(address);
        address->setFocus();
        QTest::keyClicks(address, QStringLiteral("3"));
        click_main_button("btn1");
        QVERIFY(programming_on);
        click_main_button("btn3");
        QVERIFY2(!values_modified, "read");
        if (active_editor_page()->objectName() != window)
            QVERIFY(replace_editor_page(window));
        QPointer<EditorForm> page = active_editor_page();
        QVERIFY(page && page->objectName() == window);
        if (at.reach)
            at.reach();
        if (QTest::currentTestFailed())
            return;

        Walk walk;
        walk.opened = lncv_values;
        walk_boxes(page, page, at, walk);
        for (const auto &open_window : at.windows) {
            if (QTest::currentTestFailed())
                return;
            QWidget *further = open_window();
            QVERIFY2(further, "a further window opens");
            walk_boxes(page, further, at, walk);
        }
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(walk.undeclared.isEmpty(), qPrintable(QStringLiteral("declare what they stand for: ") +
                                                       walk.undeclared.join(QStringLiteral(", "))));
        QVERIFY2(walk.wrong.isEmpty(), qPrintable(walk.wrong.join(u'\n')));

        // The write sends what the boxes show, the user back in the main window.
        if (!at.windows.isEmpty()) {
            QApplication::setActiveWindow(main_window());
            QVERIFY(QTest::qWaitForWindowActive(main_window()));
        }
        if (values_modified) {
            click_main_button("btn4");
            for (int lncv : walk.lncvs)
                if (lncv >= 0 && lncv < LncvTable::size() && lncv_values[lncv] != kNoValue)
                    QVERIFY2(link_->sim.value(m, lncv) == lncv_values[lncv],
                             qPrintable(QStringLiteral("LNCV %1: module %2, window %3")
                                            .arg(lncv)
                                            .arg(link_->sim.value(m, lncv))
                                            .arg(lncv_values[lncv])));
        }
        qInfo("%s: %d boxes walked; left out: %s", qPrintable(window), walk.boxes,
              qPrintable(walk.left_out.isEmpty() ? QStringLiteral("none") : walk.left_out.join(QStringLiteral(", "))));
    }

    // The boxes of window, the page itself or a further window of it.
    void walk_boxes(EditorForm *page, QWidget *window, const WalkPlace &at, Walk &walk)
    {
        const QString prefix = window == page ? QString() : window->objectName() + u'/';
        for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
            if (!typed_box(box) || !no_lncv_reason(box).isEmpty())
                continue;
            if (!declared_shown(box)) {
                walk.undeclared << prefix + box_name(box);
                continue;
            }
            // A value walked before may have closed the box (an emptied track
            // address, the bypass switched off): the page as opened comes back.
            if (!reveal(box) && walk.opened) {
                lncv_values = *walk.opened;
                fill_current_editor();
            }
            if (at.open)
                at.open(box);
            walk_box(page, box, prefix + box_name(box), walk);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void walk_box(EditorForm *page, QLineEdit *box, const QString &name, Walk &walk)
    {
        if (!reveal(box)) {
            walk.left_out << name + QStringLiteral(" (not open with these values)");
            return;
        }
        ++walk.boxes;
        for (int l : declared_lncvs(box))
            walk.lncvs.insert(l);
        for (const QString &typed : kTyped) {
            if (!reveal(box))
                return; // a value typed closed it
            retype_box(box, typed);
            if (QTest::currentTestFailed())
                return;
            QTest::keyClick(box, Qt::Key_Tab);
            if (box->hasFocus()) {
                // The box kept the user and what was typed: mended, then left.
                retype_box(box, QStringLiteral("1"));
                QTest::keyClick(box, Qt::Key_Tab);
                QVERIFY2(!box->hasFocus(), qPrintable(name + QStringLiteral(" keeps the keyboard for 1")));
                continue;
            }
            const QString shown = box->text();
            fill_current_editor();
            if (!page || active_editor_page() != page)
                return;
            const QString refilled = box->text();
            if (fb::leading_number(shown) != fb::leading_number(refilled))
                walk.wrong << QStringLiteral("%1 typed \"%2\": shows \"%3\", the values \"%4\"")
                                  .arg(name, typed, shown, refilled);
        }
    }
};

QTEST_MAIN(TestBoxesShowHeld)
#include "tst_boxes_show_held_e2e.moc"
