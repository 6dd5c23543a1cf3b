#pragma once
// Where the configuration report draws: the printer (or a PDF file), the
// preview picture, or a recorder. Coordinates are centimetres of the sheet.
#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

class ReportSurface
{
public:
    virtual ~ReportSurface() = default;
    // The sheet's size in cm; coordinates run from 0 to these values.
    virtual void set_scale(double width_cm, double height_cm);
    // The drawing position: the top of the next text stands at y.
    virtual void set_position(double x_cm, double y_cm);
    // One line made of one or two texts at the drawing position.
    virtual void print_line(const QString &first, const QString &second = QString()) = 0;
    virtual void new_page() {}
    virtual void end_document() {}
    virtual void clear() {}
    virtual bool is_printer() const { return false; }

protected:
    double width_cm_ = 21.0;
    double height_cm_ = 29.7;
    double x_ = 0;
    double y_ = 0;
};

// The report font: "Courier New" (or the face fontconfig puts in its place), or
// the system's fixed-pitch face without either.
QFont report_font(double point_size);

// A printer that writes an A4 PDF file (the name may be given later).
std::unique_ptr<QPrinter> pdf_file_printer(const QString &path = QString());

// Prints on a QPrinter (the default printer, or a PDF file), full page.
class PrinterSurface : public ReportSurface
{
public:
    explicit PrinterSurface(QPrinter &printer);
    ~PrinterSurface() override;
    void print_line(const QString &first, const QString &second) override;
    void new_page() override;
    void end_document() override;
    bool is_printer() const override { return true; }
    // False once the printer refused to start or to take a page.
    bool ok() const { return ok_; }
    // Why the output file could not be written; empty otherwise.
    const QString &file_error() const { return file_error_; }

private:
    bool begin();
    QPrinter &printer_;
    std::unique_ptr<QPainter> painter_;
    bool ok_ = true;
    bool page_pending_ = false;
    QString file_error_;
};

// One page drawn into a picture, kept until cleared.
class PreviewSurface : public ReportSurface
{
public:
    explicit PreviewSurface(QSize pixels = QSize(541, 765));
    void print_line(const QString &first, const QString &second) override;
    void clear() override;
    const QImage &image() const { return image_; }

private:
    QImage image_;
};

// Keeps what was printed, for tests and measurements.
class RecordingSurface : public ReportSurface
{
public:
    struct Line {
        int page; // counted from 1 by new_page
        int line; // page line whose y the text stands at
        double x; // cm
        double y; // cm
        QString text;
        bool operator==(const Line &) const = default;
    };
    explicit RecordingSurface(bool printer = false, int first_page = 1) : printer_(printer), page_(first_page) {}
    void print_line(const QString &first, const QString &second) override;
    void new_page() override
    {
        ++page_;
        ++new_pages;
    }
    void end_document() override { ++end_docs; }
    void clear() override { lines.clear(); }
    bool is_printer() const override { return printer_; }
    // The texts of one page by page line (1..48); lines without text are empty.
    QStringList page_texts(int page) const;

    std::vector<Line> lines;
    int new_pages = 0;
    int end_docs = 0;

private:
    bool printer_;
    int page_;
};
