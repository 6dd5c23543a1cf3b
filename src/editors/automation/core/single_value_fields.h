#pragma once
// LNCV 3 to 6 and 9 to 12 on the first pages of every operating mode (Tags
// "0", "1", "2", "5", "6", both generations). Fills run inside
// fill_automation_editor only; stores run from the pages' user events, and the
// page calls update_modified_state afterwards.

void fill_direction();          // LNCV 3
void fill_lncv4_value();        // LNCV 4
void fill_lncv5_value();        // LNCV 5
void fill_lncv6_value();        // LNCV 6
void fill_target_braking();     // LNCV 9
void fill_auto_rearm();         // LNCV 10
void fill_shutoff_address();    // LNCV 11
void fill_category_condition(); // LNCV 12

void store_direction();
void store_lncv4_value();
void store_lncv5_value();
void store_lncv6_value();
void store_target_braking();
void store_auto_rearm();
void store_shutoff_address();
void store_category_condition();

// The re-arm group shown again from LNCV 10, without the fill's message (a
// seconds box left empty shows what is stored, not a choice never stored).
void refill_auto_rearm();
// Whether a typed character may enter Text9 or Text10: the digits of the
// category encoding the store writes ("1234", or "0123456789" for fifteen).
bool category_key_accepted(QChar c);

// What the fills show in the boxes for an LNCV's value, without their messages;
// nothing where a fill leaves the box as it is.
QString lncv4_text(int32_t value);                     // Text7
QString lncv5_text(int32_t value);                     // Text12
QString lncv6_text(int32_t value);                     // Text3
QString target_braking_text(int32_t value);            // Text6
std::optional<QString> auto_rearm_text(int32_t value); // Text8
QString shutoff_address_text(int32_t value);           // Text1
struct CategoryTexts {
    QString only;   // Text9
    QString except; // Text10
};
std::optional<CategoryTexts> category_texts(int32_t value, bool second_encoding);
// Whether LNCV 12 counts in the fifteen categories for the open article and its LNCV 15, 16.
bool category_second_encoding();
