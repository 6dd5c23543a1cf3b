#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <memory>

namespace single_instance
{
namespace
{
std::unique_ptr<QLockFile> g_lock;
}

QString lock_path(const QString &program_folder, const QString &temp_folder)
{
    const QByteArray id = QCryptographicHash::hash(program_folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return temp_folder + QStringLiteral("/korvista-") + QString::fromLatin1(id) + QStringLiteral(".lock");
}

bool acquire(const QString &path)
{
    if (g_lock && g_lock->fileName() == path && g_lock->isLocked())
        return true;
    release();
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0); // a long run never makes the lock stale; a dead owner does
    if (!lock->tryLock(0)) {
        // No lock can be made at all (temporary folder missing or read-only):
        // that is no sign of another instance and must not bar every start.
        if (lock->error() != QLockFile::LockFailedError)
            return true;
        // A lock without owner data was left by a start that died while creating
        // it; it would refuse every later start. A young one may still be written.
        qint64 pid = 0;
        QString host, app;
        const QDateTime changed = QFileInfo(path).lastModified();
        if (lock->getLockInfo(&pid, &host, &app) || !changed.isValid() ||
            changed.secsTo(QDateTime::currentDateTime()) < 10)
            return false;
        if (!lock->removeStaleLockFile() || !lock->tryLock(0))
            return false;
    }
    g_lock = std::move(lock);
    return true;
}

void release()
{
    if (g_lock)
        g_lock->unlock();
    g_lock.reset();
}

} // namespace single_instance
