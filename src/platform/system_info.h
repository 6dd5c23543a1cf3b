#pragma once
// The operating system's system-information tool.
#include <QString>

// The tool's program path, empty when the system has none. Windows: the
// MSINFO values of the shared-tools keys (opened read-only); elsewhere the
// first known tool on the PATH.
QString system_info_program();
// Starts the tool detached; false when there is none or it does not start.
bool start_system_info();
