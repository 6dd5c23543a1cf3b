#pragma once
// Refusing a second running instance: a lock file in the temporary folder,
// one per program folder. A lock left by a process that is gone is taken over.
#include <QString>

namespace single_instance
{

QString lock_path(const QString &program_folder, const QString &temp_folder);
// True when this process holds the lock (again) now, or when no lock file can
// be made at all; false when another running process holds it.
bool acquire(const QString &path);
void release();

} // namespace single_instance
