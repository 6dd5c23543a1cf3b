#pragma once
// What sets the ten first pages of the automation modes apart: block point,
// timed stop and shuttle of both generations, and the settings pages of the
// station entry and exit managers. One builder (first_page.h) makes every page
// from the core's first-page controls and one of these descriptions.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>

enum class FirstPageKind { Shuttle, TimedStop, BlockPoint, EntryManager, ExitManager };
enum class ThirdDirection { Absent, Shown, Hidden };

using NamedNumber = QPair<QString, int>; // objectName ("opRichtung_0"), number

struct FirstPageDescription {
    QString window;
    QString tag;
    int generation = 1; // 1: 81500 pages, 2: 81510 family
    FirstPageKind kind = FirstPageKind::BlockPoint;
    QString next_window; // cmdWeiter
    QString back_window; // cmdZurueck

    QList<NamedNumber> captions;         // text numbers set at load
    std::array<int, 3> detector_texts{}; // opRichtung_0, opRichtung_1, Check3 for 8140/8141/8149; 0: none
    QList<NamedNumber> help_ids;         // help context ids set at load ("" names the window)

    // Arrangement.
    ThirdDirection third_direction = ThirdDirection::Absent;
    QString signal_frame;           // frame of the exit-signal address
    QList<QStringList> signal_rows; // its rows of labels and boxes
    QString wait_frame;             // frame of the waiting times
    QList<QStringList> wait_rows;
    QStringList signal_hidden;          // boxes the core addresses, never shown, in the signal frame
    QStringList wait_hidden;            // the same in the waiting-time frame
    QString switch_off_frame;           // borderless container of Check1 and Text1; "" lays them into Frame3
    QString seconds_label;              // beside Text8
    QString speed_label;                // beside Text6
    std::array<QString, 2> kind_frames; // containers of opSchalt1 and opSchalt2

    // Behaviour that differs between pages.
    bool hint_on_check2_click = false;      // topic 8 before a click on Check2 acts
    bool hint_on_check2_key = false;        // topic 8 on every key pressed in Check2
    bool text3_keeps_text_on_focus = false; // Text3 got focus: a number stays unselected
    bool address_digits_only = false;       // Text2 refuses "-"
    bool category_boxes_start_empty = false;
    bool shuttle_help_by_mode = false; // help ids 940..942 / 950..952 by mode_index

    bool block_point() const { return kind == FirstPageKind::BlockPoint; }
    bool station_manager() const { return kind == FirstPageKind::EntryManager || kind == FirstPageKind::ExitManager; }
    int caption_number(const QString &control) const;
};

const QList<FirstPageDescription> &first_page_descriptions();
const FirstPageDescription *first_page_description(const QString &window);
