/*
 * Builds plain-text dumps of the program's tables, shows them in one reusable window, and runs a
 * few other test commands by number. An index enters at dump_test_tables, which fetches the text
 * from the matching builder and passes it to the window, or else toggles logging or sends a
 * message. The tables are only read. Each dump is a snapshot, so an open window keeps the old
 * state until the next one.
 */
#include "link/test_window.h"

#include "link/lncv_protocol.h"
#include "link/receiver.h"
#include "platform/main_frame.h"
#include "services/catalogue.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

std::function<OutputDumpRecord(int output)> output_dump_source;

namespace
{
// Turns null by itself when the window is destroyed, so the next dump builds a new one instead of
// using a dead pointer.
QPointer<TestOutputWindow> g_form1;
const QString kCrLf = QStringLiteral("\r\n");

// Uses the default locale's decimal sign and the fewest digits that read back as the same number:
// 0.5 gives 0,5 under a German locale.
QString real_text(double x)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(x, 'g', QLocale::FloatingPointShortest);
}

QString lncv_dump()
{
    QString t;
    // The bound is inclusive and kept within the tables: a count of 0 or less still prints entry
    // 0.
    const int bound = std::clamp(lncv_count, 0, kLncvMaxIndex);
    for (int i = 0; i <= bound; ++i)
        t += QStringLiteral("Tempfeld Nr.") + QString::number(i) + get_text(9041) +
             QString::number(lncv_values_read[i]) + QStringLiteral(" # ") + QStringLiteral("Arbeitsfeld Nr.") +
             QString::number(i) + get_text(9042) + QString::number(lncv_values[i]) + kCrLf;
    return t + kCrLf + QString::number(current_article_code);
}

QString output_dump()
{
    QString t;
    for (int i = 1; i <= 20; ++i) {
        const OutputDumpRecord r = output_dump_source ? output_dump_source(i) : OutputDumpRecord{};
        t += get_text(9043) + QString::number(i) + u')' + kCrLf;
        const auto field = [&t](const char *label, const QString &value) {
            t += QStringLiteral("    .") + QLatin1String(label) + QStringLiteral(" = ") + value + kCrLf;
        };
        field("Definition", QString::number(r.definition));
        field("Adresse", QString::number(r.adresse));
        field("Stat", QString::number(r.stat));
        field("Schaltzeit", real_text(r.schaltzeit));
        field("Blinkfunktion", QString::number(r.blinkfunktion));
        field("Blinkrate1", real_text(r.blinkrate1));
        field("Blinkrate2", real_text(r.blinkrate2));
        field("Beschreibung", r.beschreibung);
        field("Status", QString::number(r.status));
        // n runs from 0 while the labels run from 1. The temporary label bytes live until the call
        // to field returns, which is long enough because field copies them into t.
        for (int n = 0; n < 5; ++n)
            field(QStringLiteral("Adresse_%1").arg(n + 1).toLatin1().constData(),
                  QString::number(r.adresse_n[static_cast<size_t>(n)]));
        for (int n = 0; n < 5; ++n)
            field(QStringLiteral("Aus_%1").arg(n + 1).toLatin1().constData(),
                  QString::number(r.aus_n[static_cast<size_t>(n)]));
        t += kCrLf;
    }
    return t + kCrLf + QString::number(current_article_code);
}

QString catalogue_dump()
{
    QString t;
    const int end = std::min<int>(catalogue_count, static_cast<int>(catalogue_entries.size()));
    // Built-in articles come first in the table and are passed over; the end is capped by the
    // table's real size in case the counter is larger.
    for (int i = kBuiltInArticles; i < end; ++i) {
        const CatalogueEntry &e = catalogue_entries[i];
        t += get_text(9044) + QString::number(e.index) + kCrLf + QStringLiteral("ArtNr: ") + e.article + kCrLf +
             QStringLiteral("AnzCV: ") + e.max_lncv + kCrLf + kCrLf;
    }
    return t;
}

void show_dump(const QString &text)
{
    if (!g_form1)
        g_form1 = new TestOutputWindow(main_frame().window());
    g_form1->set_text(text);
    g_form1->show();
    g_form1->raise();
}

void toggle_comport_logging()
{
    auto *item = qobject_cast<QAction *>(main_frame().item(QStringLiteral("mnuTest_50")));
    // Without the menu item the flag itself is flipped; with it, the check mark leads and the flag
    // follows.
    if (!item) {
        comport_logging = !comport_logging;
        return;
    }
    // Must precede the toggle, since an action shows a check mark only while it is checkable.
    item->setCheckable(true);
    item->setChecked(!item->isChecked());
    comport_logging = item->isChecked();
}
} // namespace

TestOutputWindow::TestOutputWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    resize(600, 480);
    rtb1_ = new QTextEdit(this);
    rtb1_->setObjectName(QStringLiteral("rtb1"));
    rtb1_->setAcceptRichText(false);
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(rtb1_);
}

QString TestOutputWindow::text() const
{
    return rtb1_->toPlainText();
}

void TestOutputWindow::set_text(const QString &text)
{
    // The copy is needed because replace works in place. text() therefore returns lines ending in
    // LF, unlike test_dump_text.
    rtb1_->setPlainText(QString(text).replace(kCrLf, QStringLiteral("\n")));
}

bool TestOutputWindow::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        unsetCursor();
    return QWidget::event(e);
}

TestOutputWindow *test_output_window()
{
    return g_form1;
}

QString test_dump_text(int index)
{
    switch (index) {
    case 0:
        return lncv_dump();
    case 1:
        return output_dump();
    case 3:
        return catalogue_dump();
    default:
        return QString();
    }
}

void dump_test_tables(int16_t index)
{
    switch (index) {
    case 0:
    case 1:
    case 3:
        show_dump(test_dump_text(index));
        break;
    case 50:
        toggle_comport_logging();
        break;
    // The sender adds the checksum.
    case 60:
        // The bytes XOR to BBh, so the checksum that makes the total FFh is 44h.
        send_hex_text(QStringLiteral("BB 00 00"));
        break;
    default:
        break;
    }
}

void install_test_buttons()
{
    auto *panel = qobject_cast<QWidget *>(main_frame().item(QStringLiteral("Picture1")));
    // Finding the first button means the set exists, so repeated calls add nothing.
    if (!panel || panel->findChild<QPushButton *>(QStringLiteral("cmdTest_0")))
        return;
    // The order matters: a caption's position is the index its button passes to dump_test_tables.
    const char *captions[] = {"Test Arrays", "Test Struct", "Debug Print", "Modul-array"};
    for (int16_t i = 0; i < 4; ++i) {
        auto *b = new QPushButton(QString::fromLatin1(captions[i]), panel);
        b->setObjectName(QStringLiteral("cmdTest_%1").arg(i));
        QObject::connect(b, &QPushButton::clicked, b, [i] { dump_test_tables(i); });
    }
}
