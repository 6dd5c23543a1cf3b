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
