#pragma once
// A trapped runtime error: the commands that talk to a module, a file or the
// catalogue throw it and hand it to erkenne_fehler().
#include <QString>
#include <stdexcept>

struct KvError : std::runtime_error {
    int number; // 13: a value that does not convert; 35613: catalogue inconsistency
    QString source;
    QString description;
    KvError(int n, QString src, QString desc)
        : std::runtime_error(desc.toStdString()), number(n), source(std::move(src)), description(std::move(desc))
    {
    }
};

inline constexpr int kErrTypeMismatch = 13;
inline constexpr int kErrCatalogue = 35613;
