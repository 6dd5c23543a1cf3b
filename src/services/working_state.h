#pragma once
// The run's LNCV tables and the article being worked on. Created and reset by
// start-up; every editor shows and stores into lncv_values.
#include <QString>
#include <array>
#include <cstdint>

inline constexpr int kNoValue = 66666;     // an LNCV without a value
inline constexpr int kLncvMaxIndex = 2048; // highest LNCV a table holds

// Signed 32-bit values indexed by LNCV number 0..2048; LNCV 0 is the module address.
struct LncvTable {
    std::array<int32_t, kLncvMaxIndex + 1> v{};
    LncvTable() { v.fill(kNoValue); }
    int32_t &operator[](int i) { return v.at(static_cast<size_t>(i)); }
    int32_t operator[](int i) const { return v.at(static_cast<size_t>(i)); }
    static constexpr int size() { return kLncvMaxIndex + 1; }
    void fill(int32_t x) { v.fill(x); }
    bool operator==(const LncvTable &) const = default;
};

extern LncvTable lncv_values;      // as edited
extern LncvTable lncv_values_read; // reference for change detection
extern LncvTable lncv_file_values; // as read from an LNCV file
extern int lncv_file_max_index;    // 2048
extern int lncv_count;             // highest LNCV of the current article (never above 2048)
extern int current_article_code;   // first four digits of the article number
// The article list window is built; cleared (by the options dialog) to have its
// next showing rebuild it from the catalogue.
extern bool article_list_filled;

// The identity of the 8372 module the version query asked last.
extern bool queried_module_mismatch; // values of 8372 in memory belong to another module
extern int queried_module_address;   // confirmed by the version query of 8372
extern int queried_sw_version;       // LNCV 16 read by the version query
extern bool queried_module_gen2;     // 8372 behaves as the second generation

// 21 colours: red + 256*green + 65536*blue; top bit set = system colour number.
extern std::array<int32_t, 21> colour_table;
void fill_colour_table();
