#include "editors/modules/s88_adapter/s88_editor.h"

#include "editors/framework/editor_registry.h"
#include "editors/modules/s88_adapter/s88_lncv.h"
#include "mainwindow/change_tracking.h"
#include "startup/working_state.h"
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
    auto *root = new QVBoxLayout(this);
    auto frame = [this](const char *name, int text) { return fb::new_group(this, QString::fromLatin1(name), text); };
    auto *ver = frame("fraSoftware", 1626);
    auto *verl = new QHBoxLayout(ver);
    verl->addWidget(fb::new_label(ver, QStringLiteral("txtSoftnr"), -1, QStringLiteral("-")));
    root->addWidget(ver);

    auto *start = frame("fraStartzeit", 1625);
    auto *sl = new QHBoxLayout(start);
    sl->addWidget(fb::new_edit(start, QStringLiteral("txtStartzeit")));
    sl->addWidget(fb::new_label(start, QStringLiteral("Label1"), -1, get_text(1627)), 1);
    root->addWidget(start);

    auto *count = frame("fraAnzahl", 1624);
    auto *cl = new QHBoxLayout(count);
    cl->addWidget(fb::new_edit(count, QStringLiteral("txtAnzS88")));
    cl->addStretch(1);
    root->addWidget(count);

    auto *offset = frame("fraOffset", 1621);
    auto *ol = new QHBoxLayout(offset);
    ol->addWidget(fb::new_edit(offset, QStringLiteral("txtAdressOffset")), 0, Qt::AlignTop);
    auto *note = fb::new_label(offset, QStringLiteral("Label2"), -1, get_text(1622));
    note->setWordWrap(true);
    ol->addWidget(note, 1);
    root->addWidget(offset);

    auto *report = frame("fraReport", 1623);
    auto *rl = new QHBoxLayout(report);
    rl->addWidget(fb::new_edit(report, QStringLiteral("txtReportAdr")));
    rl->addStretch(1);
    root->addWidget(report);
    root->addStretch(1);

    binder_ = new fb::FieldBinder(this);
    binder_->add_fields(s88_fields());
}

void S88Editor::show_values()
{
    fb::control<QLabel>(this, QStringLiteral("txtSoftnr"))->setText(QStringLiteral("-"));
    binder_->fill_fields(lncv_values);
}

void S88Editor::after_activate()
{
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
