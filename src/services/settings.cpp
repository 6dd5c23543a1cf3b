#include "services/settings.h"

#include "platform/error.h"
#include "platform/main_frame.h"
#include "platform/profile_file.h"
#include "platform/registry.h"
#include "services/app_paths.h"
#include "services/log.h"
#include "services/programming_state.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

bool LN_USB = false;
bool LNinterface = false;
QString ComPort;
int KonstanteA = 0;
int Spurweite = 0;
bool expert = false;
bool expert10 = false;
bool Mflag = false;
bool Mflag_tabelle = false;
bool Mflag_einfahr = false;
bool lastview = false;
int xLastModule = 0;
bool hFormDock = false;
bool hDockLeft = false;
bool registry_settings_loaded = false;

namespace
{
constexpr int kTwipsPerPixel = 15;

[[noreturn]] void mismatch(const QString &source, const QVariant &v)
{
    throw KvError(kErrTypeMismatch, source, QStringLiteral("Typen unverträglich (\"%1\")").arg(v.toString()));
}

// The settings template: what a new KVT.INI holds after [LngPtnr], and what a
// key the file leaves out reads as.
struct TemplateKey {
    const char *section;
    const char *key;
    const char *value;
};
constexpr TemplateKey kTemplate[] = {
    {"INTERFACE", "LNinterface", "True"},
    {"INTERFACE", "LN_USB", "True"},
    {"ComPort", "ComPort", "3"},
    {"ComPort", "Baud", "19200"},
    {"Spurweite", "Spur", "2"},
    {"KonstanteA", "Spur0", "2880"},
    {"KonstanteA", "Spur1", "2160"},
    {"KonstanteA", "Spur2", "1566"},
    {"KonstanteA", "Spur3", "810"},
    {"KonstanteA", "Spur4", "576"},
    {"KonstanteB", "Spur0", "0.04608"},
    {"KonstanteB", "Spur1", "0.12528"},
    {"KonstanteB", "Spur2", "0.1728"},
    {"KonstanteB", "Spur3", "0.1931"},
    {"KonstanteB", "Spur4", "0.2304"},
    {"Meldungen", "flag", "True"},
    {"Meldungen", "mFlag_einfahr", "True"},
    {"Meldungen", "mFlag_tabelle", "True"},
    {"Experte", "expert", "False"},
    {"Experte", "expert10", "True"},
    {"LastView", "lastview", "True"},
};

int template_number(const char *section, const QString &key)
{
    return ini_template_value(QString::fromLatin1(section), key).toInt();
}

int template_gauge()
{
    return template_number("Spurweite", QStringLiteral("Spur"));
}

QString template_port()
{
    return ini_template_value(QStringLiteral("ComPort"), QStringLiteral("ComPort"));
}

QString gauge_constant_key(int gauge)
{
    return QStringLiteral("Spur%1").arg(gauge);
}

void log_template_used(const QString &source, const QVariant &v, const QString &template_text)
{
    write_log_line(QStringLiteral(": Einstellung ") + source + QStringLiteral("=\"") + v.toString() +
                   QStringLiteral("\" ungueltig, es gilt die Vorlage: ") + template_text);
}

// A stored value that does not convert must not end the start: the template's
// value stands in for it, and the log says so.
template <class Convert>
auto or_template(const QVariant &v, const QString &source, const QString &template_text, Convert convert)
{
    try {
        return convert(v);
    } catch (const KvError &) {
        log_template_used(source, v, template_text);
        return convert(QVariant(template_text));
    }
}

constexpr int kLastGauge = 4;
// The mode pages store sensor distances from 8 mm on, as the distance times the
// constant below 65535: a larger constant could store none of them.
constexpr qint64 kLargestGaugeConstant = 65534 / 8;

// An empty source logs nothing.
int usable_gauge(const QVariant &v, const QString &source)
{
    bool ok = false;
    const int g = v.toString().trimmed().toInt(&ok);
    if (ok && g >= 0 && g <= kLastGauge)
        return g;
    const int t = template_gauge();
    if (!source.isEmpty())
        log_template_used(source, v, QString::number(t));
    return t;
}

int usable_gauge_constant(const QVariant &v, int gauge, const QString &source)
{
    try {
        if (const qint64 k = value_to_number(v, 1, kLargestGaugeConstant, source); k > 0)
            return static_cast<int>(k);
    } catch (const KvError &) {
    }
    const int t = template_number("KonstanteA", gauge_constant_key(gauge));
    if (!source.isEmpty())
        log_template_used(source, v, QString::number(t));
    return t;
}

const QString kGaugeSection = QStringLiteral("Spurweite");
const QString kGaugeKey = QStringLiteral("Spur");
const QString kConstantSection = QStringLiteral("KonstanteA");

QString ini_source(const QString &key)
{
    return QStringLiteral("KVT.INI ") + key;
}

// The key's text for the gauge readers: a key left out is the template's, a key
// written empty stays empty, so that start-up can say it replaced it.
QString gauge_setting(const QString &section, const QString &key)
{
    return profile::has_key(ini_path, section, key) ? read_ini_value(ini_path, section, key)
                                                    : ini_template_value(section, key);
}

// Only start-up logs what it replaced: the readers during the run would repeat the line.
int read_ini_gauge(bool log)
{
    return usable_gauge(gauge_setting(kGaugeSection, kGaugeKey), log ? ini_source(kGaugeKey) : QString());
}

int read_ini_gauge_constant(int gauge, bool log)
{
    const QString key = gauge_constant_key(gauge);
    return usable_gauge_constant(gauge_setting(kConstantSection, key), gauge, log ? ini_source(key) : QString());
}

// The pair in use, KVT.INI's gauge and that gauge's constant.
void take_ini_gauge(bool log)
{
    Spurweite = read_ini_gauge(log);
    KonstanteA = read_ini_gauge_constant(Spurweite, log);
}

bool flag_or(const QVariant &v, const QString &source, bool template_value)
{
    return or_template(v, source, flag_text(template_value),
                       [&source](const QVariant &x) { return value_to_flag(x, source); });
}

qint64 number_or(const QVariant &v, qint64 min, qint64 max, const QString &source, qint64 template_value)
{
    return or_template(v, source, QString::number(template_value),
                       [&](const QVariant &x) { return value_to_number(x, min, max, source); });
}

QString port_or(const QVariant &v, const QString &source, const QString &template_value)
{
    return or_template(v, source, template_value, [&source](const QVariant &x) { return port_value(x, source); });
}
} // namespace

QString port_value(const QVariant &v, const QString &source)
{
    // A port is a number, or on this platform also a device path.
    const QString t = v.toString().trimmed();
    if (t.startsWith(u'/'))
        return t;
    return QString::number(value_to_number(v, INT16_MIN, INT16_MAX, source));
}

QString flag_text(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

bool value_to_flag(const QVariant &v, const QString &source)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return false;
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("wahr"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("falsch"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        mismatch(source, v);
    return d != 0;
}

qint64 value_to_number(const QVariant &v, qint64 min, qint64 max, const QString &source)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return 0;
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 && min <= -1)
        return -1;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return 0;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        mismatch(source, v);
    const double r = std::nearbyint(d); // halves go to the even neighbour
    if (r < static_cast<double>(min) || r > static_cast<double>(max))
        mismatch(source, v);
    return static_cast<qint64>(r);
}

QString read_ini_value(const QString &file, const QString &section, const QString &key)
{
    return profile::read_string(file, section, key, QString(), 255);
}

QString ini_template_value(const QString &section, const QString &key)
{
    for (const TemplateKey &t : kTemplate)
        if (section.compare(QLatin1String(t.section), Qt::CaseInsensitive) == 0 &&
            key.compare(QLatin1String(t.key), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(t.value);
    return QString();
}

QString ini_setting(const QString &section, const QString &key)
{
    const QString v = read_ini_value(ini_path, section, key);
    return v.trimmed().isEmpty() ? ini_template_value(section, key) : v;
}

int write_ini_value(const QString &file, const QString &section, const QString &key, const QString &value)
{
    return profile::write_string(file, section, key, value) ? 0 : 1;
}

bool file_exists(const QString &path)
{
    const QFileInfo fi(path);
    return fi.exists() && !fi.isDir();
}

bool write_ini_template()
{
    if (language_id == 0)
        language_id = 1;
    QString text = QStringLiteral("[LngPtnr]\r\nLngId=%1\r\n").arg(language_id);
    const char *section = nullptr;
    for (const TemplateKey &t : kTemplate) {
        if (!section || qstrcmp(section, t.section) != 0) {
            section = t.section;
            text += QStringLiteral("\r\n[%1]\r\n").arg(QLatin1String(section));
        }
        text += QStringLiteral("%1=%2\r\n").arg(QLatin1String(t.key), QLatin1String(t.value));
    }
    QFile f(ini_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = text.toLatin1();
    return f.write(bytes) == bytes.size() && f.flush();
}

QString registry_root_prefix(int root)
{
    switch (root) {
    case 1:
        return QStringLiteral("HKEY_CURRENT_USER\\");
    case 2:
        return QStringLiteral("HKEY_LOCAL_MACHINE\\");
    case 3:
        return QStringLiteral("HKEY_CLASSES_ROOT\\");
    case 4:
        return QStringLiteral("HKEY_USERS\\");
    case 5:
        return QStringLiteral("HKEY_CURRENT_CONFIG\\");
    default:
        return QString();
    }
}

QString registry_type_name(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("REG_SZ");
    case 2:
        return QStringLiteral("REG_BINARY");
    case 3:
        return QStringLiteral("REG_DWORD");
    default:
        return QString();
    }
}

bool write_registry_value(int root, const QString &key, const QString &name, const QVariant &value, int type)
{
    QVariant stored;
    switch (type) {
    case 1:
        stored = value.typeId() == QMetaType::Bool ? flag_text(value.toBool()) : value.toString();
        break;
    case 2:
        stored = value.toByteArray();
        break;
    case 3:
        stored = value.typeId() == QMetaType::Bool ? (value.toBool() ? 1 : 0) : value.toLongLong();
        break;
    default:
        return false;
    }
    return registry::write(root, key, name, stored);
}

QVariant read_registry_value(int root, const QString &key, const QString &name)
{
    return registry::read(root, key, name);
}

namespace
{

QVariant reg(const char *name)
{
    return read_registry_value(1, registry_key, QString::fromLatin1(name));
}

QString reg_source(const char *name)
{
    return QStringLiteral("Registry ") + QLatin1String(name);
}

// Values the template does not hold read as false or 0 when they do not convert.
bool reg_flag(const char *name, bool template_value = false)
{
    return flag_or(reg(name), reg_source(name), template_value);
}

qint64 reg_number(const char *name, qint64 min, qint64 max)
{
    return number_or(reg(name), min, max, reg_source(name), 0);
}

void put(const char *name, const QVariant &v, int type)
{
    write_registry_value(1, registry_key, QString::fromLatin1(name), v, type);
}

// The options the window's close stores; the other values are the window's own.
constexpr const char *kStoredOptions[] = {"LN-USB",  "LNinterface", "KonstanteA", "Spurweite",     "COMPORT",
                                          "EXPERTE", "EXPERTE_10",  "Mflag",      "Mflag_tabelle", "Mflag_einfahr"};

void read_registry_settings()
{
    registry_settings_loaded = false;
    const int w = static_cast<int>(reg_number("mBreite", INT32_MIN, INT32_MAX));
    const int h = static_cast<int>(reg_number("mHoehe", INT32_MIN, INT32_MAX));
    const int left = static_cast<int>(reg_number("bStart", INT32_MIN, INT32_MAX));
    const int top = static_cast<int>(reg_number("hStart", INT32_MIN, INT32_MAX));
    // Before the first close nothing is stored: the window keeps its own size
    // rather than shrinking to nothing.
    if (QWidget *mw = main_frame().window(); mw && w > 0 && h > 0) {
        mw->resize(w / kTwipsPerPixel, h / kTwipsPerPixel);
        mw->move(left / kTwipsPerPixel, top / kTwipsPerPixel);
    }
    const auto stored = [](const char *name) { return reg(name).isValid(); };
    // Never placed by the user (a first run): the list docks on the left, where
    // it covers no part of an editor.
    const bool dock_stored = stored("hFormDock");
    hFormDock = dock_stored ? reg_flag("hFormDock") : true;
    hDockLeft = dock_stored ? reg_flag("hDockLeft") : true;
    xLastModule = static_cast<int>(reg_number("xLastModule", INT32_MIN, INT32_MAX));
    lastview = reg_flag("xLastView", true);
    // The options are in KVT.INI too: one never stored here (a first run) keeps
    // the file's value instead of turning into false or 0 (a gauge constant of
    // 0, no interface).
    const auto option_flag = [&](bool &option, const char *name, bool template_value) {
        if (stored(name))
            option = reg_flag(name, template_value);
    };
    option_flag(LN_USB, "LN-USB", true);
    option_flag(LNinterface, "LNinterface", true);
    // The pair a close stored may be one the file has changed since (a gauge
    // chosen and the file edited again): the page, the report and the module
    // must convert with one pair, the file's.
    take_ini_gauge(true);
    if (stored("COMPORT"))
        ComPort = port_or(reg("COMPORT"), reg_source("COMPORT"), template_port());
    option_flag(expert, "EXPERTE", false);
    option_flag(expert10, "EXPERTE_10", true);
    option_flag(Mflag, "Mflag", true);
    option_flag(Mflag_tabelle, "Mflag_tabelle", true);
    option_flag(Mflag_einfahr, "Mflag_einfahr", true);
    registry_settings_loaded = true;
}

void write_registry_settings()
{
    if (QWidget *mw = main_frame().window()) {
        put("mBreite", mw->width() * kTwipsPerPixel, 3);
        put("mHoehe", mw->height() * kTwipsPerPixel, 3);
        put("bStart", mw->x() * kTwipsPerPixel, 3);
        put("hStart", mw->y() * kTwipsPerPixel, 3);
    }
    put("hFormDock", hFormDock, 1);
    put("hDockleft", hDockLeft, 1);
    put("LN-USB", LN_USB, 1);
    put("LNinterface", LNinterface, 1);
    put("KonstanteA", KonstanteA, 1);
    put("Spurweite", Spurweite, 1);
    put("COMPORT", ComPort, 1);
    put("EXPERTE", expert, 1);
    put("EXPERTE_10", expert10, 1);
    put("Mflag", Mflag, 1);
    put("Mflag_tabelle", Mflag_tabelle, 1);
    put("Mflag_einfahr", Mflag_einfahr, 1);
    if (lastview && article_open) {
        // A bare article code becomes its five-digit article number.
        if (QString::number(xLastModule).size() <= 4)
            xLastModule = (QString::number(current_article_code) + u'0').toInt();
        put("xLastModule", xLastModule, 3);
        put("xLastView", lastview, 3);
    }
}

} // namespace

void load_or_save_settings(const QString &mode)
{
    if (mode == QLatin1String("lesen"))
        read_registry_settings();
    else if (mode == QLatin1String("schreiben"))
        write_registry_settings();
}

bool options_stored()
{
    for (const char *name : kStoredOptions)
        if (reg(name).isValid())
            return true;
    return false;
}

void read_ini_settings()
{
    // A key written wrongly takes the template's value too.
    const auto flag = [](const char *section, const char *key, bool template_value) {
        const QString k = QString::fromLatin1(key);
        return flag_or(ini_setting(QString::fromLatin1(section), k), ini_source(k), template_value);
    };
    Mflag_einfahr = flag("Meldungen", "mFlag_einfahr", true);
    Mflag_tabelle = flag("Meldungen", "mFlag_tabelle", true);
    Mflag = flag("Meldungen", "Flag", true);
    expert = flag("Experte", "expert", false);
    expert10 = flag("Experte", "expert10", true);
    lastview = flag("LastView", "lastview", true);
    ComPort = port_or(ini_setting(QStringLiteral("ComPort"), QStringLiteral("ComPort")),
                      ini_source(QStringLiteral("ComPort")), template_port());
    take_ini_gauge(false); // logged once, when the main window reads the options
    LNinterface = flag("INTERFACE", "LNinterface", true);
    LN_USB = flag("INTERFACE", "LN_USB", true);
}

int ini_gauge()
{
    return read_ini_gauge(false);
}

int ini_gauge_constant(int gauge)
{
    return read_ini_gauge_constant(gauge, false);
}

void use_ini_gauge()
{
    take_ini_gauge(false);
}
