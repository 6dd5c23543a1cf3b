/*
 * Finds the operating system's system-information program and starts it as a process of its own.
 * On Windows the path comes out of the registry through one helper; elsewhere a short list of tool
 * names is looked up on the PATH. An empty string stands for "not found" at each step, so a start
 * is tried only with a path in hand.
 */
#include "platform/system_info.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>

namespace
{

// A text value below HKEY_LOCAL_MACHINE; the key is opened for reading only,
// so a user without write rights to it gets the value too.
QString machine_value(const wchar_t *key, const wchar_t *name)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return QString();
    wchar_t buffer[1024] = {};
    // The size is in bytes. A value too long for it makes the query fail and counts as not found.
    DWORD size = sizeof(buffer) - sizeof(wchar_t);
    DWORD type = 0;
    const LONG result = RegQueryValueExW(handle, name, nullptr, &type, reinterpret_cast<BYTE *>(buffer), &size);
    RegCloseKey(handle);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return QString();
    QString value = QString::fromWCharArray(buffer, static_cast<int>(size / sizeof(wchar_t)));
    // The size includes a stored terminator: "AB" with its zero is 6 bytes, so 3 characters, and
    // the last one is cut.
    if (value.endsWith(QChar(0)))
        value.chop(1);
    return value;
}

} // namespace
#endif

QString system_info_program()
{
#ifdef Q_OS_WIN
    const QString path = machine_value(L"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", L"PATH");
    if (!path.isEmpty())
        return path;
    const QString folder = machine_value(L"SOFTWARE\\Microsoft\\Shared Tools Location", L"MSINFO");
    const QString file = folder + QStringLiteral("\\MSINFO32.EXE");
    if (!folder.isEmpty() && QFileInfo(file).isFile())
        return file;
    return QString();
#else
    // The order is the preference: the first tool found wins.
    for (const char *name : {"hardinfo2", "hardinfo", "kinfocenter", "gnome-system-monitor"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
#endif
}

bool start_system_info()
{
    const QString program = system_info_program();
    return !program.isEmpty() && QProcess::startDetached(program, {});
}
