// The address fields and colour choice of the eight light-signal frames of the output
// editor: key rules and focus as the editor's other numeric boxes, the ascending
// addressing, and the input check with the frame's controls.
#include "editors/modules/lightsignal/signal_fields.h"

#include "editors/framework/field_binding.h"
#include "editors/framework/input_helpers.h"
#include "editors/modules/lightsignal/output_editor.h"
#include "editors/modules/lightsignal/signal_kinds.h"
#include "texts/texts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace
{

// One object serves the whole editor: it filters the events of the address boxes and listens to
// the two colour buttons of kind 0. A released key leads through key_released to the companion
// fields and then to the editor's input check; a colour click goes straight to the check.
class SignalFields : public QObject
{
public:
    explicit SignalFields(OutputEditor &editor) : QObject(&editor), editor_(editor)
    {
        const auto &layouts = signal_frame_layouts();
        // Kind 0 is left out because its two boxes are found by their own names below, not through
        // the layout's field array.
        for (int k = 1; k < 8; ++k) {
            const SignalFrameLayout &s = layouts[static_cast<size_t>(k)];
            for (int i = 0; i < fields(s); ++i)
                watch(box(s.fields, i));
        }
        watch(box("txtLichtAdrEin_A"));
        watch(box("txtLichtAdrAus_A"));
        for (int i = 0; i < 2; ++i)
            connect(colour(i), &QRadioButton::clicked, this, [this, i] { colour_clicked(i); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast holds because watch() installs this filter on line edits only.
        auto *b = static_cast<QLineEdit *>(watched);
        switch (event->type()) {
        case QEvent::KeyPress:
            // Returning true stops a discarded key here, so the box never receives it.
            return numeric_key_discarded(static_cast<QKeyEvent *>(event));
        case QEvent::KeyRelease:
            // A held key counts once, when it is finally let go and the box has its final text.
            if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
                key_released(b);
            break;
        case QEvent::FocusIn:
            select_or_clear_numeric_text(b);
            break;
        case QEvent::FocusOut:
            show_dash_for_zero(b);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The hidden third field counts as a field, so it is watched, filled with its neighbours and
    // handed to the check although the user can't see it.
    static int fields(const SignalFrameLayout &s) { return s.field_count + (s.hidden_third ? 1 : 0); }

    QLineEdit *box(const char *name, int index = -1) const
    {
        return fb::control<QLineEdit>(&editor_, QLatin1String(name), index);
    }
    QRadioButton *colour(int i) const { return fb::control<QRadioButton>(&editor_, QStringLiteral("optLichtRG_A"), i); }
    QWidget *kind_button(int k) const { return fb::control(&editor_, QStringLiteral("optLicht"), k); }

    void watch(QLineEdit *b)
    {
        if (b)
            b->installEventFilter(this);
    }

    void key_released(QLineEdit *b)
    {
        // The check needs the chosen colour button as its last control. With neither colour chosen
        // it waits, and colour_clicked runs it later.
        if (b == box("txtLichtAdrEin_A") || b == box("txtLichtAdrAus_A")) {
            if (colour(0)->isChecked() || colour(1)->isChecked())
                check_pair(colour(colour(0)->isChecked() ? 0 : 1));
            return;
        }
        const auto &layouts = signal_frame_layouts();
        for (int k = 1; k < 8; ++k) {
            const SignalFrameLayout &s = layouts[static_cast<size_t>(k)];
            for (int i = 0; i < fields(s); ++i)
                if (box(s.fields, i) == b) {
                    // The companions come first, so that the check sees the new numbers in all the
                    // frame's fields. setText sends no key event and doesn't lead back here.
                    fill_companions(s, i, b->text());
                    check_frame(k, s);
                    return;
                }
        }
    }

    void fill_companions(const SignalFrameLayout &s, int index, const QString &text)
    {
        // A null string means "leave this box alone": it stands for the typed field itself, and
        // for all fields when the text is no number.
        const std::array<QString, 3> values = ls::ascending_addresses(fields(s), index, text);
        for (int i = 0; i < fields(s); ++i)
            if (!values[static_cast<size_t>(i)].isNull())
                box(s.fields, i)->setText(values[static_cast<size_t>(i)]);
    }

    void check_frame(int k, const SignalFrameLayout &s)
    {
        // Frames with fewer than three fields pass a repeated box as the third control: the second
        // box for kind 1, the first for the others.
        QWidget *c2 = box(s.fields, fields(s) == 3 ? 2 : k == 1 ? 1 : 0);
        QWidget *c5 = k == 1 ? kind_button(1) : fb::control(&editor_, QStringLiteral("optSchaltRG"), 0);
        editor_.check_output_input(box(s.fields, 0), box(s.fields, 1), c2, c2, kind_button(k), c5);
    }

    void check_pair(QRadioButton *chosen)
    {
        // The second box holds the number of the partner output, which apply_pair reads as p; it
        // also stands in for the two unused controls.
        QLineEdit *second = box("txtLichtAdrAus_A");
        editor_.check_output_input(box("txtLichtAdrEin_A"), second, second, second, kind_button(0), chosen);
    }

    void colour_clicked(int i)
    {
        fb::control<QLabel>(&editor_, QStringLiteral("lblColor"))->setText(get_text(i == 0 ? 1098 : 1099));
        check_pair(colour(i));
    }

    OutputEditor &editor_;
};

} // namespace

void install_light_signal_fields(OutputEditor &editor)
{
    // The editor becomes the QObject parent and deletes the handler with itself, so nothing needs
    // to keep the pointer.
    new SignalFields(editor);
}
