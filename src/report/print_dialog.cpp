/*
 * Shows a report page by page in a preview and prints it on a printer chosen before the dialog
 * opens. show_print_dialog gets the printer, hands its ownership to the dialog, has activate fill
 * in the texts and draw page 1, and then runs the dialog modally. Preview and print go through the
 * same print_report with the same paper size, only onto different surfaces. The page keys move the
 * current page within print_last_page, which is kept outside the dialog.
 */
#include "report/print_dialog.h"

#include "editors/framework/input_helpers.h"
#include "platform/main_frame.h"
#include "platform/ui_dialogs.h"
#include "report/report_engine.h"
#include "report/report_surface.h"
#include "services/app_paths.h"
#include "texts/own_texts.h"
#include "texts/texts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace
{
ReportPrinterFactory printer_factory;

QSizeF paper_cm(const QPrinter &printer)
{
    // The full sheet, margins included: 210 x 297 mm gives 21.0 x 29.7 cm, which is also the
    // fallback when the printer reports no size.
    const QRectF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    return mm.isEmpty() ? QSizeF(21.0, 29.7) : QSizeF(mm.width() / 10.0, mm.height() / 10.0);
}
} // namespace

void set_report_printer_factory(ReportPrinterFactory factory)
{
    printer_factory = std::move(factory);
}

std::unique_ptr<QPrinter> make_report_printer()
{
    std::unique_ptr<QPrinter> printer;
    // A factory that is set decides alone: when it returns null, the default printer is not tried.
    // The result can still be null where no PDF printer steps in, so callers must check it.
    if (printer_factory) {
        printer = printer_factory();
    } else {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (!info.isNull() && !info.printerName().isEmpty())
            printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
#ifdef Q_OS_LINUX
    // Every Linux machine can write a PDF file; a report that cannot be seen
    // at all helps nobody.
    if (!printer)
        printer = pdf_file_printer();
#endif
    return printer;
}

QString report_printer_name(const QPrinter &printer)
{
    // A PDF printer without a name gets a text of its own here; with an empty name
    // show_print_dialog would turn it away as no printer.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return printer.printerName().isEmpty() ? own_text(OwnText::PdfPrinter) : printer.printerName();
    return printer.printerName();
}

// The printer must not be null, as the initialisers already read it. ask_file_ depends on
// printer_, so printer_ has to be declared before it in the class. It is settled once: the file
// name a print sets later does not change it, and each further print asks again.
PrintDialog::PrintDialog(std::unique_ptr<QPrinter> printer, QWidget *parent)
    : QDialog(parent), printer_(std::move(printer)),
      ask_file_(printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty())
{
    setObjectName(QStringLiteral("frmDruck"));
    setWindowTitle(QStringLiteral("Korvista"));
    // show_print_dialog keeps the dialog on the stack, so Qt must not delete it on closing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Without tracking, mouseMoveEvent would be called only while a button is held down.
    setMouseTracking(true);
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("Vorsch"));
    preview_->setFixedSize(541, 765); // an upright A4 sheet
    preview_->setFrameShape(QFrame::Box);
    printer_label_ = new QLabel(get_text(6124), this);
    printer_label_->setObjectName(QStringLiteral("D_name_txt"));
    next_key_ = new QPushButton(get_text(6123), this);
    next_key_->setObjectName(QStringLiteral("Vorschau_key_0"));
    print_key_ = new QPushButton(get_text(6122), this);
    print_key_->setObjectName(QStringLiteral("Druck_key"));
    previous_key_ = new QPushButton(get_text(6121), this);
    previous_key_->setObjectName(QStringLiteral("Vorschau_key_1"));
    close_key_ = new QPushButton(get_text(6120), this);
    close_key_->setObjectName(QStringLiteral("Command1"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(preview_, 0, 0, 6, 1);
    grid->addWidget(printer_label_, 0, 1);
    grid->addWidget(next_key_, 1, 1);
    grid->addWidget(previous_key_, 2, 1);
    grid->addWidget(print_key_, 3, 1);
    grid->addWidget(close_key_, 5, 1);
    // Row 4 is empty and takes the spare height, which keeps the close key apart at the bottom.
    grid->setRowStretch(4, 1);

    connect(next_key_, &QPushButton::clicked, this, [this] { page_key(0); });
    connect(previous_key_, &QPushButton::clicked, this, [this] { page_key(1); });
    connect(print_key_, &QPushButton::clicked, this, &PrintDialog::print_all);
    connect(close_key_, &QPushButton::clicked, this, &QDialog::reject);
}

PrintDialog::~PrintDialog() = default;

// Replaces the texts the constructor set and starts again at page 1. To be called before exec, as
// the constructor draws no preview.
void PrintDialog::activate()
{
    const QString name = report_printer_name(*printer_);
    printer_label_->setText(get_text(6114) + name);
    setWindowTitle(get_text(6115) + name);
    print_key_->setText(get_text(6116));
    next_key_->setText(get_text(6117));
    previous_key_->setText(get_text(6118));
    close_key_->setText(get_text(6119));
    page_ = 1;
    draw();
    unsetCursor();
}

void PrintDialog::draw()
{
    PreviewSurface surface(preview_->size());
    print_report(surface, page_, paper_cm(*printer_));
    preview_->setPixmap(QPixmap::fromImage(surface.image()));
}

void PrintDialog::page_key(int index)
{
    // Index 0 goes forward and 1 back: from page 3 to 4 or to 2.
    int page = page_ + 1 - 2 * index;
    if (page < 1)
        page = 1;
    if (page > print_last_page)
        page = print_last_page;
    // With a print_last_page of 0 the limit above gives 0; the page must stay at least 1, since 0
    // is what print_all passes for its run.
    page_ = std::max(page, 1);
    draw();
}

// Asks for the PDF file of this print; false when cancelled.
bool PrintDialog::choose_pdf_file()
{
    const auto article = static_cast<qint64>(leading_number(article_text()));
    // Article 4711 proposes 4711.pdf in app_dir; a number of zero or less proposes Korvista.pdf.
    const QString proposal =
        app_dir + u'/' + (article > 0 ? QString::number(article) : QStringLiteral("Korvista")) + QStringLiteral(".pdf");
    QString path = ui::save_file_name(own_text(OwnText::PdfSaveTitle), proposal, own_text(OwnText::PdfFilter));
    if (path.isEmpty())
        return false;
    // The save dialog adds a suffix only to a name without a dot, so "plan.v2" becomes
    // "plan.v2.pdf" here, while "A.PDF" stays as it is.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    printer_->setOutputFileName(path);
    return true;
}

void PrintDialog::print_all()
{
    // Cancelling the file choice prints nothing and leaves the dialog open.
    if (ask_file_ && !choose_pdf_file())
        return;
    PrinterSurface surface(*printer_);
    print_report(surface, 0, paper_cm(*printer_));
    if (surface.ok())
        return;
    // A file error tells a file that could not be written from a printer fault, and the message
    // then names the path instead of the printer.
    if (!surface.file_error().isEmpty())
        ui::message_box(own_text(OwnText::FileNotWritable) + u'\n' + printer_->outputFileName() + u'\n' +
                            surface.file_error(),
                        ui::OkOnly | ui::Critical);
    else
        ui::message_box(own_text(OwnText::PrinterFault) + u'\n' + get_text(6114) + report_printer_name(*printer_),
                        ui::OkOnly | ui::Critical);
}

void PrintDialog::mouseMoveEvent(QMouseEvent *event)
{
    normal_pointer();
    QDialog::mouseMoveEvent(event);
}

void show_print_dialog()
{
    std::unique_ptr<QPrinter> printer = make_report_printer();
    // Leaves before values_taken_out is called, so without a usable printer only the message
    // appears.
    if (!printer || report_printer_name(*printer).isEmpty()) {
        ui::message_box(get_text(6113), ui::OkOnly | ui::Information);
        return;
    }
    values_taken_out();
    PrintDialog dialog(std::move(printer), main_frame().window());
    dialog.activate();
    dialog.exec();
}
