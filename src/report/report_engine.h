#pragma once
// The configuration report's frame: one run lays out every page of the report
// of the article in the main window, drawing one page (preview) or all of them
// (printer). Sections write only through ReportRun::print_line.
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <utility>

class ReportSurface;

// Pages of the last completed run; bounds the preview's page keys.
extern int print_last_page;

// Lengths in cm of the printed sheet.
inline constexpr double kReportLeftMargin = 1.5;
inline constexpr double kReportTopMargin = 1.0;
inline constexpr double kReportLineHeight = 0.6;
inline constexpr double kReportColumnWidth = 0.2355;
inline constexpr int kReportLinesPerPage = 46;
inline constexpr int kReportCharsPerLine = 80;

struct ReportRun {
    ReportSurface *target = nullptr;
    bool to_printer = false;
    int page_to_show = 0;
    int print_page = 0;
    int report_line = 0; // 0: no page open
    bool page_visible = false;
    double x = 0;
    double y = 0;
    int report_indent = 0;
    double article = 0;
    int module_address = 0;
    int trigger_text_context = 0;

    // The next report line: opens a page with its header first, ends it when full.
    void print_line(const QString &text);
    // Leaves a line without ending the page.
    void next_line();
    void goto_line(int n);
    void goto_cell(int n, int column);
    // Every section's last step.
    void close();

private:
    void start_page();
    void print_wrapped(const QString &text);
    void move();
};

// A text too long for the width: head and tail (the tail ends in a blank).
// The tail is empty when the text fits.
std::pair<QString, QString> split_report_text(const QString &text, int width);

// Number texts: " 5" / "-5" (a point as separator), "5" / "-5", and a value
// joined to a text (reals in the user's number format).
QString signed_text(int64_t n);
QString signed_text(double v);
QString plain_text(int64_t n);
QString joined_value(double v);

// The number an article text begins with ("8372 " gives 8372), 0 for none.
double leading_number(const QString &text);

// One complete report of the given article on the target; page 0 draws every
// page (the printer). The sheet's size sets the target's scale.
void print_report(ReportSurface &target, int page_to_show, const QString &article,
                  QSizeF paper_cm = QSizeF(21.0, 29.7));
// The same for the article in the main window's article box.
void print_report(ReportSurface &target, int page_to_show, QSizeF paper_cm);
