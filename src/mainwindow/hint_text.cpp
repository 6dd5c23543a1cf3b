#include "mainwindow/hint_text.h"

#include "editors/automation/core/mode_flags.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "mainwindow/main_window.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

QString hint_text;

namespace
{

const QString kBlank = QStringLiteral("\r\n\r\n");
const QString kBreak = QStringLiteral("\r\n");

QString t(int n)
{
    return get_text(n);
}

QString topic_hint(int topic)
{
    switch (topic) {
    case 1:
        return t(8949) + kBreak + t(8950) + kBlank + t(8951) + kBreak + t(8952) + kBlank + t(8953) + kBreak + t(8954);
    case 2:
        return t(8955) + t(8956);
    case 3:
        return t(8957) + kBlank + t(8958) + kBreak + t(8959);
    case 4:
    case 5:
    case 6:
    case 7:
        return t(8960) + kBlank + t(8961);
    case 8:
        return t(8962) + kBreak + t(8963);
    case 100:
        return t(8964) + kBlank + t(8966) + kBreak + t(8965);
    default:
        return QString();
    }
}

QString tag_hint(const QString &tag)
{
    if (tag != QLatin1String("51"))
        return QString();
    return t(8945) + kBlank + t(8946) + kBreak + t(8947) + kBreak + t(8948);
}

QString active_page_tag()
{
    EditorForm *page = active_editor_page();
    return page ? page->tag() : QString();
}

} // namespace

QString build_hint_text(const QString &text, int topic, const QString &page_tag)
{
    QString hint;
    if (!text.isEmpty() || topic != 0)
        hint = topic_hint(topic);
    else
        hint = tag_hint(page_tag);
    return hint.isEmpty() ? text : hint;
}

void show_hint_text(const QString &text, int topic)
{
    if (!Mflag)
        return;
    if (topic == 100)
        two_module_hint_pending = false;
    hint_text = build_hint_text(text, topic, active_page_tag());
    frmMeldung dialog(main_window());
    dialog.exec();
}

frmMeldung::frmMeldung(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMeldung"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(t(7137));
    setModal(true);
    setProperty("helpContextId", 900);

    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    text1_ = new QTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text1_->setMinimumSize(380, 150);
    text1_->setPlainText(QString(hint_text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    top->addWidget(icon);
    top->addWidget(text1_, 1);
    root->addLayout(top);

    check_ = new QCheckBox(t(7138), this);
    check_->setObjectName(QStringLiteral("Check1"));
    check_->setToolTip(t(7140));
    check_->hide();
    root->addWidget(check_);

    auto *bottom = new QHBoxLayout;
    label_ = new QLabel(t(7141), this);
    label_->setObjectName(QStringLiteral("Label"));
    ok_ = new QPushButton(t(7139), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setDefault(true);
    bottom->addWidget(label_, 1);
    bottom->addWidget(ok_);
    root->addLayout(bottom);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(sizeHint());
}

void frmMeldung::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (current_article_code == 8141 || current_article_code == 8149)
        label_->hide();
    unsetCursor();
    if (active_page_tag() == QLatin1String("3"))
        setProperty("helpContextId", 991);
    if (QWidget *owner = parentWidget()) {
        const QRect frame = owner->frameGeometry();
        move(frame.center() - rect().center());
    }
    ok_->setFocus();
}

void frmMeldung::done(int result)
{
    hint_text.clear();
    QDialog::done(result);
}
