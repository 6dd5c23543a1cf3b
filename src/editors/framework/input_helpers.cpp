#include "editors/framework/input_helpers.h"

#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "platform/keyboard_rule.h"
#include "services/working_state.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <algorithm>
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

void select_after_click(QLineEdit *box, void (*select)(QLineEdit *))
{
    QTimer::singleShot(0, box, [box, select] {
        if (box->hasFocus())
            select(box);
    });
}

void select_whole_after_click(QLineEdit *box, const QFocusEvent *event)
{
    if (event->reason() == Qt::MouseFocusReason && !box->text().isEmpty())
        select_after_click(box, [](QLineEdit *b) { b->selectAll(); });
}

QString dash_for_zero(const QString &text)
{
    return numeric_value(text) == 0.0 ? QStringLiteral("-") : text;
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

constexpr char kDashTyped[] = "kvDashTyped"; // the last key typed into the box was "-"

// A paste by keys (Ctrl+V, Shift+Insert) or the middle button, and the text it inserts.
bool pasted_by(QEvent *event, QString *text)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
        *text = QApplication::clipboard()->text(QClipboard::Clipboard);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
        QApplication::clipboard()->supportsSelection()) {
        *text = QApplication::clipboard()->text(QClipboard::Selection);
        return true;
    }
    return false;
}

// The box's own context menu, its Paste doing `paste` in place of the box's.
void exec_box_menu(QLineEdit *box, const QPoint &at, const std::function<void()> &paste)
{
    QPointer<QMenu> menu = box->createStandardContextMenu();
    for (QAction *a : menu->actions()) {
        if (a->objectName() != QLatin1String("edit-paste"))
            continue;
        QObject::disconnect(a, &QAction::triggered, box, nullptr);
        QObject::connect(a, &QAction::triggered, box, paste);
    }
    menu->exec(at);
    delete menu.data();
}

class PlaceholderDashFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (!box)
            return false;
        QString pasted;
        if (pasted_by(event, &pasted)) {
            give_way_to(box, pasted);
            return false;
        }
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            box->setProperty(kDashTyped, false);
            return false;
        case QEvent::KeyPress: {
            const int key = classic_key_code(static_cast<QKeyEvent *>(event));
            if (key < 0)
                return false; // moving the caret types nothing
            if (key >= '0' && key <= '9')
                give_way_to(box, QString(QChar(key)));
            box->setProperty(kDashTyped, key == '-');
            return false;
        }
        // The other ways of pasting: a drop, the box's menu.
        case QEvent::Drop: {
            const QMimeData *data = static_cast<QDropEvent *>(event)->mimeData();
            give_way_to(box, data ? data->text() : QString());
            return false;
        }
        case QEvent::ContextMenu:
            if (!editable(box) || !shows_placeholder_dash(box))
                return false;
            exec_box_menu(box, static_cast<QContextMenuEvent *>(event)->globalPos(), [box] {
                give_way_to(box, QApplication::clipboard()->text(QClipboard::Clipboard));
                box->paste();
            });
            return true;
        default:
            return false;
        }
    }

private:
    static bool editable(const QLineEdit *box) { return box->isEnabled() && !box->isReadOnly(); }
    // What is typed or pasted replaces the program's "-".
    static void give_way_to(QLineEdit *box, const QString &inserted)
    {
        if (!inserted.trimmed().isEmpty() && editable(box) && shows_placeholder_dash(box))
            box->clear();
    }
};

} // namespace

bool shows_placeholder_dash(const QLineEdit *box)
{
    // A box that turns the typed "-" into its own "-" for 0 still shows the user's.
    return box->text() == QLatin1String("-") && !box->property(kDashTyped).toBool();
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
        switch (event->type()) {
        case QEvent::KeyPress:
            return numeric_key_discarded(static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn: {
            select_or_clear_numeric_text(box);
            select_whole_after_click(box, static_cast<QFocusEvent *>(event));
            return false;
        }
        case QEvent::FocusOut:
            show_dash_for_zero(box);
            return false;
        default:
            return false;
        }
    }
};

class InsertionGuard : public QObject
{
public:
    InsertionGuard(QLineEdit *box, KeyRule passes) : QObject(box), box_(box), passes_(std::move(passes)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != box_)
            return false;
        QString pasted;
        if (pasted_by(event, &pasted)) {
            insert(pasted);
            return true;
        }
        switch (event->type()) {
        case QEvent::ContextMenu:
            show_menu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            const QString text = drop->mimeData() ? drop->mimeData()->text() : QString();
            bool ok = false;
            const QString kept = admitted_insertion(text, passes_, ok);
            if (ok && kept == text && !shows_placeholder_dash(box_))
                return false; // the box's own drop handling
            if (!ok) {
                drop->ignore();
                return true;
            }
            if (event->type() == QEvent::Drop)
                insert(text);
            drop->acceptProposedAction();
            return true;
        }
        default:
            return false;
        }
    }

private:
    void insert(const QString &text)
    {
        bool ok = false;
        const QString kept = admitted_insertion(text, passes_, ok);
        if (!ok || kept.isEmpty() || box_->isReadOnly())
            return;
        if (shows_placeholder_dash(box_))
            box_->clear();
        box_->insert(kept);
    }

    // The box's own menu, with its paste going through the same rule.
    void show_menu(const QPoint &at)
    {
        exec_box_menu(box_, at, [this] { insert(QApplication::clipboard()->text(QClipboard::Clipboard)); });
    }

    QLineEdit *box_;
    KeyRule passes_;
};

constexpr char kStoresWhileTyped[] = "kvStoresWhileTyped";

// Knows whether the box was typed into since it was last left, and gives way to
// what its LNCVs hold once it is left.
class StoredOnLeaving : public QObject
{
public:
    StoredOnLeaving(QLineEdit *box, std::function<QString()> stored)
        : QObject(box), box_(box), stored_(std::move(stored))
    {
        on_typed(box, [this] { typed_ = true; });
        live().append(this);
    }
    ~StoredOnLeaving() override { live().removeOne(this); }

    // Never destroyed: a box may outlive the program's other statics.
    static QList<StoredOnLeaving *> &live()
    {
        static auto *all = new QList<StoredOnLeaving *>;
        return *all;
    }
    static StoredOnLeaving *of(const QLineEdit *box)
    {
        for (StoredOnLeaving *s : live())
            if (s->box_ == box)
                return s;
        return nullptr;
    }

    void set_stored(std::function<QString()> stored) { stored_ = std::move(stored); }
    const std::function<QString()> &stored() const { return stored_; }

    // The text shown in place of the typed one is selected where the box keeps the
    // keyboard or gets it back: the next key types over it.
    void show_stored(bool selected)
    {
        if (typed_) {
            const QString stored = stored_();
            if (differs(box_->text(), stored)) {
                box_->setText(stored);
                if (selected)
                    box_->selectAll();
            }
        }
        typed_ = false;
    }

protected:
    // Only a real leave ends in left_event(): a menu, a dialog or another window
    // taking the keyboard for a while leaves nothing, and what the user typed stays
    // until the box is left or the values go out (show_stored_values).
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == box_ && event->type() == left_event())
            show_stored(false);
        return false;
    }

private:
    // Another number, or no number where the fill shows another text ("?" for "-").
    static bool differs(const QString &shown, const QString &stored)
    {
        if (numeric_value(shown) != numeric_value(stored))
            return true;
        const bool has_digit = std::any_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.isDigit(); });
        return !has_digit && shown != stored;
    }

    QLineEdit *box_;
    std::function<QString()> stored_;
    bool typed_ = false;
};

constexpr char kOwnLncvs[] = "kvOwnLncvs";
constexpr char kNoLncv[] = "kvNoLncv";

bool on_editor_page(const QWidget *w)
{
    for (w = w->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const EditorForm *>(w))
            return true;
    return false;
}

// The box holding the keyboard in the editor's window, whether or not that
// window is active (a menu, a dialog or another application may have it).
QLineEdit *focused_editor_box()
{
    QList<QWidget *> holders{QApplication::focusWidget()};
    if (EditorForm *page = active_editor_page())
        holders.append(page->window()->focusWidget());
    for (QWidget *w : holders) {
        auto *box = qobject_cast<QLineEdit *>(w);
        if (box && !box->property(kStoresWhileTyped).toBool() && on_editor_page(box))
            return box;
    }
    return nullptr;
}

} // namespace

void declare_lncvs(QWidget *box, const QList<int> &lncvs)
{
    if (box)
        box->setProperty(kOwnLncvs, QVariant::fromValue(lncvs));
}

QList<int> declared_lncvs(const QWidget *box)
{
    return box ? box->property(kOwnLncvs).value<QList<int>>() : QList<int>();
}

void stands_for_lncvs(QLineEdit *box, const QList<int> &lncvs, std::function<QString()> shown)
{
    if (!box)
        return;
    declare_lncvs(box, lncvs);
    if (StoredOnLeaving *known = StoredOnLeaving::of(box))
        known->set_stored(std::move(shown));
    else
        box->installEventFilter(new StoredOnLeaving(box, std::move(shown)));
}

void stands_for_no_lncv(QLineEdit *box, const char *reason)
{
    if (box)
        box->setProperty(kNoLncv, QString::fromUtf8(reason));
}

std::function<QString()> declared_shown(const QLineEdit *box)
{
    const StoredOnLeaving *s = StoredOnLeaving::of(box);
    return s ? s->stored() : std::function<QString()>();
}

QString no_lncv_reason(const QWidget *box)
{
    return box ? box->property(kNoLncv).toString() : QString();
}

bool show_stored_values()
{
    // The box's own leaving step stores or refuses what was typed.
    if (!box_lets_go(focused_editor_box()))
        return false;
    for (StoredOnLeaving *box : StoredOnLeaving::live())
        box->show_stored(true);
    return true;
}

void show_kept_value(QLineEdit *box, const QString &kept)
{
    if (!box)
        return;
    box->setText(kept);
    box->selectAll();
}

void stores_while_typed(QLineEdit *box)
{
    box->setProperty(kStoresWhileTyped, true);
}

QString admitted_insertion(const QString &text, const KeyRule &passes, bool &ok)
{
    QString kept;
    kept.reserve(text.size());
    ok = false;
    for (const QChar ch : text) {
        if (ch.isSpace())
            continue;
        if (ch.unicode() == 8 || !passes(ch.unicode()))
            return QString();
        kept += ch;
    }
    ok = true;
    return kept;
}

void type_over_placeholder_dash(QLineEdit *box)
{
    if (!box || box->property("kvPlaceholderDash").toBool())
        return;
    box->setProperty("kvPlaceholderDash", true);
    box->installEventFilter(new PlaceholderDashFilter(box));
}

void guard_insertions(QLineEdit *box, KeyRule passes)
{
    if (!box || box->property("kvInsertionsGuarded").toBool())
        return;
    type_over_placeholder_dash(box);
    box->setProperty("kvInsertionsGuarded", true);
    box->installEventFilter(new InsertionGuard(box, std::move(passes)));
}

void guard_numeric_insertions(QLineEdit *box, bool minus_allowed)
{
    guard_insertions(box, [minus_allowed](int key) {
        filter_numeric_key(key);
        return key != 0 && (minus_allowed || key != '-');
    });
}

void install_numeric_box(QLineEdit *box)
{
    if (!box || box->property("kvNumericBox").toBool())
        return;
    box->setProperty("kvNumericBox", true);
    box->installEventFilter(new NumericBoxFilter(box));
    guard_numeric_insertions(box);
}

QEvent::Type user_edit_event()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void raise_user_edit_events(QLineEdit *box)
{
    if (!box || box->property("kvUserEdits").toBool())
        return;
    box->setProperty("kvUserEdits", true);
    QObject::connect(box, &QLineEdit::textEdited, box, [box] {
        QEvent edit(user_edit_event());
        QCoreApplication::sendEvent(box, &edit);
    });
}

namespace
{

QEvent::Type typed_again_event()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class TypedAgain : public QObject
{
public:
    TypedAgain(QLineEdit *box, std::function<void()> typed) : QObject(box), typed_(std::move(typed)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == typed_again_event())
            typed_();
        return false;
    }

private:
    std::function<void()> typed_;
};

} // namespace

void put_back_typed_text(QLineEdit *box, const QString &text)
{
    if (!box)
        return;
    box->setText(text);
    box->setModified(true);
    QEvent again(typed_again_event());
    QCoreApplication::sendEvent(box, &again);
}

void on_typed(QLineEdit *box, std::function<void()> typed)
{
    if (!box)
        return;
    QObject::connect(box, &QLineEdit::textEdited, box, typed);
    box->installEventFilter(new TypedAgain(box, std::move(typed)));
}

QString lncv_display_text(int value)
{
    return value == kNoValue ? QStringLiteral("-") : QString::number(value);
}
