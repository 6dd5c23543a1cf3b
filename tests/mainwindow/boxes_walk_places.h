#pragma once
// Where the walk over every box finds each window: the module's values that open
// its boxes, and the steps a user takes on the page once the module is read.
// One family's places a file, so that each family is kept apart.
#include <QMap>
#include <QString>
#include <functional>

struct WalkPlace {
    QMap<int, int> values;       // the module's LNCVs, over the saved configuration
    std::function<void()> reach; // on the page, after the read (may be empty)
};

#include "boxes_walk_action_memories.h"
#include "boxes_walk_first_pages.h"
#include "boxes_walk_module_editors.h"
#include "boxes_walk_station_tracks.h"
