#pragma once
// Harness pages for the automation core tests: a page built from the
// AutomationEditorControls data alone, made the active editor page.
#include "editors/automation/core/automation_controls.h"
#include "editors/framework/editor_state.h"
#include "platform/ui_dialogs.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <memory>

class HarnessPage
{
public:
    HarnessPage(const QString &tag, int generation) : page_(new QWidget)
    {
        page_->setObjectName(QStringLiteral("frmHarness"));
        page_->setProperty("Tag", tag);
        build_contract_controls(page_.get(), automation_editor_controls(tag, generation));
        current_editor_form = page_.get();
    }
    ~HarnessPage() { current_editor_form = nullptr; }
    QWidget *page() const { return page_.get(); }

    QWidget *w(const QString &name, int index = -1) const
    {
        return page_->findChild<QWidget *>(index < 0 ? name : name + QLatin1Char('_') + QString::number(index));
    }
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
    std::unique_ptr<QWidget> page_;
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
