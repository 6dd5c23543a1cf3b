#pragma once
// Where the walk over every box finds each window: the module's values that open
// its boxes, and the steps a user takes on the page once the module is read.
// One family's places a file, so that each family is kept apart.
#include <QList>
#include <QMap>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

struct WalkPlace {
    QMap<int, int> values;       // the module's LNCVs, over the saved configuration
    std::function<void()> reach; // on the page, after the read (may be empty)
    // Before each box of the page: the user's steps that open a box the page shows
    // only after another choice (may be empty).
    std::function<void(QLineEdit *box)> open;
    // The number the user starts to type into a box, where the walk's own ("1",
    // or "2" over a "1") would be refused by the box as too small (may be empty).
    std::function<QString(const QLineEdit *box)> typed;
    // Further windows of the page, walked after it: each step opens one as the user
    // does and returns it; the page's refill fills them too.
    QList<std::function<QWidget *()>> windows;
    // A page with many entries is walked in that many tests, its entries dealt in turn.
    int parts = 1;
    // The same for the walk over the controls whose click opens others.
    int step_parts = 1;
    // The same for the commands after each step.
    int command_parts = 1;
};

#include "boxes_walk_action_memories.h"
#include "boxes_walk_first_pages.h"
#include "boxes_walk_module_editors.h"
#include "boxes_walk_station_tracks.h"
