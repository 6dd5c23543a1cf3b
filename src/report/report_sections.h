#pragma once
// The report sections, one per module family; each writes through
// ReportRun::print_line and ends with ReportRun::close.
#include <QString>

struct ReportRun;
using ReportSection = void (*)(ReportRun &);

// The section of an article text, compared exactly; the generic table for
// any text without a section of its own.
ReportSection report_section_for(const QString &article);

void print_booster_section(ReportRun &run);
void print_feedback8_section(ReportRun &run);
void print_feedback16_section(ReportRun &run);
void print_loco_accessory_section(ReportRun &run);
void print_switch_panel_section(ReportRun &run);
void print_signal_decoder_section(ReportRun &run);
void print_display74340_section(ReportRun &run);
void print_display74350_section(ReportRun &run);
void print_lncv_table_section(ReportRun &run);
void print_automation_section(ReportRun &run);
