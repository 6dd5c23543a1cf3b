// The controls that store into a same LNCV are one entry: moving among them
// keeps what was typed, leaving it shows what the LNCVs hold, as the fill shows
// it. A number a step of the box refuses changes nothing: the LNCVs hold again
// what they held when the user began typing it, not what its first keys stored.
#include "editors/framework/input_helpers.h"
#include "platform/ui_dialogs.h"
#include "services/working_state.h"
#include "support/test_env.h"
#include "support/user_input.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest>

namespace
{

constexpr int kAddress = 5; // stored by "address" with each key, at most 2000
constexpr int kOther = 6;   // the neighbour box's

QString held_text(int lncv)
{
    return lncv_display_text(lncv_values[lncv]);
}

// A window of three boxes and an option, wired as the editors wire theirs.
struct Window {
    QWidget window;
    QLineEdit *address = new QLineEdit(&window);
    QRadioButton *red = new QRadioButton(QStringLiteral("rot"), &window);
    QLineEdit *other = new QLineEdit(&window);
    QLineEdit *cut = new QLineEdit(&window); // cuts what does not fit to 4 characters
    QLineEdit *clamped = new QLineEdit(&window); // its leaving step stores at most 2048
    QLineEdit *group = new QLineEdit(&window);   // one digit
    QRadioButton *cut_kind = new QRadioButton(QStringLiteral("Magnetartikel"), &window); // of cut's entry
    QLineEdit *mirror = new QLineEdit(&window); // of cut's entry: its step shows what cut took
    QString red_took; // the address text the option's click found
    QString kind_took; // the cut box's text the kind's click found
    QString mirror_took; // and the mirror's

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{address, red, other, cut, cut_kind, mirror, clamped, group})
            layout->addWidget(w);
        address->setObjectName(QStringLiteral("address"));
        other->setObjectName(QStringLiteral("other"));
        for (QLineEdit *box : {address, other, cut, clamped, group})
            install_numeric_box(box);
        group->setMaxLength(1);
        stands_for_lncvs(group, {9}, [] { return held_text(9); });
        QObject::connect(group, &QLineEdit::textEdited, group,
                         [](const QString &text) { lncv_values[9] = numeric_int(text); });
        stands_for_lncvs(address, {kAddress}, [] { return held_text(kAddress); });
        declare_lncvs(red, {kAddress});
        stands_for_lncvs(other, {kOther}, [] { return held_text(kOther); });
        stands_for_lncvs(cut, {7}, [] { return held_text(7); });
        stands_for_lncvs(clamped, {8}, [] { return held_text(8); });
        QObject::connect(address, &QLineEdit::textEdited, address, [this](const QString &text) {
            const int v = numeric_int(text);
            if (v > 2000) {
                ui::message_box(QStringLiteral("Der Maximale Wert beträgt 2000 !"));
                return;
            }
            lncv_values[kAddress] = v;
        });
        QObject::connect(red, &QRadioButton::clicked, red, [this] { red_took = address->text(); });
        declare_lncvs(cut_kind, {7});
        cut_kind->setFocusPolicy(Qt::TabFocus); // a click leaves the keyboard in the box, as the colours do
        QObject::connect(cut_kind, &QRadioButton::clicked, cut_kind, [this] {
            kind_took = cut->text();
            mirror_took = mirror->text();
        });
        declare_lncvs(mirror, {7});
        mirror->setEnabled(false);
        QObject::connect(other, &QLineEdit::textEdited, other,
                         [](const QString &text) { lncv_values[kOther] = numeric_int(text); });
        QObject::connect(cut, &QLineEdit::textEdited, cut, [this](const QString &text) {
            lncv_values[7] = numeric_int(text.left(4));
            if (text.size() > 4)
                cut->setText(text.left(4));
            mirror->setText(cut->text());
            mirror->setEnabled(true);
        });
        QObject::connect(clamped, &QLineEdit::textEdited, clamped,
                         [](const QString &text) { lncv_values[8] = numeric_int(text); });
        clamped->installEventFilter(&clamp_);
        for (int lncv : {kAddress, kOther, 7, 8, 9})
            lncv_values[lncv] = 50;
        for (QLineEdit *box : {address, other, cut, clamped, mirror})
            box->setText(QStringLiteral("50"));
        lncv_values[9] = 5;
        group->setText(QStringLiteral("5"));
        window.show();
        QApplication::setActiveWindow(&window);
    }

    struct Clamp : QObject {
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::FocusOut && lncv_values[8] > 2048)
                lncv_values[8] = 2048;
            return QObject::eventFilter(watched, event);
        }
    } clamp_;
};

void type(QLineEdit *box, const QString &text)
{
    retype_box(box, text);
}

} // namespace

class TestEntryRule : public QObject
{
    Q_OBJECT
    TestEnv env_;

private slots:
    void init()
    {
        reset_run_state();
        ui::clear_shown();
        ui::set_responder({});
    }
    void cleanup() { ui::clear_responder(); }

    // A number refused by a message, cut, or clamped on leaving: the LNCV holds what
    // it held before, and the box shows that once left; a valid number goes in.
    void refusedNumberChangesNothing_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("held");
        QTest::addColumn<QString>("shown");
        QTest::newRow("message") << "address" << "3000" << 50 << "50";
        QTest::newRow("valid") << "address" << "1999" << 1999 << "1999";
        QTest::newRow("cut") << "cut" << "98765" << 50 << "50";
        QTest::newRow("typed on after the cut") << "cut" << "987651" << 50 << "50";
        QTest::newRow("a digit the full box turns away") << "group" << "16" << 5 << "5";
        QTest::newRow("one digit") << "group" << "6" << 6 << "6";
        QTest::newRow("fits") << "cut" << "9876" << 9876 << "9876";
        QTest::newRow("clamped on leaving") << "clamped" << "4095" << 50 << "50";
        QTest::newRow("taken on leaving") << "clamped" << "2000" << 2000 << "2000";
    }
    void refusedNumberChangesNothing()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        Window w;
        const QHash<QString, QLineEdit *> boxes{{QStringLiteral("address"), w.address},
                                                {QStringLiteral("cut"), w.cut},
                                                {QStringLiteral("clamped"), w.clamped},
                                                {QStringLiteral("group"), w.group}};
        QLineEdit *b = boxes.value(box);
        const int lncv = declared_lncvs(b).value(0);
        type(b, typed);
        click_box(w.other);
        QVERIFY(!b->hasFocus());
        QTEST(lncv_values[lncv], "held");
        QTEST(b->text(), "shown");
    }

    // Another control of the entry finds what was typed; the entry left, the box
    // shows the held value.
    void movingWithinTheEntryKeepsTheTypedText()
    {
        Window w;
        type(w.address, QStringLiteral("3000"));
        QCOMPARE(ui::shown().size(), 1);
        // On the option's circle: the option is as wide as the window.
        QTest::mouseClick(w.red, Qt::LeftButton, {}, QPoint(6, w.red->height() / 2));
        QCOMPARE(w.red_took, QStringLiteral("3000"));
        QCOMPARE(w.address->text(), QStringLiteral("3000"));
        QCOMPARE(lncv_values[kAddress], 50);
        click_box(w.other);
        QCOMPARE(w.address->text(), QStringLiteral("50"));
        // By Tab then Space as well.
        type(w.address, QStringLiteral("44"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.red);
        QTest::keyClick(w.red, Qt::Key_Space);
        QCOMPARE(w.red_took, QStringLiteral("44"));
        QCOMPARE(lncv_values[kAddress], 44);
    }

    // A text the box's steps made of a refused number (cut) is not the user's: the
    // entry's other control finds what is held, not the cut number, and not what
    // the steps made of the entry's other boxes on the way.
    void otherControlFindsTheHeldValueAfterACut()
    {
        Window w;
        type(w.cut, QStringLiteral("98765"));
        QCOMPARE(w.cut->text(), QStringLiteral("9876"));
        QCOMPARE(w.mirror->text(), QStringLiteral("9876"));
        QCOMPARE(lncv_values[7], 50);
        QTest::mouseClick(w.cut_kind, Qt::LeftButton, {}, QPoint(6, w.cut_kind->height() / 2));
        QCOMPARE(w.kind_took, QStringLiteral("50"));
        QCOMPARE(w.mirror_took, QStringLiteral("50"));
        QVERIFY(!w.mirror->isEnabled());
        QCOMPARE(lncv_values[7], 50);
    }

    // Once left, the box shows the fill's own text, not just the same number.
    void leftBoxShowsTheFillsText()
    {
        Window w;
        lncv_values[kOther] = 0;
        type(w.other, QStringLiteral("0"));
        stands_for_lncvs(w.other, {kOther}, [] { return QStringLiteral("0"); });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(w.other->text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestEntryRule)
#include "tst_entry_rule.moc"
