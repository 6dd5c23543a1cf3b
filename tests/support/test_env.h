#pragma once
// Gives a test a fresh temporary program folder and private settings.
#include <QTemporaryDir>

class TestEnv {
public:
    TestEnv();
    ~TestEnv();
    QString dir() const { return tmp_.path(); }
private:
    QTemporaryDir tmp_;
};
