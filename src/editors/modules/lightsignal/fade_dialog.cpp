/*
 * Lets the user type the common fade time in seconds and stores it in LNCV 10 as steps of 0.032 s.
 * The box starts from the stored value, the key filter limits what can be typed, and each key
 * release decides whether OK is available. OK parses the text again before it stores, so the range
 * is tested twice. The key filter is a free function that other boxes can use too.
 */
#include "editors/modules/lightsignal/fade_dialog.h"

#include "editors/framework/editor_registry.h"
#include "editors/framework/field_binding.h"
#include "editors/framework/input_helpers.h"
#include "editors/modules/lightsignal/signal_outputs.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

bool filter_decimal_key(QLineEdit *box, QEvent *event, const QString &allowed)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(event);
    const int code = classic_key_code(k);
    // Backspace, Enter and Escape pass unfiltered, and so do keys with a negative code, so the box
    // and the dialog still handle them.
    if (code < 0 || code == 8 || code == 13 || code == 27)
        return false;
    const QChar c(code);
    if (!allowed.contains(c))
        return true;
    // The comma is swapped only if allowed contains it, since the test above has already swallowed
    // it otherwise.
    if (c == u',') {
        box->insert(QStringLiteral("."));
        return true;
    }
    return false;
}

FadeTimeDialog::FadeTimeDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUeberblend"));
    setWindowTitle(get_text(7953));
    auto *grid = new QGridLayout(this);
    auto *hint = fb::new_label(this, QStringLiteral("Label1"), -1, get_text(7958));
    hint->setWordWrap(true);
    grid->addWidget(hint, 0, 0, 1, 3);
    text1_ = fb::new_edit(this, QStringLiteral("Text1"));
    text1_->setText(QStringLiteral("-"));
    text1_->installEventFilter(this);
    // The dialog holds the typed time until OK takes it into LNCV 10 or Cancel drops
    // it; OK stays off for a time it would not take, and nothing goes out meanwhile.
    stands_for_lncvs(text1_, {10}, [box = text1_] { return box->text(); });
    grid->addWidget(text1_, 1, 0);
    grid->addWidget(fb::new_label(this, QStringLiteral("Label2"), -1, get_text(7957)), 1, 1);
    grid->addWidget(fb::new_label(this, QStringLiteral("Label3"), -1, get_text(7956)), 2, 0, 1, 3);
    ok_ = new QPushButton(get_text(7955), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    auto *cancel = new QPushButton(get_text(7954), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    grid->addWidget(ok_, 3, 0);
    grid->addWidget(cancel, 3, 2);
    declare_lncvs(ok_, {10}); // OK takes the typed time: the click keeps it in the box
    connect(ok_, &QPushButton::clicked, this, &FadeTimeDialog::ok_clicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // No value (0 or none read) shows no time; closing without OK stores nothing.
    const int v = lncv_values[10];
    ok_->setEnabled(false);
    if (v != kNoValue && v != 0) {
        ok_->setEnabled(true);
        // 100 steps show as 3.2 s, and the largest value OK stores, 255, as 8.16 s.
        text1_->setText(ls::comma_text(v * 0.032));
        text1_->setCursorPosition(0);
    }
}

bool FadeTimeDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == text1_) {
        // The selection waits until the focus event is done, because a mouse click places the
        // caret afterwards and would undo it.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, text1_, [b = text1_] { b->selectAll(); });
        // On release the text already holds the new character, which it would not on the press.
        if (event->type() == QEvent::KeyRelease)
            key_released();
        if (filter_decimal_key(text1_, event, QStringLiteral("0123456789,.-")))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FadeTimeDialog::key_released()
{
    const QString t = text1_->text();
    const double v = ls::number(t);
    // 8.16 is 255 steps of 0.032 s, and the small negative bound leaves room for rounding around
    // 0.
    ok_->setEnabled(!(t == QLatin1String("-") || t.isEmpty() || v < -0.00001 || v > 8.16));
}

void FadeTimeDialog::ok_clicked()
{
    QString t = text1_->text();
    // The German locale below reads a comma as the decimal sign and a point as a group separator,
    // so the point the key filter puts in must become a comma first.
    if (t.contains(u'.')) {
        t.replace(u'.', u',');
        text1_->setText(t);
    }
    if (t.isEmpty()) {
        lncv_values[10] = 0;
        return;
    }
    bool ok = false;
    const double x = QLocale(QLocale::German).toDouble(t, &ok);
    // A text that is no number (1,2,3) stores nothing, like a value out of range.
    if (ok && x > -0.00001 && x < 8.17) {
        // 3,2 gives 100 steps. A time just under the bound of 8.17 divides to about 255.3 and
        // rounds to 255, so nothing above 255 is stored, and max keeps the tolerance below 0 from
        // giving a negative step.
        lncv_values[10] = std::max(0, ls::round_even(x / 0.032));
        fb::refresh_modified_state();
        accept();
        return;
    }
    fb::refresh_modified_state();
}

void show_fade_time_dialog()
{
    QWidget *owner = active_child_window();
    FadeTimeDialog dialog(owner ? owner->window() : nullptr);
    // exec() returns only after closing, so the dialog can live on the stack.
    dialog.exec();
}
