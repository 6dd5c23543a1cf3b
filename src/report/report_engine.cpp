/*
 * Turns a sequence of text lines into numbered pages on a surface, either a printer or a preview
 * of one page. print_report fills a ReportRun and hands it to the section chosen for the article,
 * which sends its lines through print_line and finishes with close. Hidden pages are laid out like
 * visible ones and only the drawing is skipped, so page breaks and the final page count are the
 * same whichever page is shown.
 */
#include "report/report_engine.h"

#include "platform/main_frame.h"
#include "report/report_sections.h"
#include "report/report_surface.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

int print_last_page = 0;

QString signed_text(int64_t n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

QString signed_text(double v)
{
    // Whole numbers take the integer path, so 5.0 gives " 5". The bound keeps the cast within
    // range; larger values and fractions are written with up to 15 significant digits.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return signed_text(static_cast<int64_t>(v));
    const QString digits = QString::number(std::fabs(v), 'g', 15);
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

QString plain_text(int64_t n)
{
    return QString::number(n);
}

QString joined_value(double v)
{
    // Whole numbers bypass the locale and so get no group separators.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return plain_text(static_cast<int64_t>(v));
    return QLocale().toString(v, 'g', 15); // the system locale unless a test sets another
}

double leading_number(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

// Moves words from the end of head to tail until head fits. With width 10, "alpha beta gamma"
// gives "alpha beta" and "gamma ". A head without a blank is cut to width - 1 characters. The
// width must be at least 1, or that cut would not shorten head and the loop would not end.
std::pair<QString, QString> split_report_text(const QString &text, int width)
{
    if (text.size() <= width)
        return {text, QString()};
    QString head = text;
    QString tail;
    while (head.size() > width) {
        const qsizetype p = head.lastIndexOf(QLatin1Char(' '));
        if (p >= 0) {
            tail = head.mid(p + 1) + QLatin1Char(' ') + tail;
            head = head.left(p);
        } else {
            tail = head.mid(width - 1) + QLatin1Char(' ') + tail;
            head = head.left(width - 1);
        }
    }
    return {head, tail};
}

void ReportRun::move()
{
    target->set_position(x, y);
}

void ReportRun::start_page()
{
    x = kReportLeftMargin;
    y = kReportTopMargin;
    move();
    report_line = 1;
}

void ReportRun::next_line()
{
    x = kReportLeftMargin;
    y += kReportLineHeight;
    move();
    ++report_line;
}

void ReportRun::goto_line(int n)
{
    goto_cell(n, 1);
}

void ReportRun::goto_cell(int n, int column)
{
    x = kReportLeftMargin + kReportColumnWidth * (column - 1);
    y = kReportTopMargin + kReportLineHeight * (n - 1);
    move();
    report_line = n;
}

void ReportRun::print_wrapped(const QString &text)
{
    const QString pad(std::max(report_indent, 0), QLatin1Char(' '));
    // The indent is taken off the width because the padding is added only after the split.
    const auto [head, tail] = split_report_text(text, kReportCharsPerLine - report_indent);
    if (tail.isEmpty()) {
        if (page_visible)
            target->print_line(pad + text);
        return;
    }
    if (page_visible)
        target->print_line(pad + head);
    // The line advances on hidden pages too, which keeps the line count right.
    next_line();
    if (page_visible)
        target->print_line(pad + tail);
}

void ReportRun::print_line(const QString &text)
{
    if (report_line != 0) {
        print_wrapped(text);
        next_line();
        // A wrapped text can use two lines and take the count from 46 to 48, so the test is for
        // greater, not equal. Setting 0 leaves the header to the next call.
        if (report_line > kReportLinesPerPage) {
            if (to_printer)
                target->new_page();
            report_line = 0;
        }
        return;
    }
    ++print_page;
    page_visible = page_to_show == print_page || to_printer;
    start_page();
    if (page_visible)
        target->print_line(get_text(8597) + signed_text(article) + get_text(8598) + signed_text(int64_t{print_page}),
                           QStringLiteral(" ---"));
    goto_line(2);
    if (page_visible)
        target->print_line(get_text(8599) + signed_text(int64_t{module_address}));
    goto_line(4);
    print_wrapped(text);
    next_line();
}

void ReportRun::close()
{
    print_last_page = print_page;
    if (to_printer)
        target->end_document();
}

void print_report(ReportSurface &target, int page_to_show, const QString &article, QSizeF paper_cm)
{
    ReportRun run;
    run.to_printer = target.is_printer();
    target.set_scale(paper_cm.width(), paper_cm.height());
    run.target = &target;
    run.page_to_show = page_to_show;
    run.article = leading_number(article);
    run.module_address = lncv_values[0] == kNoValue ? 0 : lncv_values[0];
    run.report_indent = 0;
    // Without an article the message goes directly to the target, past print_line and close, so
    // the document has to be ended here.
    if (article.isEmpty()) {
        run.goto_cell(23, 30);
        target.print_line(get_text(8569));
        if (run.to_printer)
            target.end_document();
        return;
    }
    report_section_for(article)(run);
}

void print_report(ReportSurface &target, int page_to_show, QSizeF paper_cm)
{
    print_report(target, page_to_show, article_text(), paper_cm);
}
