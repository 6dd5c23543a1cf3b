#pragma once
// Precompiled Qt headers shared by the library, the tests and the benchmarks.
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
