#include "editors/framework/input_helpers.h"

#include "services/working_state.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <cmath>
#include <limits>

double numeric_value(const QString &text)
{
    // Blanks anywhere are skipped, as the classic Val() does.
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            s += c;
    int i = 0;
    const int n = s.size();
    QString num;
    if (i < n && (s[i] == u'-' || s[i] == u'+'))
        num += s[i++];
    bool digits = false;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
        num += s[i++];
        digits = true;
    }
    if (i < n && s[i] == u'.') {
        num += s[i++];
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
            num += s[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (i < n && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        QString exp = QStringLiteral("e");
        int j = i + 1;
        if (j < n && (s[j] == u'-' || s[j] == u'+'))
            exp += s[j++];
        bool exp_digits = false;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) {
            exp += s[j++];
            exp_digits = true;
        }
        if (exp_digits)
            num += exp;
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

int numeric_int(const QString &text)
{
    const double v = std::nearbyint(numeric_value(text));
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

void filter_numeric_key(int &key)
{
    if (key == 8)
        return;
    if (key >= '0' && key <= '9')
        return;
    if (key == '-')
        return;
    key = 0;
}

void select_or_clear_numeric_text(QLineEdit *box)
{
    if (!box)
        return;
    if (numeric_value(box->text()) != 0.0)
        box->selectAll();
    else
        box->clear();
}

void show_dash_for_zero(QLineEdit *box)
{
    if (box && numeric_value(box->text()) == 0.0)
        box->setText(QStringLiteral("-"));
}

int classic_key_code(const QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return -1;
    switch (e->key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return -1;
    default:
        break;
    }
    const QString t = e->text();
    if (t.isEmpty() || t[0].unicode() < 0x20 || t[0].unicode() == 0x7f)
        return -1;
    return t[0].unicode();
}

bool numeric_key_discarded(const QKeyEvent *e)
{
    int key = classic_key_code(e);
    if (key < 0)
        return false;
    filter_numeric_key(key);
    return key == 0;
}

namespace
{

class NumericBoxFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (!box)
            return false;
        // A message box or another program taking the focus is no leaving of the box, and
        // coming back leaves a box whose whole text is selected (a refused entry) alone.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason &&
                (event->type() == QEvent::FocusOut || (box->hasSelectedText() && box->selectedText() == box->text())))
                return false;
        }
        switch (event->type()) {
        case QEvent::KeyPress:
            return numeric_key_discarded(static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn: {
            select_or_clear_numeric_text(box);
            // A click places the cursor after the focus arrived; select again then.
            if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason && !box->text().isEmpty())
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
            return false;
        }
        case QEvent::FocusOut:
            // Not for the box's own context menu: a paste from it would land behind the "-".
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                show_dash_for_zero(box);
            return false;
        default:
            return false;
        }
    }
};

} // namespace

void install_numeric_box(QLineEdit *box)
{
    if (!box || box->property("kvNumericBox").toBool())
        return;
    box->setProperty("kvNumericBox", true);
    box->installEventFilter(new NumericBoxFilter(box));
}

QString lncv_display_text(int value)
{
    return value == kNoValue ? QStringLiteral("-") : QString::number(value);
}
