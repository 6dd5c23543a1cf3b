#include "editors/framework/input_helpers.h"

#include "editors/framework/control_state.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "platform/keyboard_rule.h"
#include "platform/ui_dialogs.h"
#include "services/change_tracking.h"
#include "services/working_state.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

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
// The LNCVs each control stores into; asked for every control of a page at each
// leave and command, so kept beside the controls rather than as a property.
QHash<const QObject *, QList<int>> &own_lncvs()
{
    static auto *all = new QHash<const QObject *, QList<int>>;
    return *all;
}

bool has_digit(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// Numbers that round to the same held value are one number (12.73 typed, 12.75 held);
// a time shows its decimal comma ("5" typed, "4,992" held).
bool same_number(const QString &a, const QString &b)
{
    auto value = [](QString text) { return numeric_value(text.replace(QLatin1Char(','), QLatin1Char('.'))); };
    const double x = value(a), y = value(b);
    // 12.5 typed into a box of whole numbers is held as 12, as numeric_int rounds it.
    return std::abs(x - y) < 0.5 || std::nearbyint(x) == std::nearbyint(y);
}

// A key, a paste, a drop or an undo: an event by which the user may change a box's text.
bool may_edit(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        return classic_key_code(key) >= 0 || key->key() == Qt::Key_Delete || key->matches(QKeySequence::Paste) ||
               key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Undo) ||
               key->matches(QKeySequence::Redo) || key->matches(QKeySequence::DeleteEndOfWord) ||
               key->matches(QKeySequence::DeleteStartOfWord);
    }
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
        return true;
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton;
    default:
        return false;
    }
}

// The editor page a control lies on, none outside the editors.
EditorForm *editor_page_of(const QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *page = qobject_cast<EditorForm *>(p))
            return page;
    return nullptr;
}

// Knows whether the box was typed into since its entry was last left, and gives
// way to what its LNCVs hold once the entry is left. Where one of the box's steps
// refuses the number typed, its LNCVs hold again what they held when the user
// began typing it: the keys before the refused one stored a number nobody meant.
class StoredOnLeaving : public QObject
{
public:
    StoredOnLeaving(QLineEdit *box, std::function<QString()> stored)
        : QObject(box), box_(box), stored_(std::move(stored))
    {
        on_typed(box, [this] {
            typed_ = true;
            users_text_ = box_->text();
        });
        connect(box, &QLineEdit::textEdited, this, [this](const QString &text) {
            edited_ = true;
            edited_text_ = text;
            typed_this_visit_ = text;
        });
        live().append(this);
    }
    ~StoredOnLeaving() override { live().removeOne(this); }

    // Never destroyed: a box may outlive the program's other statics.
    static QList<StoredOnLeaving *> &live()
    {
        static auto *all = new QList<StoredOnLeaving *>;
        return *all;
    }
    static StoredOnLeaving *of(const QObject *box)
    {
        for (StoredOnLeaving *s : live())
            if (s->box_ == box)
                return s;
        return nullptr;
    }

    QLineEdit *box() const { return box_; }
    bool typed() const { return typed_; }
    // Typed into since its entry was left, and showing what the user typed, not
    // a text a step made of it (cut, put back).
    bool shows_users_text() const { return typed_ && box_->text() == users_text_; }
    void set_stored(std::function<QString()> stored) { stored_ = std::move(stored); }
    const std::function<QString()> &stored() const { return stored_; }

    // The text shown in place of the typed one is selected where the box keeps the
    // keyboard or gets it back: the next key types over it.
    void show_stored(bool selected)
    {
        if (!typed_)
            return;
        typed_ = false;
        typed_this_visit_.reset();
        number_ends();
        const QString stored = stored_();
        if (box_->text() != stored) {
            box_->setText(stored);
            if (selected)
                box_->selectAll();
        }
        QEvent left(entry_left_event());
        QCoreApplication::sendEvent(box_, &left);
    }

    // One of the user's edits runs through the box's steps.
    void edit(QEvent *event)
    {
        const int key = event->type() == QEvent::KeyPress ? classic_key_code(static_cast<QKeyEvent *>(event)) : -1;
        const bool digit = key >= '0' && key <= '9';
        // A digit after the user's own "-": a negative number, which a box that
        // turns the minus away (or shows it selected as its "none") does not take.
        const bool negative = minus_typed_ && digit;
        // Digits typed on after a number was refused without a word continue that
        // number, not a new one, also over the "-" a step selected in its place.
        const bool continued = refused_on_ && digit;
        // Otherwise a number typed over the whole text is a new one.
        const bool anew = !negative && !continued && box_->hasSelectedText() && box_->selectedText() == box_->text();
        if (!typing_ || anew) {
            typing_ = true;
            held_before_.clear();
            last_typed_ = box_->text();
            for (int lncv : declared_lncvs(box_))
                if (lncv >= 0 && lncv < LncvTable::size())
                    held_before_.append({lncv, lncv_values[lncv]});
            entry_before_ = entry_state();
            if (held_first_.isEmpty())
                held_first_ = held_before_;
        }
        edited_ = false;
        kept_shown_ = false;
        kept_also_ = nullptr;
        const bool over_selection = box_->hasSelectedText();
        const QString before = box_->text();
        const QList<int> held_before_edit = held_now();
        const int messages = ui::messages_given();
        QPointer<QLineEdit> alive = box_;
        in_edit_ = true;
        QCoreApplication::sendEvent(box_, event);
        if (!alive)
            return;
        in_edit_ = false;
        if (edited_)
            last_typed_ = edited_text_;
        const bool message = ui::messages_given() != messages;
        // A digit that did not land (the box full, a filter turning it away) is
        // part of the number all the same; digits typed on after a number was
        // refused without a word continue that number, not a new one.
        const bool swallowed = digit && !edited_ && box_->text() == before;
        minus_typed_ = key == '-' && edited_ && edited_text_.trimmed() == QLatin1String("-");
        // A number stored as nothing: no LNCV holds it. A 0 the box keeps may
        // mean "none" (a servo position), one it turns into "-" does not.
        bool as_nothing = false;
        const QList<int> held_after = held_now();
        const bool number =
            edited_ && has_digit(edited_text_) && (numeric_value(edited_text_) != 0 || box_->text() != edited_text_);
        for (int i = 0; i < held_after.size() && number; ++i)
            as_nothing =
                as_nothing ||
                (held_after[i] == kNoValue &&
                 // the "-" before a negative number may have stored nothing already
                 (held_before_edit.value(i) != kNoValue || (negative && held_before_.value(i).second != kNoValue)));
        const bool lost_minus = negative && !box_->text().trimmed().startsWith(u'-');
        const bool refusal = refused(message) || swallowed || continued || as_nothing || lost_minus;
        // Only where a step rewrote the text or the box took no more digits: a
        // number too small so far (a distance of 2 on the way to 20) grows on.
        // A 0 emptied or given the program's "-" is none: the next digit starts
        // a new number; a larger number put away so (2000 where 255 is the most)
        // goes on with the next digit.
        const bool rewritten =
            (edited_ && has_digit(box_->text()) && numeric_value(box_->text()) != numeric_value(edited_text_)) ||
            (edited_ && !has_digit(box_->text()) && numeric_value(edited_text_) != 0) ||
            (swallowed && has_digit(before)) || lost_minus;
        if (message || (!refusal && (over_selection || key == 8 || !digit)))
            refused_on_ = false;
        else if (refusal && rewritten)
            refused_on_ = true;
        // A refused number the box still shows as typed stays for the other controls
        // of the entry (a colour completes an address); a text the steps made of it
        // (cut, a digit turned away, the minus lost) is none of the user's, and a
        // negative one stored as nothing is none the entry can hold.
        const bool made_by_steps = edited_ ? box_->text() != edited_text_ : swallowed;
        refused_shown_ = (refusal && (made_by_steps || continued || lost_minus || (negative && as_nothing))) ||
                         (refused_shown_ && !edited_);
        number_refused_ = refusal || (number_refused_ && !edited_);
        refusal_said_ = (refusal && message) || (refusal_said_ && !edited_);
        if (refusal) {
            restore();
            typed_ = true; // the box shows what is held once its entry is left
            // A step that showed the kept value showed it before the LNCVs were put back.
            if (kept_shown_ && stored_) {
                box_->setText(stored_());
                box_->selectAll();
                if (kept_also_)
                    kept_also_();
            }
            if (stored_ && box_->text() == stored_())
                typed_this_visit_.reset();
        }
        held_at_leave_ = held_now();
    }

    // The values went out as they are (to the module, a file, the report): a
    // refusal of the number being typed puts back what went out, not what was
    // held before it.
    void taken_out()
    {
        if (!typing_)
            return;
        for (auto &[lncv, value] : held_before_)
            value = lncv_values[lncv];
        entry_before_ = entry_state();
    }

    // A leave begins: what its steps store is judged against what the LNCVs hold
    // now, not against the last edit (a view may have set them meanwhile, and the
    // box shows that since).
    void leave_begins()
    {
        if (typing_)
            held_at_leave_ = held_now();
    }

    // The box was left: a leaving step that stored a number other than the one
    // typed (cut to a limit, 0 for a negative one) stored a value nobody meant;
    // one that stored the number typed took it.
    void settle_leave()
    {
        if (!typing_ || held_now() == held_at_leave_ || !has_digit(last_typed_) || !stored_)
            return;
        // It stored the number typed, in the box's own form: no refusal, whatever
        // the keys before the leave made of it.
        if (same_number(last_typed_, stored_())) {
            number_refused_ = false;
            return;
        }
        restore();
        typed_ = true;
    }
    bool in_edit() const { return in_edit_; }
    void kept_shown(const std::function<void()> &also)
    {
        kept_shown_ = in_edit_;
        kept_also_ = in_edit_ ? also : nullptr;
    }
    void forget_typed()
    {
        typed_ = false;
        held_first_.clear();
        number_ends();
    }
    // The next edit begins a new number.
    void number_ends()
    {
        typing_ = false;
        refused_on_ = false;
        refused_shown_ = false;
        number_refused_ = false;
        refusal_said_ = false;
        minus_typed_ = false;
    }
    bool number_refused() const { return number_refused_; }
    // Refused without a word and shown as typed, while a choice of its entry is
    // still open: a number that stores nothing yet, which that choice completes
    // (an address its colour, a distance the measurement's tick).
    bool stores_nothing_yet() const
    {
        return number_refused_ && !refused_shown_ && !refusal_said_ && !out_of_reach() && choice_open();
    }
    void set_out_of_reach(std::function<bool(const QString &)> out_of_reach)
    {
        out_of_reach_ = std::move(out_of_reach);
    }
    // The box shows a number no further digit makes one it takes.
    bool out_of_reach() const { return out_of_reach_ && out_of_reach_(box_->text()); }
    // What the box's LNCVs held before the first number typed since its entry was
    // last left; none where nothing was typed.
    QList<std::pair<int, int>> held_before_number() const { return held_first_; }
    // The entry was left for good (not handed back by a step that asks for its value).
    void entry_left_for_good() { held_first_.clear(); }

    // The user typed nothing into the box since it was last left, or a refusal
    // put back what is held since: it shows a fill's text, a kept one, what its
    // entering step left. Its leaving step has nothing of the user's to store or
    // refuse, so it may not keep the keyboard there.
    bool shows_no_typed_number() const { return !typed_this_visit_; }
    // Left without its leaving step: it shows what the page's fill shows.
    void left_untyped()
    {
        if (stored_ && box_->text() != stored_())
            box_->setText(stored_());
    }

    // The box shows a number its steps refused (cut, a prefix of what was typed):
    // another control of its entry would take that, so it gives way to what is held.
    bool shows_refused() const { return refused_shown_; }
    void give_way_to_held()
    {
        refused_shown_ = false;
        typed_this_visit_.reset();
        // What the steps made of the entry's other controls on the way (a mirrored
        // address, a kind chosen) belongs to the refused number too.
        set_back(entry_before_);
        if (stored_ && box_->text() != stored_())
            box_->setText(stored_());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A number typed after the box was entered again is a new one.
        if (watched == box_ && event->type() == QEvent::FocusIn && moves_keyboard(static_cast<QFocusEvent *>(event)))
            number_ends();
        // Left for good (not kept by a refusal): what was typed is behind. A
        // command that ran its leaving step hands the keyboard back: the visit
        // goes on, and the control that completes the number takes it as typed.
        if (watched == box_ && event->type() == left_event() && box_let_go_for_command() != box_)
            typed_this_visit_.reset();
        // The user placing the caret or choosing text takes over from the step
        // that put away a number: what is typed next is a new number.
        if (watched == box_ &&
            (event->type() == QEvent::MouseButtonPress || (event->type() == QEvent::KeyPress && !may_edit(event))))
            refused_on_ = false;
        return false;
    }

private:
    // A check box of the entry not ticked, or options of it of which none is chosen;
    // a disabled one too: another choice of the page may enable it (the measurement's
    // tick under two single sensors).
    bool choice_open() const
    {
        QWidget *page = editor_page_of(box_);
        if (!page)
            return false;
        for (QAbstractButton *b : page->findChildren<QAbstractButton *>()) {
            if (!b->isCheckable() || b->isChecked() || !b->isVisibleTo(page) || !same_entry(b, box_))
                continue;
            if (!b->autoExclusive() && !b->group())
                return true;
            const QList<QAbstractButton *> others =
                b->group() ? b->group()->buttons()
                           : b->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
            if (std::none_of(others.cbegin(), others.cend(), [b](const QAbstractButton *o) {
                    return o->isChecked() && (b->group() || o->autoExclusive());
                }))
                return true;
        }
        return false;
    }

    // A message, a text corrected ("-", emptied, cut) or a number the box's LNCVs
    // do not hold now: the step did not take what was typed.
    bool refused(bool message) const
    {
        if (!edited_)
            return message; // a key turned away with a message
        const QString now = box_->text();
        // A message over a text it rewrote ("?" for an empty box) refused it.
        if (message && now != edited_text_)
            return true;
        // A lone "-" the box does not keep: it takes no negative number.
        if (edited_text_.trimmed() == QLatin1String("-") && now != edited_text_)
            return true;
        // Rewritten to another number; a 0 given way to "-" or nothing is still 0.
        if (has_digit(edited_text_) && numeric_value(now) != numeric_value(edited_text_))
            return true;
        const bool held = !stored_ || same_number(now, stored_());
        // A message over a number stored as typed was a warning.
        return (has_digit(now) || message) && !held;
    }

    // The entry's other controls as the user had them when the number began.
    QList<ControlState> entry_state() const
    {
        QList<ControlState> entry;
        QWidget *page = editor_page_of(box_);
        for (QWidget *w : (page ? page : box_->window())->findChildren<QWidget *>())
            if (w != box_ && same_entry(w, box_))
                entry.append(state_of(w));
        return entry;
    }

    QList<int> held_now() const
    {
        QList<int> values;
        for (const auto &[lncv, value] : held_before_)
            values.append(lncv_values[lncv]);
        return values;
    }

    void restore()
    {
        bool changed = false;
        for (const auto &[lncv, value] : held_before_) {
            changed = changed || lncv_values[lncv] != value;
            lncv_values[lncv] = value;
        }
        if (changed)
            update_modified_state();
    }

    QLineEdit *box_;
    std::function<QString()> stored_;
    // What no further digit makes a number the box takes; none: any may still grow into one.
    std::function<bool(const QString &)> out_of_reach_;
    bool typed_ = false;  // typed into since its entry was last left
    bool typing_ = false; // held_before_ holds what the LNCVs held when the number began
    bool edited_ = false; // the text changed in the edit under way
    bool in_edit_ = false;
    bool kept_shown_ = false;     // a step of the edit under way showed the kept value
    bool refused_on_ = false;     // the number being typed was refused without a message
    bool refused_shown_ = false;  // the text shown is one the box's steps refused
    bool number_refused_ = false; // the number being typed was refused
    bool refusal_said_ = false;   // with a message
    bool minus_typed_ = false;    // the user's last key typed a lone "-", kept or not
    // How the entry's other controls show what is held after a refusal the step showed.
    std::function<void()> kept_also_;
    QString edited_text_;
    QString users_text_;                      // the text the user's last change of the box gave it
    std::optional<QString> typed_this_visit_; // the user's last text since the box was last left
    QString last_typed_;                      // the text the user's last edit gave
    QList<std::pair<int, int>> held_before_;
    // What the LNCVs held before the first number typed since the entry was last left for good.
    QList<std::pair<int, int>> held_first_;
    QList<ControlState> entry_before_;
    QList<int> held_at_leave_; // after the last edit, or as a leave begins
};

void (*g_entry_refill)(QWidget *) = nullptr;

// Entries a click left: their refill waits until the click is over, since what
// the click does may hand the keyboard back to the entry (a guard asking for its
// address first), which then was never left.
QList<QPointer<QWidget>> g_owed;
// The click under way: from the press that moved the keyboard to its release.
bool g_clicking = false;
// The release being delivered inside the rule, so that the refill follows it.
QEvent *g_release = nullptr;
// Controls whose leave began in the user's action under way and is not over: a
// step that puts the keyboard back into one (a guard asking for its value first)
// hands it back, and the control was never left.
QList<QPointer<QWidget>> g_leave_begun;

// One of controls is now, or of its entry.
bool in_entry_of(const QList<QPointer<QWidget>> &controls, const QWidget *now)
{
    return now && std::any_of(controls.cbegin(), controls.cend(),
                              [now](const QPointer<QWidget> &c) { return c && (c == now || same_entry(c, now)); });
}

bool handed_back(const QWidget *now)
{
    return in_entry_of(g_leave_begun, now);
}

// What the steps of an entry showed or hid (a panel's tick opens its frames), enabled
// or disabled (a kind option greys the labels of the other kind), with the control
// whose step it was: kept so while the keyboard is in that entry.
struct LaidOut {
    QPointer<QWidget> widget;
    QPointer<QWidget> by;
};
// Keyed by the widget: a command that disables and enables the page notes each of its widgets.
QHash<const QWidget *, LaidOut> g_laid_out;
// A fill lays the page out as what is held shows it: no step of an entry.
int g_filling = 0;
// The box whose leaving steps run now: what they lay out is theirs, not the
// entry the keyboard goes to.
QPointer<QWidget> g_leaving;

void note_laid_out(QWidget *widget)
{
    QWidget *by = g_leaving ? g_leaving.data() : widget->window()->focusWidget();
    if (!by || !editor_page_of(widget))
        return;
    g_laid_out.insert(widget, LaidOut{widget, by});
}

bool in_entry(const QWidget *control, const QWidget *keyboard)
{
    return control && keyboard && (control == keyboard || same_entry(control, keyboard));
}

// Only the entry the keyboard is in may keep what its steps laid out: the others
// were left, and the page shows them as held.
void forget_laid_out_but(const QWidget *keyboard)
{
    g_laid_out.removeIf([keyboard](const QHash<const QWidget *, LaidOut>::iterator &l) {
        return !l->widget || !in_entry(l->by, keyboard);
    });
}

void refill_left(QWidget *control)
{
    for (StoredOnLeaving *s : StoredOnLeaving::live())
        if (in_entry(s->box(), control))
            s->entry_left_for_good();
    if (!g_entry_refill)
        return;
    {
        const FillUnderWay filling;
        g_entry_refill(control);
    }
    forget_laid_out_but(control->window()->focusWidget());
}

// The click is over: the page shows what is held, unless the keyboard is back
// in an entry the click left.
void settle_owed()
{
    g_clicking = false;
    const QList<QPointer<QWidget>> owed = std::exchange(g_owed, {});
    QWidget *last = nullptr;
    for (const QPointer<QWidget> &c : owed)
        if (c)
            last = c;
    if (!last)
        return;
    QWidget *now = last->window()->focusWidget();
    const bool back = handed_back(now) || in_entry_of(owed, now);
    g_leave_begun.clear();
    if (!back) {
        refill_left(last);
        return;
    }
    // The keyboard is back in an entry the click left: only the other entries left show what is held.
    for (const QPointer<QWidget> &c : owed)
        if (c && c != now && !same_entry(c, now))
            refill_left(c);
    forget_laid_out_but(now);
}

bool leaving_step_skipped(const QWidget *widget);

bool shares_lncv(const QList<int> &a, const QList<int> &b)
{
    return std::any_of(a.cbegin(), a.cend(), [&](int lncv) { return b.contains(lncv); });
}

// Runs the display of a box once its entry is left, and every edit of a box
// through the check of what its steps took.
class EntryRule : public QObject
{
public:
    using QObject::QObject;

    static void install()
    {
        static QPointer<EntryRule> rule;
        if (rule || !QCoreApplication::instance())
            return;
        rule = new EntryRule(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(rule);
        set_leaving_step_skipped(&leaving_step_skipped);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent ||
             event->type() == QEvent::EnabledChange) &&
            g_filling == 0 && watched->isWidgetType())
            note_laid_out(static_cast<QWidget *>(watched));
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::KeyPress)
            g_leaving = nullptr;
        if (event->type() == left_event()) {
            g_leaving = nullptr;
            g_leave_begun.removeAll(watched);
            if (watched->isWidgetType())
                left(static_cast<QWidget *>(watched));
            return false;
        }
        if (event->type() == QEvent::MouseButtonRelease && !g_release) {
            if (g_owed.isEmpty()) {
                g_clicking = false;
            } else {
                // Delivered here, so that the owed refill follows what the click did.
                g_release = event;
                QCoreApplication::sendEvent(watched, event);
                g_release = nullptr;
                settle_owed();
                event->accept();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress && !g_release) {
            // A click whose release went elsewhere is over too.
            if (g_clicking || !g_owed.isEmpty())
                settle_owed();
            g_leave_begun.clear();
        }
        // Before the box's own leaving steps, which run in its filters.
        if (event->type() == QEvent::FocusOut) {
            const auto *focus = static_cast<QFocusEvent *>(event);
            if (watched->isWidgetType() && moves_keyboard(focus))
                g_leaving = static_cast<QWidget *>(watched);
            if (focus->reason() == Qt::MouseFocusReason)
                g_clicking = true;
            if (moves_keyboard(focus) && watched->isWidgetType() &&
                !declared_lncvs(static_cast<QWidget *>(watched)).isEmpty())
                g_leave_begun.append(static_cast<QWidget *>(watched));
            if (StoredOnLeaving *box = StoredOnLeaving::of(watched)) {
                // Its leaving steps find what is held, not a number they refused;
                // another window taking the keyboard is no leave.
                if (box->shows_refused() && moves_keyboard(static_cast<QFocusEvent *>(event)))
                    box->give_way_to_held();
                box->leave_begins();
            }
            return false;
        }
        if (reaches_control(event) && watched->isWidgetType())
            entered(static_cast<QWidget *>(watched));
        if (!may_edit(event))
            return false;
        StoredOnLeaving *box = StoredOnLeaving::of(watched);
        if (!box || box->in_edit())
            return false;
        // The steps run inside; the event is over when they are.
        box->edit(event);
        event->accept();
        return true;
    }

private:
    static bool reaches_control(const QEvent *event)
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            return moves_keyboard(static_cast<const QFocusEvent *>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
            return true;
        default:
            return false;
        }
    }

    // The user turns to a control: a box of its entry that shows a number it
    // refused shows what is held first, for the control to take that.
    static void entered(QWidget *control)
    {
        const QList<StoredOnLeaving *> boxes = StoredOnLeaving::live();
        for (StoredOnLeaving *s : boxes)
            if (s->shows_refused() && s->box() != control && same_entry(s->box(), control))
                s->give_way_to_held();
    }

    // A control was left: every typed box of its entry shows what its LNCVs hold
    // unless the keyboard went to another control of that entry.
    static void left(QWidget *control)
    {
        if (StoredOnLeaving *s = StoredOnLeaving::of(control))
            s->settle_leave();
        QWidget *window = control->window();
        QWidget *now = window->focusWidget();
        // A command ran the box's leaving step and hands the keyboard back to it:
        // its entry stays as the user has it.
        if (control == box_let_go_for_command() && (!now || now == window))
            now = control;
        const QList<StoredOnLeaving *> boxes = StoredOnLeaving::live();
        for (StoredOnLeaving *s : boxes) {
            if (!StoredOnLeaving::live().contains(s) || !s->typed())
                continue;
            QLineEdit *box = s->box();
            if (box->window() != window)
                continue;
            if (box != control && !same_entry(box, control))
                continue;
            if (now == box || same_entry(box, now))
                continue;
            s->show_stored(false);
        }
        if (declared_lncvs(control).isEmpty() || now == control || same_entry(control, now))
            return;
        if (handed_back(now)) {
            refill_left(control);
            return;
        }
        if (g_clicking || g_release)
            g_owed.append(control);
        else
            refill_left(control);
    }
};

constexpr char kNoLncv[] = "kvNoLncv";

bool on_editor_page(const QWidget *w)
{
    return editor_page_of(w) != nullptr;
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

// The control holding the keyboard in the editor's window, whether or not that window is active.
QWidget *keyboard_on_editor_page()
{
    QList<QWidget *> holders{QApplication::focusWidget()};
    if (EditorForm *page = active_editor_page())
        holders.append(page->window()->focusWidget());
    for (QWidget *w : holders)
        if (w && on_editor_page(w))
            return w;
    return nullptr;
}

} // namespace

void declare_lncvs(QWidget *control, const QList<int> &lncvs)
{
    if (!control)
        return;
    QHash<const QObject *, QList<int>> &all = own_lncvs();
    if (!all.contains(control))
        QObject::connect(control, &QObject::destroyed, [control] { own_lncvs().remove(control); });
    all.insert(control, lncvs);
}

QList<int> declared_lncvs(const QWidget *control)
{
    return control ? own_lncvs().value(control) : QList<int>();
}

void stands_for_lncvs(QLineEdit *box, const QList<int> &lncvs, std::function<QString()> shown)
{
    if (!box)
        return;
    declare_lncvs(box, lncvs);
    EntryRule::install();
    if (StoredOnLeaving *known = StoredOnLeaving::of(box))
        known->set_stored(std::move(shown));
    else
        box->installEventFilter(new StoredOnLeaving(box, std::move(shown)));
}

void declare_out_of_reach(QLineEdit *box, std::function<bool(const QString &text)> out_of_reach)
{
    StoredOnLeaving *s = StoredOnLeaving::of(box);
    Q_ASSERT_X(s, "declare_out_of_reach", "declare the box's LNCVs first");
    if (s)
        s->set_out_of_reach(std::move(out_of_reach));
}

void takes_at_most(QLineEdit *box, std::function<int()> largest)
{
    declare_out_of_reach(box, [largest = std::move(largest)](const QString &text) {
        const double v = numeric_value(text);
        return v > largest() || v < 0;
    });
}

void takes_at_most(QLineEdit *box, int largest)
{
    takes_at_most(box, [largest] { return largest; });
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
    if (!g_owed.isEmpty() && !g_release)
        settle_owed();
    // The entry the keyboard is in stays as the user has it, an incomplete one
    // too (half a pair, a kind chosen, a focus step's tick): where its leaving
    // step stores nothing, what that step showed gives way to what the user made.
    const QWidget *keyboard = keyboard_on_editor_page();
    QList<ControlState> entry;
    QList<std::pair<int, int>> held;
    if (keyboard) {
        for (QWidget *w : editor_page_of(keyboard)->findChildren<QWidget *>()) {
            if (!in_entry(w, keyboard))
                continue;
            entry.append(state_of(w));
            for (int lncv : declared_lncvs(w))
                if (lncv >= 0 && lncv < LncvTable::size())
                    held.append({lncv, lncv_values[lncv]});
        }
    }
    // The box's own leaving step stores or refuses what was typed.
    if (!box_lets_go(focused_editor_box()))
        return false;
    const bool stored = std::any_of(held.cbegin(), held.cend(),
                                    [](const std::pair<int, int> &h) { return lncv_values[h.first] != h.second; });
    if (!stored)
        set_back(entry);
    // Only a text its steps made or refused shows what is held; the digits of a
    // number that stores nothing yet stay the user's work in progress.
    const QList<StoredOnLeaving *> boxes = StoredOnLeaving::live();
    for (StoredOnLeaving *box : boxes) {
        if (!StoredOnLeaving::live().contains(box))
            continue;
        if (in_entry(box->box(), keyboard) && box->shows_users_text() &&
            (!box->number_refused() || box->stores_nothing_yet()))
            continue;
        box->show_stored(true);
    }
    return true;
}

void show_held_for_refused_numbers()
{
    // The boxes of the other entries were left and show what is held already. A
    // number refused so far that is not out of reach may still be taken by the
    // box's leaving step.
    const QWidget *keyboard = keyboard_on_editor_page();
    const QList<StoredOnLeaving *> boxes = StoredOnLeaving::live();
    for (StoredOnLeaving *box : boxes)
        if (StoredOnLeaving::live().contains(box) && in_entry(box->box(), keyboard) && box->number_refused() &&
            box->out_of_reach())
            box->show_stored(true);
}

void values_taken_out()
{
    for (StoredOnLeaving *box : StoredOnLeaving::live())
        box->taken_out();
}

bool same_entry(const QWidget *a, const QWidget *b)
{
    // The LNCVs first: most pairs share none, and finding a window walks every parent.
    return a && b && shares_lncv(declared_lncvs(a), declared_lncvs(b)) && a->window() == b->window();
}

bool keyboard_stays_in_entry(const QWidget *box)
{
    if (!box)
        return false;
    QWidget *now = box->window()->focusWidget();
    return now && now != box && same_entry(box, now);
}

QList<QWidget *> laid_out_by_entry(const QWidget *keyboard)
{
    QList<QWidget *> widgets;
    for (const LaidOut &l : std::as_const(g_laid_out))
        if (l.widget && in_entry(l.by, keyboard))
            widgets.append(l.widget);
    return widgets;
}

FillUnderWay::FillUnderWay()
{
    ++g_filling;
}

FillUnderWay::~FillUnderWay()
{
    --g_filling;
}

void set_entry_refill(void (*refill)(QWidget *control))
{
    g_entry_refill = refill;
}

namespace
{
bool leaving_step_skipped(const QWidget *widget)
{
    StoredOnLeaving *box = StoredOnLeaving::of(widget);
    // Only a number can be refused; an emptied box or its "-" still gets what
    // its leaving step shows for no value.
    if (!box || !box->shows_no_typed_number() || !has_digit(box->box()->text()))
        return false;
    box->left_untyped();
    return true;
}
} // namespace

QEvent::Type entry_left_event()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QList<std::pair<int, int>> held_before_typed_number(const QLineEdit *box)
{
    const StoredOnLeaving *s = StoredOnLeaving::of(box);
    return s ? s->held_before_number() : QList<std::pair<int, int>>();
}

bool typed_number_refused(const QLineEdit *box)
{
    const StoredOnLeaving *s = StoredOnLeaving::of(box);
    return s && s->number_refused();
}

void forget_typed_number(QLineEdit *box)
{
    if (StoredOnLeaving *s = StoredOnLeaving::of(box))
        s->forget_typed();
}

void show_kept_value(QLineEdit *box, const QString &kept, const std::function<void()> &also)
{
    if (!box)
        return;
    box->setText(kept);
    box->selectAll();
    if (also)
        also();
    if (StoredOnLeaving *s = StoredOnLeaving::of(box))
        s->kept_shown(also);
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

// Runs a step whenever the box gets an event of one type.
class OnEvent : public QObject
{
public:
    OnEvent(QObject *box, QEvent::Type type, std::function<void()> step)
        : QObject(box), type_(type), step_(std::move(step))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type_)
            step_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> step_;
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
    box->installEventFilter(new OnEvent(box, typed_again_event(), std::move(typed)));
}

void on_entry_left(QLineEdit *box, std::function<void()> left)
{
    if (box)
        box->installEventFilter(new OnEvent(box, entry_left_event(), std::move(left)));
}

QString lncv_display_text(int value)
{
    return value == kNoValue ? QStringLiteral("-") : QString::number(value);
}
