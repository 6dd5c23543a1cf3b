/*
 * Settles language_id by asking one source after the other: the command line, the settings file,
 * then a dialog. The two text sources pass through as_language, which turns whatever is no
 * language slot into 0, and 0 sends the search on to the next source. Separately, a translator for
 * Qt's own texts is kept, at most one at a time.
 */
#include "services/language.h"

#include "platform/profile_file.h"
#include "services/app_paths.h"
#include "texts/texts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QTranslator>
#include <QListWidget>
#include <QVBoxLayout>
#include <cmath>

QString command_line;

QString qt_language_code(int language_slot)
{
    switch (language_slot) {
    case 1:
        return QStringLiteral("de");
    case 3:
        return QStringLiteral("fr");
    case 4:
        return QStringLiteral("es");
    case 6:
        return QStringLiteral("nl");
    case 7:
        return QStringLiteral("cs");
    case 8:
        return QStringLiteral("it");
    default: // English is the toolkit's own
        return QString();
    }
}

void load_qt_translation(int language_slot)
{
    // Owned here across calls, so that the next call can remove and delete it.
    static QTranslator *installed = nullptr;
    if (!QCoreApplication::instance())
        return;
    // The old translator goes before the new one is looked for: a slot without a translation, or
    // one whose file does not load, then falls back to English instead of keeping the previous
    // language.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    const QString code = qt_language_code(language_slot);
    if (code.isEmpty())
        return;
    auto *t = new QTranslator;
    if (!t->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return;
    }
    QCoreApplication::installTranslator(t);
    installed = t;
}

namespace
{
bool g_command_line_set = false;

int as_language(double value)
{
    // NaN compares false with both limits below and would otherwise reach the cast to int, which
    // is undefined for it.
    if (!std::isfinite(value))
        return 0;
    const double r = std::nearbyint(value); // halves go to the even neighbour
    if (r < INT16_MIN || r > INT16_MAX)
        return 0;
    const int id = static_cast<int>(r);
    return is_valid_language_id(id) ? id : 0;
}

// A decimal number as the classic Val reads it: blanks anywhere are skipped,
// reading stops at the first character that cannot continue the number.
double leading_number(const QString &s)
{
    // Collects the characters that form the number: " 1 /x" gives "1", since the slash ends it,
    // while "1 2" gives "12" because blanks do not end it.
    QString digits;
    bool point = false, exponent = false;
    for (QChar c : s) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (c.unicode() < 128 && c.isDigit()) {
            digits += c;
        } else if ((c == u'-' || c == u'+') && (digits.isEmpty() || digits.back() == u'e')) {
            digits += c;
        } else if (c == u'.' && !point && !exponent) {
            point = true;
            digits += c;
        } else if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && !exponent && !digits.isEmpty()) {
            exponent = true;
            digits += u'e';
        } else {
            break;
        }
    }
    // An unfinished tail is cut off: "3e+" loses the sign and the e and reads as 3. If nothing is
    // left, the conversion fails and the result is 0.
    while (!digits.isEmpty() && !digits.back().isDigit())
        digits.chop(1);
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? v : 0.0;
}
} // namespace

void set_command_line(const QString &text)
{
    command_line = text;
    // Tells a command line set to empty text from one never set; only the latter falls back to the
    // application's arguments.
    g_command_line_set = true;
}

int language_id_from_command_line(const QString &text)
{
    const int at = text.indexOf(QLatin1String("LNGID="));
    if (at < 0)
        return 0;
    // 6 is the length of "LNGID=", so reading starts right after the equals sign.
    return as_language(leading_number(text.mid(at + 6)));
}

int language_id_from_ini(const QString &ini_file)
{
    if (ini_file.isEmpty())
        return 0;
    const auto v = profile::read_int(ini_file, QStringLiteral("LngPtnr"), QStringLiteral("LngId"), 0);
    return v ? as_language(static_cast<double>(*v)) : 0;
}

void load_language_id()
{
    QString line = command_line;
    if (!g_command_line_set && QCoreApplication::instance())
        line = QCoreApplication::arguments().mid(1).join(u' ');
    if (const int id = language_id_from_command_line(line)) {
        language_id = static_cast<int16_t>(id);
        return;
    }
    const QString ini = app_dir.isEmpty() ? QString() : app_dir + QStringLiteral("/KVT.INI");
    if (const int id = language_id_from_ini(ini)) {
        language_id = static_cast<int16_t>(id);
        return;
    }
    // Outside a started program (no window system, or the paths never set up,
    // as in tools and unit tests) nobody can be asked: German.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || app_dir.isEmpty()) {
        language_id = 1;
        return;
    }
    frmSelectLng dialog;
    dialog.exec();
}

frmSelectLng::frmSelectLng(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectLng"));
    setWindowTitle(QStringLiteral("Select Language"));
    lst_ = new QListWidget(this);
    lst_->setObjectName(QStringLiteral("lst"));
    lbl_ = new QLabel(QStringLiteral("Korvista %1 \u00b7 Morvenhal").arg(version_text), this);
    lbl_->setObjectName(QStringLiteral("lbl"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lst_, 1);
    layout->addWidget(lbl_);
    // The slot number travels with each entry as item data, because rows and slots do not run in
    // step: row 4 is slot 6.
    const std::pair<const char *, int> entries[] = {{"Deutsch", 1}, {"Englisch", 2}, {"Franz", 3},      {"Spain", 4},
                                                    {"Nether", 6},  {"CZ", 7},       {"Italienisch", 8}};
    for (const auto &[name, id] : entries) {
        auto *item = new QListWidgetItem(QString::fromLatin1(name), lst_);
        item->setData(Qt::UserRole, id);
    }
    // No entry is preselected, so Enter cannot take a language nobody picked.
    lst_->setCurrentRow(-1);
    lst_->clearSelection();
    connect(lst_, &QListWidget::itemDoubleClicked, this, &frmSelectLng::choose);
    // Key presses go to the list when it has the focus, so the dialog has to watch them there.
    lst_->installEventFilter(this);
    resize(240, 200);
}

void frmSelectLng::choose(QListWidgetItem *item)
{
    if (!item)
        return;
    language_id = static_cast<int16_t>(item->data(Qt::UserRole).toInt());
    accept();
}

bool frmSelectLng::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lst_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Without a selected entry Enter does nothing.
            const auto selected = lst_->selectedItems();
            if (!selected.isEmpty())
                choose(selected.front());
            // Enter is consumed even without a selection, so neither the list nor the dialog acts
            // on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
