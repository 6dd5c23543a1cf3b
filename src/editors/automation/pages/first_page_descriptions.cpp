/*
 * Builds the data that sets the ten first pages apart. A column number from 0 to 9 picks a page's
 * window name in kWindows and its text numbers in kCaptions, while its kind picks the help ids,
 * frames, rows and behaviour switches. page() joins these into one FirstPageDescription and
 * derives the generation from the window name. first_page_descriptions() does this for the ten
 * pages on its first call and then keeps the list, so the lookup by window can hand out pointers
 * into it. The column and the kind are passed separately and nothing compares them, so they have
 * to be kept in step by hand.
 */
#include "editors/automation/pages/first_page_descriptions.h"

#include <cstddef>

namespace
{

// Column order of the caption table.
const char *const kWindows[] = {"frmBlo",     "frm81510_1", "frmAuf",     "frm81510_3", "frmPe",
                                "frm81510_8", "frm81510_4", "frmAusfahr", "frm81510_6", "frmEinfahr"};
// Width of each caption row. kWindows takes its size from its own list, so a new page needs a name
// there, a number in each row and a page() call. A row with too few numbers still compiles: the
// rest become 0, which captions_of reads as no caption.
constexpr int kPages = 10;

// One caption across the ten pages. The position in numbers is the same column that indexes
// kWindows, so both tables must keep the same order.
struct CaptionRow {
    const char *control;
    const char *entry_control;       // the name on the entry-manager pages; nullptr: the same
    std::array<int, kPages> numbers; // 0: the page has no such caption
};

// Caption text numbers by control and page.
// clang-format off
const CaptionRow kCaptions[] = {
    {"Frame2", nullptr, {5329, 1718, 4945, 2660, 7265, 4292, 2724, 5009, 3268, 6129}},
    {"Frame3", nullptr, {5355, 1742, 4972, 2685, 7292, 4317, 2759, 5046, 3274, 6135}},
    {"Frame9", nullptr, {5363, 1750, 4974, 2687, 7293, 4318, 2760, 5047, 3282, 6143}},
    {"Label2", nullptr, {5366, 1753, 4978, 2691, 7296, 4321, 2764, 5051, 3285, 6146}},
    {"opRichtung_0", nullptr, {5365, 1752, 4976, 2689, 7294, 4319, 2762, 5049, 3284, 6145}},
    {"opRichtung_1", nullptr, {5364, 1751, 4977, 2690, 7295, 4320, 2763, 5050, 3283, 6144}},
    {"opRichtung_2", nullptr, {   0,    0, 4975, 2688,    0,    0, 2761, 5048,    0,    0}},
    {"Label1", nullptr, {5362, 1749, 4982, 2695, 7300, 4325, 2768, 5055, 3281, 6142}},
    {"opZugKat_0", nullptr, {5361, 1748, 4979, 2692, 7297, 4322, 2765, 5052, 3280, 6141}},
    {"opZugKat_1", nullptr, {5360, 1747, 4980, 2693, 7298, 4323, 2766, 5053, 3279, 6140}},
    {"opZugKat_2", nullptr, {5359, 1746, 4981, 2694, 7299, 4324, 2767, 5054, 3278, 6139}},
    {"Label4", nullptr, {5358, 1745, 4984, 2697, 7302, 4327, 2770, 5057, 3277, 6138}},
    {"Check1", nullptr, {5356, 1743, 4973, 2686, 7301, 4326, 2769, 5056, 3275, 6136}},
    {"Label5", nullptr, {5357, 1744, 4983, 2696, 7303, 4328, 2771, 5058, 3276, 6137}},
    {"Frame17", nullptr, {5367, 1754,    0,    0,    0,    0,    0,    0,    0,    0}},
    {"Label9", nullptr, {5368, 1755,    0,    0,    0,    0, 2752, 5039, 3296, 6157}},
    {"Label10", nullptr, {5369, 1756,    0,    0,    0,    0,    0,    0,    0,    0}},
    {"Label11", nullptr, {5370, 1757,    0,    0,    0,    0,    0,    0,    0,    0}},
    {"Frame15", nullptr, {   0,    0, 4987, 2700,    0,    0,    0,    0,    0,    0}},
    {"Label18", nullptr, {   0,    0, 4988, 2701,    0,    0,    0,    0,    0,    0}},
    {"Frame13", nullptr, {   0,    0,    0,    0, 7306, 4331,    0,    0,    0,    0}},
    {"Label15_0", nullptr, {   0,    0,    0,    0, 7307, 4332,    0,    0,    0,    0}},
    {"Frame12", nullptr, {5374, 1761,    0,    0,    0,    0,    0,    0,    0,    0}},
    {"Label13", nullptr, {5375, 1762,    0,    0,    0,    0,    0,    0,    0,    0}},
    {"Label14", nullptr, {5376, 1763,    0,    0,    0,    0,    0,    0,    0,    0}},
    {"Frame16", nullptr, {   0,    0, 4989, 2702,    0,    0,    0,    0,    0,    0}},
    {"Label17_2", nullptr, {   0,    0, 4992, 2705,    0,    0,    0,    0,    0,    0}},
    {"Label17_0", nullptr, {   0,    0, 4990, 2703,    0,    0,    0,    0,    0,    0}},
    {"Label17_3", nullptr, {   0,    0, 4993, 2706,    0,    0,    0,    0,    0,    0}},
    {"Label17_1", nullptr, {   0,    0, 4991, 2704,    0,    0,    0,    0,    0,    0}},
    {"Frame14", nullptr, {   0,    0,    0,    0, 7308, 4333,    0,    0,    0,    0}},
    {"Label16_2", nullptr, {   0,    0,    0,    0, 7311, 4336,    0,    0,    0,    0}},
    {"Label16_0", nullptr, {   0,    0,    0,    0, 7309, 4334,    0,    0,    0,    0}},
    {"Label16_3", nullptr, {   0,    0,    0,    0, 7312, 4337,    0,    0,    0,    0}},
    {"Label16_1", nullptr, {   0,    0,    0,    0, 7310, 4335,    0,    0,    0,    0}},
    {"Frame8", nullptr, {5377, 1764, 4994, 2707, 7313, 4338, 2748, 5035, 3292, 6153}},
    {"optAutoAktiv_0", nullptr, {5378, 1765, 4997, 2710, 7316, 4341, 2751, 5038, 3293, 6154}},
    {"optAutoAktiv_1", nullptr, {5379, 1766, 4996, 2709, 7315, 4340, 2750, 5037, 3294, 6155}},
    {"Label15", nullptr, {5381, 1768, 4998, 2711,    0,    0,    0,    0,    0,    0}},
    {"Label15_1", nullptr, {   0,    0,    0,    0, 7317, 4342,    0,    0,    0,    0}},
    {"Check4", nullptr, {5380, 1767, 4995, 2708, 7314, 4339, 2749, 5036, 3295, 6156}},
    {"Frame11", nullptr, {5371, 1758, 4969, 2682, 7289, 4314, 2753, 5040, 3289, 6150}},
    {"Check3", nullptr, {5372, 1759, 4970, 2683, 7290, 4315, 2754, 5041, 3290, 6151}},
    {"Label12", nullptr, {5373, 1760, 4971, 2684, 7291, 4316,    0,    0,    0,    0}},
    {"Check2", nullptr, {5330, 1719, 4968, 2681, 7288, 4313, 2727, 5012, 3271, 6132}},
    {"Frame6_0", nullptr, {5342, 1730, 4946, 2661, 7266, 4293, 2728, 5013, 3307, 6169}},
    {"opSchalt1_0", nullptr, {5344, 1732, 4951, 2666, 7271, 4298, 2733, 5019, 3309, 6172}},
    {"opSchalt1_1", nullptr, {5343, 1731, 4952, 2667, 7272, 4299, 2734, 5020, 3308, 6171}},
    {"opSchalt1_2", nullptr, {5345, 1770, 4953, 2712, 7273, 4343, 2774, 5018, 3318, 6170}},
    {"opRG1_0", nullptr, {5346, 1733, 4950, 2665, 7270, 4297, 2732, 5017, 3310, 6173}},
    {"opRG1_1", nullptr, {5347, 1734, 4949, 2664, 7269, 4296, 2731, 5016, 3311, 6174}},
    {"opBelfr1_0", nullptr, {5348, 1735, 4948, 2663, 7268, 4295, 2730, 5015, 3312, 6175}},
    {"opBelfr1_1", nullptr, {5349, 1736, 4947, 2662, 7267, 4294, 2729, 5014, 3313, 6176}},
    {"Label6_0", nullptr, {5350, 1737, 4956, 2670, 7276, 4302, 2737, 5023, 3314, 6177}},
    {"Label7_0", nullptr, {5351, 1738, 4955, 2669, 7275, 4301, 2736, 5022, 3315, 6178}},
    {"Label8_0", nullptr, {5352, 1739, 4954, 2668, 7274, 4300, 2735, 5021, 3316, 6179}},
    {"Frame6_1", nullptr, {5331, 1720, 4957, 2671, 7277, 4303, 2738, 5024, 3297, 6158}},
    {"opSchalt2_0", nullptr, {5333, 1722, 4962, 2676, 7282, 4308, 2743, 5030, 3299, 6161}},
    {"opSchalt2_1", nullptr, {5332, 1721, 4963, 2677, 7283, 4309, 2744, 5031, 3298, 6160}},
    {"opSchalt2_2", nullptr, {5334, 1769, 4964, 2713, 7284, 4344, 2775, 5029, 3317, 6159}},
    {"opRG2_0", nullptr, {5335, 1723, 4961, 2675, 7281, 4307, 2742, 5028, 3300, 6162}},
    {"opRG2_1", nullptr, {5336, 1724, 4960, 2674, 7280, 4306, 2741, 5027, 3301, 6163}},
    {"opBelfr2_0", nullptr, {5337, 1725, 4959, 2673, 7279, 4305, 2740, 5026, 3302, 6164}},
    {"opBelfr2_1", nullptr, {5338, 1726, 4958, 2672, 7278, 4304, 2739, 5025, 3303, 6165}},
    {"Label6_1", nullptr, {5339, 1727, 4967, 2680, 7287, 4312, 2747, 5034, 3304, 6166}},
    {"Label7_1", nullptr, {5340, 1728, 4966, 2679, 7286, 4311, 2746, 5033, 3305, 6167}},
    {"Label8_1", nullptr, {5341, 1729, 4965, 2678, 7285, 4310, 2745, 5032, 3306, 6168}},
    {"cmdZurueck", nullptr, {5354, 1741, 4985, 2698, 7304, 4329, 2773, 5060, 3272, 6133}},
    {"cmdWeiter", nullptr, {5353, 1740, 4986, 2699, 7305, 4330, 2772, 5059, 3273, 6134}},
    {"Frame1", nullptr, {   0,    0,    0,    0,    0,    0, 2725, 5010, 3269, 6130}},
    {"Label13_0", "Labe15_0", {   0,    0,    0,    0,    0,    0, 2726, 5011, 3270, 6131}},
    {"Frame7_0", nullptr, {   0,    0,    0,    0,    0,    0, 2756, 5043, 3286, 6147}},
    {"Label12_0", "Label13_0", {   0,    0,    0,    0,    0,    0, 2758, 5045, 3287, 6148}},
    {"Labe14_0", nullptr, {   0,    0,    0,    0,    0,    0, 2757, 5044, 3288, 6149}},
    {"Label12_1", "Label12", {   0,    0,    0,    0,    0,    0, 2755, 5042, 3291, 6152}},
};
// clang-format on

QList<NamedNumber> captions_of(int column)
{
    // Columns 8 and 9 are the two entry-manager pages, and this test relies on that position.
    // Reordering kWindows without changing it would give the renamed controls to the wrong pages.
    const bool entry = column >= 8;
    QList<NamedNumber> out;
    for (const CaptionRow &row : kCaptions) {
        const int n = row.numbers[static_cast<size_t>(column)];
        // Leaving out the zeros lets caption_number use 0 for "not on this page". The renaming can
        // reuse a name that means another control elsewhere: the row Label12_0 yields Label13_0
        // with 3287 in column 8, while in column 6 Label13_0 comes from its own row with 2726.
        if (n != 0)
            out.append({QLatin1String(entry && row.entry_control ? row.entry_control : row.control), n});
    }
    return out;
}

// Gives the same help id to several controls by appending one pair per name. It does not look for
// a name already in the list, so callers must name a control only once per page.
void add_help(QList<NamedNumber> &l, std::initializer_list<const char *> names, int id)
{
    for (const char *n : names)
        l.append({QLatin1String(n), id});
}

// The option buttons and boxes of both switching-output frames.
const std::initializer_list<const char *> kOutputControls = {
    "opSchalt1_0", "opSchalt1_1", "opSchalt1_2", "opRG1_0",     "opRG1_1",      "opBelfr1_0",  "opBelfr1_1",
    "Text2_0",     "txtGruppe_0", "txtStr_0",    "opSchalt2_0", "opSchalt2_1",  "opSchalt2_2", "opRG2_0",
    "opRG2_1",     "opBelfr2_0",  "opBelfr2_1",  "Text2_1",     "txtGruppe2_0", "txtStr2_0"};

// Collects the help ids by kind alone, so both generations of a kind get the same ones. The ids
// common to three kinds come first, then those of the block point or the timed stop.
QList<NamedNumber> help_of(FirstPageKind kind)
{
    QList<NamedNumber> l;
    // The station manager pages leave with an empty list, before the common ids are added.
    if (kind == FirstPageKind::EntryManager || kind == FirstPageKind::ExitManager)
        return l;
    add_help(l, {"opZugKat_0", "opZugKat_1", "opZugKat_2", "Text9", "Text10"}, 903);
    add_help(l, {"Check1", "Text1"}, 904);
    add_help(l, {"optAutoAktiv_0", "optAutoAktiv_1", "Text8", "Check4"}, 906);
    add_help(l, {"Check3", "Text6"}, 907);
    // The shuttle matches neither branch, so it gets just the common ids 903 to 907 and no entry
    // for the window itself. Its description sets shuttle_help_by_mode instead.
    if (kind == FirstPageKind::BlockPoint) {
        add_help(l, {"", "opRichtung_0", "opRichtung_1", "Text3"}, 960);
        add_help(l, {"Text12"}, 961);
        add_help(l, {"Check2", "Text4", "Text5"}, 962);
        // The output controls share the id of Check2, here 962 and on the timed stop 908.
        add_help(l, kOutputControls, 962);
    } else if (kind == FirstPageKind::TimedStop) {
        add_help(l, {""}, 901);
        add_help(l, {"opRichtung_0", "opRichtung_1", "opRichtung_2"}, 902);
        add_help(l, {"Text3", "Text7"}, 905);
        add_help(l, {"Text12"}, 906);
        add_help(l, {"Frame11"}, 907);
        add_help(l, {"Check2"}, 908);
        add_help(l, kOutputControls, 908);
    }
    return l;
}

// Fills one description: first what follows from the column, then defaults that suit several
// kinds, then the switch, which adds or replaces what the kind needs. The column must lie between
// 0 and 9, since it indexes both tables unchecked.
FirstPageDescription page(int column, const char *tag, FirstPageKind kind, std::array<int, 3> detector)
{
    FirstPageDescription d;
    d.window = QLatin1String(kWindows[column]);
    d.tag = QLatin1String(tag);
    d.kind = kind;
    // Read from the window name, so the window must be set first: frm81510_4 gives 2, frmAusfahr
    // gives 1. The choices below between two window names depend on this value.
    d.generation = d.window.startsWith(QLatin1String("frm81510")) ? 2 : 1;
    d.captions = captions_of(column);
    d.detector_texts = detector;
    d.help_ids = help_of(kind);
    const bool second = d.generation == 2;
    d.back_window = QLatin1String(second ? "frm81510_0" : "frmBetriebsart");
    // From here to the speed label these are defaults. A case that says nothing about them keeps
    // them, as the block point does with all four.
    d.kind_frames = {QStringLiteral("Frame7_0"), QStringLiteral("Frame7_1")};
    d.switch_off_frame = QStringLiteral("Frame5");
    d.seconds_label = QStringLiteral("Label15");
    d.speed_label = QStringLiteral("Label12");
    switch (kind) {
    case FirstPageKind::BlockPoint:
        d.next_window = QLatin1String(second ? "frm81510_2" : "frmBlo2");
        d.signal_frame = QStringLiteral("Frame17");
        d.signal_rows = {{"Label9", "Text3"}, {"Label10", "Text4"}, {"Label11", "Text5"}};
        d.wait_frame = QStringLiteral("Frame12");
        d.wait_rows = {{"Label13", "Text12", "Label14"}};
        // Text3, Text4, Text5, Text7 and Text12 each appear exactly once in every description,
        // either in a row or in a hidden list. A box moved from one to the other must be taken out
        // of its old place. Here only Text7 is left over for hiding.
        d.wait_hidden = {"Text7"};
        // Only second-generation pages give this hint. Block point and timed stop react to the
        // click, the shuttle and the manager pages to a key press, and no page sets both switches.
        d.hint_on_check2_click = second;
        break;
    case FirstPageKind::TimedStop:
        d.next_window = QLatin1String(second ? "frm81510_2" : "frmBlo2");
        d.third_direction = ThirdDirection::Shown;
        d.signal_frame = QStringLiteral("Frame15");
        d.signal_rows = {{"Label18", "Text3"}};
        d.signal_hidden = {"Text4", "Text5"};
        d.wait_frame = QStringLiteral("Frame16");
        d.wait_rows = {{"Label17_2", "Text7", "Label17_0"}, {"Label17_3", "Text12", "Label17_1"}};
        // Drops the default Frame5, so that Check1 and its box go straight into Frame3 on this
        // page.
        d.switch_off_frame.clear();
        d.category_boxes_start_empty = true;
        d.hint_on_check2_click = second;
        break;
    case FirstPageKind::Shuttle:
        d.next_window = QLatin1String(second ? "frm81510_2" : "frmBlo2");
        d.signal_frame = QStringLiteral("Frame13");
        d.signal_rows = {{"Label15_0", "Text3"}};
        d.signal_hidden = {"Text4", "Text5"};
        d.wait_frame = QStringLiteral("Frame14");
        d.wait_rows = {{"Label16_2", "Text7", "Label16_0"}, {"Label16_3", "Text12", "Label16_1"}};
        // The caption table has no number for Label15 in the shuttle columns 4 and 5. The text
        // beside Text8 is stored there under Label15_1, for example 7317 in column 4.
        d.seconds_label = QStringLiteral("Label15_1");
        d.text3_keeps_text_on_focus = true;
        // Applies to frmPe alone, the shuttle page of the first generation.
        d.address_digits_only = !second;
        d.hint_on_check2_key = second;
        d.shuttle_help_by_mode = true;
        break;
    // Both manager kinds share one case because they differ in little more than label names, next
    // windows and the third direction.
    case FirstPageKind::ExitManager:
    case FirstPageKind::EntryManager: {
        const bool exit = kind == FirstPageKind::ExitManager;
        if (exit)
            d.next_window = QLatin1String(second ? "frm81510_5" : "frmAusfahrmanag");
        else
            d.next_window = QLatin1String(second ? "frm81510_7" : "frmEinfahrmanag");
        // An entry manager keeps the default Absent, which fits the 0 for opRichtung_2 in its
        // columns. The second-generation exit page has a caption for that button, 2761, although
        // the button is Hidden there.
        if (exit)
            d.third_direction = second ? ThirdDirection::Hidden : ThirdDirection::Shown;
        d.signal_frame = QStringLiteral("Frame1");
        // These label names must match the caption table letter for letter, including Labe15_0 and
        // Labe14_0, because caption_number compares whole names. The entry pages use the names
        // from the entry_control column.
        d.signal_rows = {{exit ? "Label13_0" : "Labe15_0", "Text3"}};
        // Text7 is hidden on both manager kinds but in different frames: in the signal frame for
        // the exit manager, in the waiting-time frame for the entry manager.
        d.signal_hidden = exit ? QStringList{"Text4", "Text5", "Text7"} : QStringList{"Text4", "Text5"};
        d.wait_frame = QStringLiteral("Frame7_0");
        d.wait_rows = {{exit ? "Label12_0" : "Label13_0", "Text12", "Labe14_0"}};
        if (!exit)
            d.wait_hidden = {"Text7"};
        d.seconds_label = QStringLiteral("Label9");
        // Both names lead to the same caption row. It is listed as Label12_1 and becomes Label12
        // on the entry pages, so column 6 finds 2755 and column 8 finds 3291.
        d.speed_label = QLatin1String(exit ? "Label12_1" : "Label12");
        // Frame7_0 already holds the waiting times on these pages, so the first output's container
        // has to be Frame7_2 instead of the default.
        d.kind_frames = {QStringLiteral("Frame7_2"), QStringLiteral("Frame7_1")};
        d.text3_keeps_text_on_focus = true;
        d.hint_on_check2_key = second;
        break;
    }
    }
    return d;
}

} // namespace

// Searches the page's own captions for an exact name and returns the first match. The result
// depends on the page: Label9 gives 5368 on frmBlo and 2752 on frm81510_4.
int FirstPageDescription::caption_number(const QString &control) const
{
    for (const NamedNumber &c : captions)
        if (c.first == control)
            return c.second;
    // No stored caption has the number 0, so this result can only mean that the page has no
    // caption for the control.
    return 0;
}

// Hands out one shared list by reference. It is built on the first call and stays unchanged
// afterwards, so references and pointers to its elements hold until the program's static objects
// are destroyed.
const QList<FirstPageDescription> &first_page_descriptions()
{
    using K = FirstPageKind;
    // The first argument is the column, and its parity does not tell the generation: columns 1, 3
    // and 5 are second generation, but so are 6 and 8. Those five pages carry detector texts,
    // while the others pass {} and get three zeros. Both generations of a kind share a tag, so
    // only the window name identifies a page.
    static const QList<FirstPageDescription> pages{
        page(0, "2", K::BlockPoint, {}),
        page(1, "2", K::BlockPoint, {1713, 1714, 1715}),
        page(2, "1", K::TimedStop, {}),
        page(3, "1", K::TimedStop, {2657, 2658, 2659}),
        page(4, "0", K::Shuttle, {}),
        page(5, "0", K::Shuttle, {4289, 4290, 4291}),
        page(6, "6", K::ExitManager, {2721, 2722, 2723}),
        page(7, "6", K::ExitManager, {}),
        page(8, "5", K::EntryManager, {3265, 3266, 3267}),
        page(9, "5", K::EntryManager, {}),
    };
    return pages;
}

// Finds a page by its exact window name. Any other name, such as that of a later page like
// frmBlo2, gives nullptr, so callers must check the result.
const FirstPageDescription *first_page_description(const QString &window)
{
    // The loop has to bind by reference, because the address of d is returned. With a copy, the
    // pointer would refer to a variable that is gone after the return.
    for (const FirstPageDescription &d : first_page_descriptions())
        if (d.window == window)
            return &d;
    return nullptr;
}
