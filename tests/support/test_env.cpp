#include "test_env.h"

#include "startup/app_paths.h"

#include <QSettings>
#include <QStandardPaths>

TestEnv::TestEnv()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, tmp_.path() + QStringLiteral("/settings"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, tmp_.path() + QStringLiteral("/settings"));
    set_app_dir_override(tmp_.path() + QStringLiteral("/app"));
}

TestEnv::~TestEnv() = default;
