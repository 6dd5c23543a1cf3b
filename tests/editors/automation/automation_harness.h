#pragma once
// Harness pages for the automation core tests: a page built from the
// AutomationEditorControls data alone, made the active editor page.
#include "editors/automation/core/automation_controls.h"
#include "editors/automation/core/fill_dispatcher.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/editor_state.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <QPointer>

// The offscreen platform warns about size hints for every shown window.
inline void quiet_offscreen_size_hints()
{
    static QtMessageHandler previous = nullptr;
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &msg) {
        if (msg.contains(QLatin1String("propagateSizeHints")))
            return;
        if (previous)
            previous(type, context, msg);
    });
}

class HarnessPage
{
public:
    // A page of the given Tag built from the contract, registered with the
    // automation fill and shown as the active editor page (its activation fills it).
    HarnessPage(const QString &tag, int generation)
    {
        quiet_offscreen_size_hints();
        ensure_main_window();
        const QString window = QStringLiteral("frmHarness%1_%2").arg(generation).arg(tag);
        register_editor({window, tag, nullptr, fill_automation_editor});
        form_ = new EditorForm(window, tag);
        build_contract_controls(form_, automation_editor_controls(tag, generation));
        show_editor_form(form_);
    }
    ~HarnessPage()
    {
        if (!form_)
            return;
        hide_editor_form(form_);
        QWidget *sub = form_->parentWidget();
        delete (sub ? sub : form_.data());
        current_editor_form = nullptr;
    }
    EditorForm *page() const { return form_; }

    QWidget *w(const QString &name, int index = -1) const { return form_->control(name, index); }
    QLineEdit *text(const QString &name, int index = -1) const { return qobject_cast<QLineEdit *>(w(name, index)); }
    QAbstractButton *button(const QString &name, int index = -1) const
    {
        return qobject_cast<QAbstractButton *>(w(name, index));
    }
    QAbstractSlider *slider(const QString &name) const { return qobject_cast<QAbstractSlider *>(w(name)); }
    QLabel *label(const QString &name, int index = -1) const { return qobject_cast<QLabel *>(w(name, index)); }
    bool on(const QString &name, int index = -1) const { return button(name, index)->isChecked(); }
    // Which option of an array is on (-1: none).
    int chosen(const QString &name, int count) const
    {
        for (int i = 0; i < count; ++i)
            if (on(name, i))
                return i;
        return -1;
    }
    // A user's click on an option or check box (no store runs).
    void click(const QString &name, int index = -1) const { button(name, index)->click(); }

    // Forwards the box's key releases as the pages do: (index, key code, shift).
    void forward_key_up(QLineEdit *box, int index, std::function<void(int, int, int)> handler)
    {
        auto *f = new KeyUpForwarder(box, index, std::move(handler));
        box->installEventFilter(f);
    }

private:
    struct KeyUpForwarder : QObject {
        KeyUpForwarder(QObject *parent, int index, std::function<void(int, int, int)> h)
            : QObject(parent), index_(index), handler_(std::move(h))
        {
        }
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyRelease) {
                const int key = static_cast<QKeyEvent *>(e)->key();
                handler_(index_, key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key, 0);
            }
            return false;
        }
        int index_;
        std::function<void(int, int, int)> handler_;
    };
    QPointer<EditorForm> form_;
};

// Message boxes answered at once; their texts collected.
inline void answer_messages_with_ok()
{
    ui::set_responder(ui::Responder{[](const ui::Shown &) { return int(ui::Ok); }, {}});
    ui::clear_shown();
}

inline QStringList shown_messages()
{
    QStringList l;
    for (const ui::Shown &s : ui::shown())
        if (s.kind == ui::Shown::Message)
            l << s.text;
    return l;
}

// Every message shown so far is a range message: critical icon, one OK button,
// the title "Korvista".
// A range message as the page shows it: the LNCV 6 and LNCV 11 messages end
// with a line break that the text itself does not hold.
inline QString range_text(int number)
{
    const bool broken = number == 8784 || number == 8785 || number == 8794 || number == 8795;
    return get_text(number) + (broken ? QStringLiteral("\r\n") : QString());
}

inline bool shown_as_range_messages()
{
    for (const ui::Shown &s : ui::shown())
        if (s.kind == ui::Shown::Message &&
            (s.style != (ui::OkOnly | ui::Critical) || s.title != QLatin1String("Korvista")))
            return false;
    return true;
}
