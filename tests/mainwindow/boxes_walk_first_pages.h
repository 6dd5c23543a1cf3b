#pragma once
// The places of the walk over every box for one family (boxes_walk_places.h).

inline void place_first_pages(const QString &window, WalkPlace &at)
{
    Q_UNUSED(window);
    Q_UNUSED(at);
}
