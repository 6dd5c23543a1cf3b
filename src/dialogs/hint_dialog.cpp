/*
 * Shows the text in hint_text as a modal notice. The constructor copies that text into the window,
 * so it has to be set before the dialog is made; setting it later changes nothing on show. Each
 * showing picks the help topic and the pointer text by the current module, and done empties
 * hint_text for the next notice.
 */
#include "dialogs/hint_dialog.h"

#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "services/system_services.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

QString hint_text;

namespace
{

constexpr int kHelpTopic = 900;
constexpr int kBlockSectionHelpTopic = 991;

QString t(int n)
{
    return get_text(n);
}

} // namespace

frmMeldung::frmMeldung(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMeldung"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(t(7137));
    setModal(true);
    setProperty("helpContextId", kHelpTopic);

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
    // Replaces in a copy, so hint_text itself keeps its CR LF until the dialog ends.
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
    // The hidden check box takes no room in this size.
    setFixedSize(sizeHint());
}

int frmMeldung::help_topic() const
{
    return property("helpContextId").toInt();
}

void frmMeldung::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The modules that cannot switch hints off get no pointer to the switch.
    label_->setVisible(current_article_code != 8141 && current_article_code != 8149);
    unsetCursor();
    // There may be no editor page; the general topic 900 then applies. A page tagged "3" gives
    // 991.
    EditorForm *page = active_editor_page();
    const bool block_section = page && page->tag() == QLatin1String("3");
    setProperty("helpContextId", block_section ? kBlockSectionHelpTopic : kHelpTopic);
    // The focus goes to the button, since the text box would otherwise be first to get it.
    ok_->setFocus();
}

void frmMeldung::keyPressEvent(QKeyEvent *event)
{
    // F1 ends here; other keys go on to QDialog, which closes the dialog on Esc.
    if (event->key() == Qt::Key_F1) {
        show_help_contents();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The OK button, Esc and the window's close button all come through here, so hint_text is emptied
// whichever way the dialog ends. Code that runs after exec can no longer read it.
void frmMeldung::done(int result)
{
    hint_text.clear();
    QDialog::done(result);
}
