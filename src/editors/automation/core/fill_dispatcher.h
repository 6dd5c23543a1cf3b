#pragma once
// Shows lncv_values on the active automation page by the module generation and
// the page's Tag. Called on page activation, after a module read and after an
// LNCV file was loaded.
#include <QString>

void fill_automation_editor();

// A sensor address (LNCV 0 or 1) as its box shows it: "-" outside 1 to 65535.
QString sensor_address_text(int value);

// Fills of the pages above the core (action memories, station-manager tracks,
// feedback properties). Each family hands its own in when it registers its
// windows; a fill not handed in shows nothing.
enum class PageFill {
    SpecialFunctionFilters,
    SpecialFunctionBits,
    SpecialFunctionOptions,
    SpeedRowFilters,
    SpeedRowValues,
    SpeedRowOptions,
    MagnetRowFilters,
    MagnetRowSwitches,
    MagnetRowOptions,
    WaitRowFilters,
    WaitRowTimes,
    EntryManager,
    BypassTrack,
    ExitManager,
    FeedbackProperties, // the last
};
void provide_page_fill(PageFill which, void (*fill)());
