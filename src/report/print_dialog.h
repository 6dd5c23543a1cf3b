#pragma once
// The print dialog frmDruck: the report page by page, and printing it on the
// default printer (or into a PDF file where the system has no printer).
#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPushButton;

// The system's printer: its default one, or what a test installs in its place.
// No printer: a null pointer.
using ReportPrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void set_report_printer_factory(ReportPrinterFactory factory); // empty: the default printer
// The printer the dialog prints on: the system's; without one, on Linux, a PDF
// file whose name printing asks for. A null pointer where there is neither.
std::unique_ptr<QPrinter> make_report_printer();
// The name shown for a printer (a PDF file has none of its own).
QString report_printer_name(const QPrinter &printer);

class PrintDialog : public QDialog
{
    Q_OBJECT
public:
    PrintDialog(std::unique_ptr<QPrinter> printer, QWidget *parent = nullptr);
    ~PrintDialog() override;
    int current_page() const { return page_; }
    // Draws page 1 and fixes the captions: the dialog's activation.
    void activate();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void page_key(int index);
    void print_all();
    void draw();
    bool choose_pdf_file();

    std::unique_ptr<QPrinter> printer_;
    bool ask_file_; // a PDF file printer without a file of its own
    QLabel *preview_;
    QLabel *printer_label_;
    QPushButton *print_key_;
    QPushButton *next_key_;
    QPushButton *previous_key_;
    QPushButton *close_key_;
    int page_ = 1;
};

// The menu command: the modal dialog over the main window; without any printer
// the message alone.
void show_print_dialog();
