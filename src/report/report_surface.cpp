#include "report/report_surface.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <cmath>

void ReportSurface::set_scale(double width_cm, double height_cm)
{
    width_cm_ = width_cm;
    height_cm_ = height_cm;
}

void ReportSurface::set_position(double x_cm, double y_cm)
{
    x_ = x_cm;
    y_ = y_cm;
}

QFont report_font(double point_size)
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    if (!QFontInfo(f).fixedPitch())
        f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(point_size);
    return f;
}

std::unique_ptr<QPrinter> pdf_file_printer(const QString &path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setOutputFileName(path);
    return printer;
}

// --- printer -------------------------------------------------------------------

PrinterSurface::PrinterSurface(QPrinter &printer) : printer_(printer)
{
    printer_.setFullPage(true);
}

PrinterSurface::~PrinterSurface()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

bool PrinterSurface::begin()
{
    if (painter_ || !ok_)
        return ok_;
    // A file that cannot be written is named, rather than left to a painter
    // that will not start. Appending leaves an existing file as it is.
    if (const QString path = printer_.outputFileName(); !path.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            file_error_ = file.errorString();
            ok_ = false;
            return false;
        }
    }
    painter_ = std::make_unique<QPainter>();
    ok_ = painter_->begin(&printer_);
    if (ok_)
        painter_->setFont(report_font(10));
    return ok_;
}

void PrinterSurface::print_line(const QString &first, const QString &second)
{
    if (!begin())
        return;
    if (page_pending_) {
        page_pending_ = false;
        ok_ = printer_.newPage();
    }
    const QRectF paper = printer_.paperRect(QPrinter::DevicePixel);
    const double px_x = paper.width() / width_cm_;
    const double px_y = paper.height() / height_cm_;
    // The text's top stands at y; Qt draws at the baseline.
    const double ascent = QFontMetricsF(painter_->font(), &printer_).ascent();
    painter_->drawText(QPointF(x_ * px_x, y_ * px_y + ascent), first + second);
}

// The sheet starts with its first line, so a report whose last line fills its
// page ends without a blank sheet.
void PrinterSurface::new_page()
{
    page_pending_ = true;
}

void PrinterSurface::end_document()
{
    // A report without lines still ends as one (blank) sheet, as a job must.
    if (begin())
        painter_->end();
}

// --- preview -------------------------------------------------------------------

PreviewSurface::PreviewSurface(QSize pixels) : image_(pixels, QImage::Format_RGB32)
{
    image_.fill(Qt::white);
}

void PreviewSurface::print_line(const QString &first, const QString &second)
{
    QPainter p(&image_);
    p.setFont(report_font(6));
    p.setPen(Qt::black);
    const double px_x = image_.width() / width_cm_;
    const double px_y = image_.height() / height_cm_;
    const double ascent = QFontMetricsF(p.font(), &image_).ascent();
    p.drawText(QPointF(x_ * px_x, y_ * px_y + ascent), first + second);
}

void PreviewSurface::clear()
{
    image_.fill(Qt::white);
}

// --- recorder ------------------------------------------------------------------

void RecordingSurface::print_line(const QString &first, const QString &second)
{
    const int line = static_cast<int>(std::lround((y_ - 1.0) / 0.6)) + 1;
    lines.push_back({page_, line, x_, y_, first + second});
}

QStringList RecordingSurface::page_texts(int page) const
{
    QStringList out;
    for (const Line &l : lines) {
        if (l.page != page)
            continue;
        while (out.size() < l.line)
            out.append(QString());
        out[l.line - 1] = l.text;
    }
    return out;
}
