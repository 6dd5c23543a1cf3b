// report2pdf ARTICLE FILE.lcv OUT.pdf: the report of ARTICLE (as the article box
// shows it) for the values of FILE, printed into OUT.pdf (A4) as the program
// prints it. KVT.INI is read from this command's folder.
#include "editors/modules/lightsignal/signal_outputs.h"
#include "link/lncv_file.h"
#include "report/report_engine.h"
#include "report/report_surface.h"
#include "services/app_paths.h"
#include "services/catalogue.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QApplication>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <cstdio>

namespace
{
int fail(const QString &message)
{
    std::fprintf(stderr, "report2pdf: %s\n", qPrintable(message));
    return 2;
}
void german()
{
    language_id = 1;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return fail(QStringLiteral("usage: report2pdf ARTICLE FILE.lcv OUT.pdf"));
    const QString article = args[1];
    set_language_loader(german);
    ini_path = QCoreApplication::applicationDirPath() + QStringLiteral("/KVT.INI");
    // "8372" is how the version query leaves the box; the catalogue says "8372 ".
    int count = built_in_lncv_count(article);
    if (count < 0)
        count = built_in_lncv_count(article + QLatin1Char(' '));
    if (count < 0)
        return fail(QStringLiteral("unknown article \"%1\"").arg(article));
    QFile file(args[2]);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(args[2]));
    const QByteArray bytes = file.read(kLncvFileSizeLimit);
    if (bytes.size() >= kLncvFileSizeLimit)
        return fail(QStringLiteral("%1 is too long").arg(args[2]));
    const LncvFileContent content = parse_lncv_bytes(bytes);
    if (!content.error.isEmpty())
        return fail(args[2] + QStringLiteral(": ") + content.error);
    const int number = static_cast<int>(leading_number(article));
    current_article_code = number >= 10000 ? number / 10 : number;
    // The file-open command refuses a file of another module as well.
    if (content.article_code != current_article_code)
        return fail(QStringLiteral("%1 holds the values of article code %2, not %3")
                        .arg(args[2])
                        .arg(content.article_code)
                        .arg(current_article_code));
    lncv_count = count;
    // As the file-open command copies them: LNCV 0..lncv_count.
    for (int i = 0; i <= lncv_count; ++i)
        lncv_values[i] = content.values[i];
    // The decoder's overview decodes its outputs when it shows them; without it, do it here.
    ls::decode_signal_outputs(lncv_values, output_table);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(args[3]);
    PrinterSurface surface(printer);
    print_report(surface, 0, article);
    if (!surface.ok())
        return fail(QStringLiteral("cannot write %1").arg(args[3]));
    return 0;
}
