#include "platform/registry.h"

#include <QSettings>
#include <optional>

namespace registry
{
namespace
{

// The QSettings group for a key of the current user, or nullopt.
std::optional<QString> group_for(int root, const QString &key)
{
    if (root != 1)
        return std::nullopt;
    QString k = key;
    while (k.endsWith(u'\\'))
        k.chop(1);
    const QString base = QString::fromLatin1(kProgramKey);
    if (k.compare(base, Qt::CaseInsensitive) == 0)
        return QString();
    if (k.startsWith(base + u'\\', Qt::CaseInsensitive))
        return k.mid(base.size() + 1).replace(u'\\', u'/');
    return std::nullopt;
}

// The stored spelling of a value name, compared without case.
QString stored_name(QSettings &s, const QString &name)
{
    const QStringList keys = s.childKeys();
    for (const QString &k : keys)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return k;
    return QString();
}

// Whether the store already holds value under k, as the text it keeps for a
// number, a truth value or a text.
bool holds(const QSettings &s, const QString &k, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
    case QMetaType::QString:
        break;
    default:
        return false;
    }
    if (k.isEmpty() || !s.contains(k))
        return false;
    const QVariant stored = s.value(k);
    return stored.typeId() == QMetaType::QString && stored.toString() == value.toString();
}

} // namespace

QVariant read(int root, const QString &key, const QString &name)
{
    const auto group = group_for(root, key);
    if (!group)
        return QVariant();
    QSettings s(QStringLiteral("Morvenhal"), QStringLiteral("Korvista"));
    if (!group->isEmpty())
        s.beginGroup(*group);
    const QString k = stored_name(s, name);
    if (k.isEmpty())
        return QVariant();
    return s.value(k);
}

bool write(int root, const QString &key, const QString &name, const QVariant &value)
{
    const auto group = group_for(root, key);
    if (!group)
        return false;
    QSettings s(QStringLiteral("Morvenhal"), QStringLiteral("Korvista"));
    if (!group->isEmpty())
        s.beginGroup(*group);
    QString k = stored_name(s, name);
    // A value written again as it is leaves the file alone: a whole set of
    // settings is written at once, each value with a sync of its own.
    if (holds(s, k, value))
        return s.status() == QSettings::NoError;
    if (k.isEmpty())
        k = name;
    s.setValue(k, value);
    s.sync();
    return s.status() == QSettings::NoError;
}

QString store_location()
{
    return QSettings(QStringLiteral("Morvenhal"), QStringLiteral("Korvista")).fileName();
}

} // namespace registry
