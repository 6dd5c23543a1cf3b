/*
 * Shows and edits four numeric settings whose limits come from s88_upper_bound. Each field carries
 * a function for its limit instead of a fixed number, because one limit depends on another
 * setting. The constructor creates the boxes first and then binds them by name, and the registered
 * fill function reaches show_values while this page is the active one.
 */
#include "editors/modules/s88_adapter/s88_editor.h"

#include "editors/framework/editor_registry.h"
#include "editors/framework/page_layout.h"
#include "editors/modules/s88_adapter/s88_lncv.h"
#include "services/change_tracking.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

const std::vector<fb::Field> &s88_fields()
{
    auto field = [](const char *name, int lncv, int message, fb::Invalid invalid) {
        // The LNCV number is captured by value because the limit function outlives this call. It
        // works on the table passed in each time, so a changed count in LNCV 3 moves the offset's
        // limit at once: count 3 allows 1999, count 4 only 1983.
        return fb::Field{.control = QString::fromLatin1(name),
                         .lncv = lncv,
                         .show = fb::Show::Bounds,
                         .invalid = invalid,
                         .message = message,
                         .refresh = false,
                         .upper = [lncv](const LncvTable &t) { return s88_upper_bound(lncv, t); }};
    };
    static const std::vector<fb::Field> fields = {
        field("txtStartzeit", 2, 1617, fb::Invalid::QuestionMark),
        field("txtAnzS88", 3, 1619, fb::Invalid::QuestionMark),
        field("txtAdressOffset", 4, 1620, fb::Invalid::DashRefocus),
        field("txtReportAdr", 5, 1618, fb::Invalid::QuestionMark),
    };
    return fields;
}

S88Editor::S88Editor(QWidget *parent) : EditorForm(QStringLiteral("frm76780"), QStringLiteral("76780"), parent)
{
    setWindowTitle(QStringLiteral("76780"));
    QWidget *body = fb::page_body(this);
    auto *root = new QVBoxLayout(body);
    root->setContentsMargins(0, 0, 0, 0);
    fb::add_version_group(root, body, 1626);
    auto note = [body](const char *name, int text) {
        return fb::new_note(body, QString::fromLatin1(name), -1, get_text(text));
    };
    // One frame per value: its box first, then what the frame explains about it.
    auto value = [&](const char *frame, int caption, const char *box, QLabel *about = nullptr) {
        root->addWidget(
            fb::new_value_group(body, QString::fromLatin1(frame), caption, QString::fromLatin1(box), about));
    };
    value("fraStartzeit", 1625, "txtStartzeit", note("Label1", 1627));
    value("fraAnzahl", 1624, "txtAnzS88");
    value("fraOffset", 1621, "txtAdressOffset", note("Label2", 1622));
    value("fraReport", 1623, "txtReportAdr");

    binder_ = new fb::FieldBinder(this);
    binder_->add_fields(s88_fields());
}

void S88Editor::show_values()
{
    // The version label is not among the bound fields, so a fill sets it back to "-" itself.
    fb::control<QLabel>(this, QStringLiteral("txtSoftnr"))->setText(QStringLiteral("-"));
    binder_->fill_fields(lncv_values);
}

void S88Editor::after_activate()
{
    // Appends the character 0 to the article code, so code 7678 gives the title "76780".
    setWindowTitle(QString::number(current_article_code) + u'0');
}

void fill_s88_adapter_editor()
{
    if (auto *w = qobject_cast<S88Editor *>(active_editor_page()))
        w->show_values();
}

void register_s88_editors()
{
    register_editor(
        {QStringLiteral("frm76780"), QStringLiteral("76780"), [] { return new S88Editor; }, &fill_s88_adapter_editor});
}
