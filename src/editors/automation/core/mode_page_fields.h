#pragma once
// LNCV 13 to 19: the manager on/off address on the station-track pages and the
// module-wide fields of the mode-selection pages. None of them calls
// update_modified_state; their callers do.
#include <QString>
#include <cstdint>
#include <optional>

void fill_manager_onoff_address();       // LNCV 13
void store_manager_onoff_address(int n); // LNCV 13 (Tag "61") or LNCV n from Text5(n) (Tag "51")
void fill_speed_measurement();           // LNCV 14
// What it shows in the sensor-distance box (Text2) for LNCV 14 in the gauge of
// factor; nothing where it leaves the box as it is (no value, or an article
// whose LNCV 14 holds a count instead).
std::optional<QString> speed_distance_text(int32_t value, int article_code, int factor);
void store_speed_measurement();
// The same from the boxes of a mode page that is not the page shown.
void store_speed_measurement_of(QWidget *page);
void fill_general_options(); // LNCV 15
void store_general_options();
void fill_software_version(); // LNCV 16
void fill_lncv17_value();     // LNCV 17
// The RailCom byte counts (LNCV 17; LNCV 14 on 8141 and 8149) as their boxes show
// them: 1 to 255, anything else as 0.
int railcom_bytes_shown(int value);
void fill_lncv18_time();  // LNCV 18
void show_startup_time(); // LNCV 19
