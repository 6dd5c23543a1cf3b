#pragma once
// Registry values of the current user below "Software\Morvenhal\Korvista",
// kept with QSettings (organisation "Morvenhal", application "Korvista"; on
// Windows that is the same registry key). Value names compare without case.
// Other roots and keys are not reachable: they read empty and do not write.
#include <QString>
#include <QVariant>

namespace registry
{

inline constexpr const char *kProgramKey = "Software\\Morvenhal\\Korvista";

// The stored value, or an invalid QVariant when it is missing or not reachable.
QVariant read(int root, const QString &key, const QString &name);
// False when the value cannot be stored there.
bool write(int root, const QString &key, const QString &name, const QVariant &value);

// Where the values are kept, as a user would look for them (a file on Linux).
QString store_location();

} // namespace registry
