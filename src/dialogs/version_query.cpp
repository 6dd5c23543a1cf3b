#include "dialogs/version_query.h"

#include "dialogs/main_window_access.h"
#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/expert_table.h"
#include "link/link.h"
#include "link/lncv_protocol.h"
#include "link/programming_mode.h"
#include "platform/error.h"
#include "platform/ui_dialogs.h"
#include "services/editor_state.h"
#include "services/log.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

constexpr int kArticle = 8372;
constexpr int kVersionLncv = 16;
constexpr int kSecondGeneration = 200;
constexpr int kHighestAddress = 65535;
const QString kCrLf = QStringLiteral("\r\n");

QString t(int n)
{
    return get_text(n);
}

// A result code as the messages write numbers: a blank in place of the sign.
QString signed_text(int n)
{
    return n < 0 ? QString::number(n) : u' ' + QString::number(n);
}

void open_page(const QString &window)
{
    EditorForm *page = nullptr;
    if (editor_registered(window)) {
        page = editor_form(window);
    } else {
        // Until the page exists the module is edited in the expert table.
        expert_table_in_use = true;
        page = editor_form(QString::fromLatin1(kExpertTableWindow));
    }
    current_editor_form = page;
    if (page)
        show_editor_form(page);
}

} // namespace

QString version_query_page(int sw_version)
{
    return sw_version >= kSecondGeneration ? QStringLiteral("frm81510_0") : QStringLiteral("frmBetriebsart");
}

frmFleischmann::frmFleischmann(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFleischmann"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Line"));
    frame->setFrameShape(QFrame::Box);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto *root = new QVBoxLayout(frame);
    root->setContentsMargins(0, 0, 0, 8);
    auto *bar = new QLabel(frame);
    bar->setObjectName(QStringLiteral("Label2"));
    bar->setFixedHeight(8);
    bar->setStyleSheet(QStringLiteral("background: palette(highlight);"));
    root->addWidget(bar);

    auto *label3 = new QLabel(t(7081), frame);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setAlignment(Qt::AlignCenter);
    QFont bold = label3->font();
    bold.setBold(true);
    label3->setFont(bold);
    auto *label1 = new QLabel(t(7082), frame);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignCenter);
    label1->setWordWrap(true);
    txtadr_ = new QLineEdit(frame);
    txtadr_->setObjectName(QStringLiteral("txtadr"));
    txtadr_->setFont(QFont(QStringLiteral("Courier New"), 10));
    txtadr_->setMaxLength(5);
    txtadr_->setFixedWidth(80);
    txtadr_->installEventFilter(this);
    start_ = new QPushButton(QStringLiteral("Start"), frame);
    start_->setObjectName(QStringLiteral("cmdOK"));
    start_->setEnabled(false);
    start_->setAutoDefault(false);
    auto *cancel = new QPushButton(t(7080), frame);
    cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    cancel->setAutoDefault(false);
    for (QWidget *w : {static_cast<QWidget *>(label3), static_cast<QWidget *>(label1)}) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(12, 0, 12, 0);
        row->addWidget(w);
        root->addLayout(row);
    }
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(txtadr_);
    row->addWidget(start_);
    row->addWidget(cancel);
    row->addStretch();
    root->addLayout(row);
    connect(start_, &QPushButton::clicked, this, &frmFleischmann::start);
    connect(cancel, &QPushButton::clicked, this, &frmFleischmann::cancel);

    QCoreApplication::processEvents();
    queried_module_mismatch = false;
}

void frmFleischmann::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Placed and sized before it was shown: a move now, or events served before
    // the window is mapped, could leave it at the size it was made with.
    txtadr_->setFocus();
}

bool frmFleischmann::address_ok() const
{
    bool ok = false;
    const qint64 n = txtadr_->text().toLongLong(&ok);
    return ok && n >= 0 && n <= kHighestAddress;
}

bool frmFleischmann::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != txtadr_)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool digit = text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
        const bool editing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                             key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Home ||
                             key->key() == Qt::Key_End || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Escape is no character for the box: it leaves the dialog, as Abbrechen.
        if (!digit && !editing && key->key() != Qt::Key_Escape)
            return true; // letters, blanks, signs and Enter stay out of the box
    } else if (event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only an address the module can be asked for starts the query.
        start_->setEnabled(address_ok());
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && start_->isEnabled())
            start();
    }
    return QDialog::eventFilter(watched, event);
}

void frmFleischmann::start()
{
    // The box may have been emptied with the mouse, or hold more than 16 bits.
    if (!address_ok())
        return;
    current_article_code = kArticle;
    const int typed = static_cast<int>(txtadr_->text().toLongLong());
    setCursor(Qt::WaitCursor);
    // The waits serve events: no second Start and no new address meanwhile.
    start_->setEnabled(false);
    txtadr_->setReadOnly(true);
    LncvCallResult result = kLncvDone;
    close_port_if_gone();
    if (!port_is_open()) {
        // As programming on does: the link opens when it is needed.
        try {
            open_interface(result);
        } catch (const KvError &) {
            result = kLncvPortFailure;
        }
        if (result != kLncvDone)
            result = kLncvPortFailure;
    }
    if (result == kLncvDone) {
        int address = typed;
        programming_mode::start(kArticle, address, result);
        if (result == kLncvDone) {
            queried_module_address = address;
            int32_t version = 0;
            read_lncv(kArticle, kVersionLncv, version, result);
            if (result == kLncvDone) {
                queried_sw_version = version;
                lncv_values[kVersionLncv] = version;
            }
            // The module leaves programming mode whether or not the read worked;
            // a stop that cannot go out stays owed.
            const LncvCallResult stop = programming_mode::stop();
            if (result == kLncvDone)
                result = stop;
        }
    }
    last_result_code = result;
    unsetCursor();
    txtadr_->setReadOnly(false);
    start_->setEnabled(true);
    if (result != kLncvDone) {
        failed(result);
        return;
    }
    accept();
    // A failed try emptied the article box; left empty, the article choice
    // would take no article as open and the toolbar would ignore its buttons.
    set_article_text(QStringLiteral("8372 "));
    current_article_code = kArticle;
    const int version = queried_sw_version;
    queried_module_gen2 = version >= kSecondGeneration;
    lncv_count = queried_module_gen2 ? 127 : 119;
    set_article_open(true);
    QCoreApplication::processEvents();
    main_window_normal_pointer();
    open_page(version_query_page(version));
}

void frmFleischmann::failed(int result)
{
    if (result == kLncvPortFailure) {
        ui::message_box(t(7073) + signed_text(result) + QStringLiteral(" !") + kCrLf + t(7074) + kCrLf + t(7075),
                        ui::Exclamation);
        write_log_line(QStringLiteral("form flm cmdOK -->ComPort error: ") + QString::number(result));
    } else if (result == kLncvNoAnswer) {
        ui::message_box(t(7076) + signed_text(result) + QStringLiteral(" !") + kCrLf + t(7077) + txtadr_->text() +
                            t(7078),
                        ui::Exclamation);
        write_log_line(QStringLiteral("form flm cmdOK -->Modul error: ") + QString::number(result));
    } else if (result == programming_mode::kSeveralModules) {
        ui::message_box(programming_mode::several_modules_text(), ui::Exclamation);
        write_log_line(QStringLiteral("form flm cmdOK -->several modules: ") + txtadr_->text());
    }
    if (result == kLncvPortFailure || result == kLncvNoAnswer || result == programming_mode::kSeveralModules)
        set_main_panel(1, QString());
    set_main_window_enabled_state(true);
    set_module_address_text(QString());
    set_article_text(QString());
    set_main_item_enabled(QStringLiteral("cmbArtikel"), true);
    set_main_item_enabled(QStringLiteral("Label2"), true);
}

void frmFleischmann::cancel()
{
    reject();
}

void frmFleischmann::reject()
{
    // Escape and closing the window leave as Abbrechen does.
    set_article_text(QString());
    set_main_item_enabled(QStringLiteral("cmbArtikel"), true);
    set_main_item_enabled(QStringLiteral("Label2"), true);
    QDialog::reject();
}

void show_version_query()
{
    frmFleischmann dialog(main_window_widget());
    ui::lay_out_window(&dialog, main_window_widget());
    dialog.exec();
}
