// report2pdf ARTICLE FILE.lcv OUT.pdf: the report of ARTICLE for the values of
// FILE, printed into OUT.pdf (A4) as the program prints it. KVT.INI is read
// from this command's folder.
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
#include <QPrinter>
#include <cstdio>

namespace
{
const char *const kUsage = "usage: report2pdf ARTICLE FILE.lcv OUT.pdf\n"
                           "  ARTICLE   the article number as the article list shows it (e.g. 72140);\n"
                           "            empty (\"\") prints the page the program prints without an\n"
                           "            article, and FILE is not read\n"
                           "  FILE.lcv  the LNCV file whose values the report shows\n"
                           "  OUT.pdf   the PDF file written\n";

constexpr int kEnglish = 2; // the language slot of the command's messages

int fail(const QString &message)
{
    std::fprintf(stderr, "report2pdf: %s\n", qPrintable(message));
    return 2;
}
void german()
{
    language_id = 1;
}
// The command speaks through its own messages; Qt's notes on the environment
// (such as a missing runtime folder) would only bury them.
void keep_quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Reads FILE into lncv_values for the article; the reason when it cannot.
QString load_values(const QString &article, const QString &path)
{
    // "8372" is how the version query leaves the box; the catalogue says "8372 ".
    int count = built_in_lncv_count(article);
    if (count < 0)
        count = built_in_lncv_count(article + QLatin1Char(' '));
    if (count < 0)
        return QStringLiteral("unknown article \"%1\"").arg(article);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    const QByteArray bytes = file.read(kLncvFileSizeLimit);
    if (bytes.size() >= kLncvFileSizeLimit)
        return QStringLiteral("%1 is too long").arg(path);
    const LncvFileContent content = parse_lncv_bytes(bytes);
    // A command-line tool speaks English, whatever the report's language; the
    // message box's lines on one.
    if (!content.error.isEmpty())
        return QStringLiteral("%1 is not an LNCV file: %2")
            .arg(path, content.error.text(kEnglish).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    // Every LNCV file names the article code of its module.
    if (content.article_code == 0)
        return QStringLiteral("%1 is not an LNCV file: it names no article").arg(path);
    const int number = static_cast<int>(leading_number(article));
    current_article_code = number >= 10000 ? number / 10 : number;
    // The file-open command refuses a file of another module as well.
    if (content.article_code != current_article_code)
        return QStringLiteral("%1 holds the values of article code %2, not %3")
            .arg(path)
            .arg(content.article_code)
            .arg(current_article_code);
    lncv_count = count;
    // As the file-open command copies them: LNCV 0..lncv_count.
    for (int i = 0; i <= lncv_count; ++i)
        lncv_values[i] = content.values[i];
    // The decoder's overview decodes its outputs when it shows them; without it, do it here.
    ls::decode_signal_outputs(lncv_values, output_table);
    return QString();
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qInstallMessageHandler(keep_quiet);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const QString article = args[1];
    set_language_loader(german);
    ini_path = QCoreApplication::applicationDirPath() + QStringLiteral("/KVT.INI");
    if (!article.isEmpty()) {
        if (const QString error = load_values(article, args[2]); !error.isEmpty())
            return fail(error);
    }
    const std::unique_ptr<QPrinter> printer = pdf_file_printer(args[3]);
    PrinterSurface surface(*printer);
    print_report(surface, 0, article);
    if (!surface.ok())
        return fail(QStringLiteral("cannot write %1: %2")
                        .arg(args[3], surface.file_error().isEmpty() ? QStringLiteral("the PDF writer failed")
                                                                     : surface.file_error()));
    return 0;
}
