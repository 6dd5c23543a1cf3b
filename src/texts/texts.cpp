#include "texts/texts.h"

#include <QFile>
#include <QHash>
#include <QVector>

int16_t language_id = 0;

// Resources compiled into a static library must be registered by hand.
static void init_text_resources()
{
    static bool done = false;
    if (!done) {
        Q_INIT_RESOURCE(texts);
        done = true;
    }
}

namespace {

constexpr int kFirstText = 33;
constexpr int kLastText = 9044;

// One language slot: number -> text, equal texts stored once.
using Table = QVector<QString>;

// Reads "number<TAB>text" lines; "\n" in a text is a line break (CR LF), "\\" a backslash.
void load_file(Table &table, const QString &resource)
{
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QHash<QString, QString> pool;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const int tab = line.indexOf('\t');
        if (tab <= 0)
            continue;
        bool ok = false;
        const int number = line.left(tab).toInt(&ok);
        if (!ok || number < kFirstText || number > kLastText)
            continue;
        const QString raw = QString::fromUtf8(line.mid(tab + 1));
        QString text;
        text.reserve(raw.size());
        for (int i = 0; i < raw.size(); ++i) {
            if (raw[i] == u'\\' && i + 1 < raw.size()) {
                const QChar c = raw[++i];
                if (c == u'n')
                    text += QStringLiteral("\r\n");
                else if (c == u't')
                    text += u'\t';
                else
                    text += c;
            } else {
                text += raw[i];
            }
        }
        auto it = pool.find(text);
        if (it == pool.end())
            it = pool.insert(text, text);
        table[number] = it.value();
    }
}

const Table &table_for(int language)
{
    static QHash<int, Table> tables;
    auto it = tables.find(language);
    if (it != tables.end())
        return it.value();
    init_text_resources();
    Table t(kLastText + 1);
    const Table *german = language == 1 ? nullptr : &table_for(1);
    if (german)
        t = *german;  // slots without their own text show the German one
    load_file(t, QStringLiteral(":/texts/lng_%1.txt").arg(language));
    if (language == 3 || language == 7 || language == 6) {
        t[33].clear();
        t[34].clear();
    }
    return tables.insert(language, t).value();
}

}  // namespace

bool is_valid_language_id(int id)
{
    switch (id) {
    case 1: case 2: case 3: case 4: case 6: case 7: case 8: return true;
    default: return false;
    }
}

QString lookup_text(int language, int number)
{
    if (number < kFirstText || number > kLastText || !is_valid_language_id(language))
        return QString();
    return table_for(language).at(number);
}

QString lookup_text_lng1(int n) { return lookup_text(1, n); }
QString lookup_text_lng2(int n) { return lookup_text(2, n); }
QString lookup_text_lng3(int n) { return lookup_text(3, n); }
QString lookup_text_lng4(int n) { return lookup_text(4, n); }
QString lookup_text_lng6(int n) { return lookup_text(6, n); }
QString lookup_text_lng7(int n) { return lookup_text(7, n); }
QString lookup_text_lng8(int n) { return lookup_text(8, n); }

void no_op() {}

QString get_text(int number)
{
    if (language_id == 0)
        load_language_id();
    if (!is_valid_language_id(language_id))
        return lookup_text(1, number);
    return lookup_text(language_id, number);
}
