/*
 * Builds the table of text numbers and German captions for both variants of the two-sensor page.
 * The texts are numbered in blocks of five memories, one block per sensor and kind of action, and
 * inside a block the numbers fall as the memory rises. two_sensor_captions() works out a base
 * number B for each of the 30 memories, and add_memory() places that memory's captions around it.
 * The two index functions give frame indexes that do not simply follow the memory number; the page
 * uses them as well when it names its frames.
 */
#include "editors/automation/pages/two_sensor_captions.h"

namespace
{
// k is the memory's place in its block, 0 to 4. step equals the count of numbers laid around B, so
// neighbouring memories neither overlap nor leave gaps: 16 for special functions (B - 1 to B +
// 14), 12 for speed (B - 5 to B + 6).
struct Block {
    int base; // text number B0 of the block's first memory
    int step; // B(m) = base - step * k
    // The Check1 captions form a run of their own next to the block, falling instead of rising in
    // the first switching block.
    int check_base;
    int check_step; // Check1(m) = check_base + check_step * k
};

// Sensor 1 / sensor 2 of special functions, speed, switching.
constexpr Block kFirst[6] = {{7453, 16, 7468, 1}, {7704, 16, 7719, 1},  {7526, 12, 7533, 1},
                             {7777, 12, 7784, 1}, {7621, 18, 7632, -1}, {7872, 18, 7879, 1}};
constexpr Block kSecond[6] = {{4446, 16, 4461, 1}, {4694, 16, 4709, 1},  {4519, 12, 4526, 1},
                              {4767, 12, 4774, 1}, {4609, 17, 4620, -1}, {4857, 17, 4864, 1}};

class Builder
{
public:
    QList<PageCaption> list;
    void add(const char *name, int index, int number, const QString &german, int tab = -1)
    {
        // The order here is that of PageCaption's fields, with tab before number, not that of the
        // parameters.
        list.append({QLatin1String(name), index, tab, number, german});
    }
};

void add_memory(Builder &b, bool second, int m, int B)
{
    const int family = m / 10;
    const bool first_switch_block = m >= 20 && m <= 24;
    static const char *const kFilter[] = {"alle Lokomotiven", "Zugkategorie 1", "Zugkategorie 2",
                                          "Zugkategorie 3",   "Zugkategorie 4", "Lok:"};
    // The filter captions count down from B + 6, but up from B + 1 for memories 20 to 24. Memory 0
    // of the first page has B = 7453, so "alle Lokomotiven" is 7459 and "Lok:" 7454.
    for (int n = 0; n < 6; ++n)
        b.add("Option1", 6 * m + n, first_switch_block ? B + 1 + n : B + 6 - n, QString::fromUtf8(kFilter[n]));
    b.add("Frame3", loco_frame_index(m), B, QStringLiteral("Lokadresse"));
    if (family == 0) {
        const bool m0 = m == 0;
        // Label2 0 to 5 are the notes above the memory tabs, so these labels start at 6. Memory 0
        // has two pairs of numbers swapped against memories 1 to 9: Label2 with Label3, and the
        // first Option3 with the third.
        b.add("Label2", m + 6, B + (m0 ? 13 : 14), QStringLiteral("Zeitdauer des Schaltvorgangs:"));
        b.add("Label3", m, B + (m0 ? 14 : 13), QStringLiteral("Sekunden"));
        b.add("Check2", m, B + 12, QStringLiteral("Sonderfunktion zeitgesteuert schalten"));
        b.add("frmAktion1", m + 10, B + 11, QStringLiteral("Zeitverhalten"));
        b.add("Option3", 3 * m, B + (m0 ? 8 : 10), QStringLiteral("Sonderfunktion einschalten"));
        b.add("Option3", 3 * m + 1, B + 9, QStringLiteral("Sonderfunktion ausschalten"));
        b.add("Option3", 3 * m + 2, B + (m0 ? 10 : 8), QStringLiteral("Sonderfunktion umschalten"));
        b.add("frmAktion1", switching_option_frame_index(m), B + 7, QStringLiteral("Schaltoption"));
        b.add("Frame4", m, B - 1, QStringLiteral("Sonderfunktionen"));
        // These lie outside the run around B: 4380 down to 4376 for memories 0 to 4, 4628 down to
        // 4624 for 5 to 9.
        if (second)
            b.add("cmdErklaerung", m, m < 5 ? 4380 - m : 4628 - (m - 5), QString::fromUtf8("Erklärung"));
        return;
    }
    if (family == 1) {
        const int i = m - 10;
        b.add("Label4", i, B - 1, QStringLiteral("Geschwindigkeitsangabe:"));
        b.add("Option6", 3 * i, B - 2, QStringLiteral("Geschwindigkeitsangabe in Fahrstufen von 0-127"));
        b.add("Option6", 3 * i + 1, B - 3, QString::fromUtf8("Geschwindigkeitsänderung in Prozent"));
        b.add("Option6", 3 * i + 2, B - 4, QStringLiteral("Geschwindigkeitsangabe in Km/h"));
        b.add("Frame7", i, B - 5, QString::fromUtf8("Geschwindigkeitsänderung"));
        return;
    }
    const int j = m - 20;
    const int x = 900 + 10 * j;
    const bool m20 = m == 20;
    b.add("Label8", x, B - (m20 ? 3 : 1), QString::fromUtf8("Fahrstraße 1 bis 16:"));
    b.add("Label7", x, B - 2, QStringLiteral("Gruppe 1 bis 3:"));
    b.add("Label6", x, B - (m20 ? 1 : 3), QStringLiteral("Adresse:"));
    // On the second page the third option is numbered elsewhere, so the others close up: the added
    // 1 gives B - 4 and B - 5 for memories 21 to 29 too, as for memory 20.
    b.add("opSchalt1", x + 1, B - (m20 ? 4 : 5) + (second && !m20 ? 1 : 0), QString::fromUtf8("Rückmeldung"));
    b.add("opSchalt1", x, B - (m20 ? 5 : 6) + (second && !m20 ? 1 : 0), QStringLiteral("Magnetartikel"));
    if (second) {
        b.add("opSchalt1", x + 2, j < 5 ? 4875 - j : 4880 - (j - 5), QString::fromUtf8("Kestrion1 Fahrstraße"));
        b.add("opBelfr1", x, B - (m20 ? 8 : 6), QStringLiteral("belegt"));
        b.add("opBelfr1", x + 1, B - (m20 ? 9 : 7), QStringLiteral("frei"));
        b.add("opRG1", x, B - (m20 ? 6 : 8), QStringLiteral("rot"));
        b.add("opRG1", x + 1, B - (m20 ? 7 : 9), QString::fromUtf8("grün"));
        b.add("Frame6", 10 + j, B - 10, QString::fromUtf8("Magnetartikel oder Rückmeldung"));
    } else {
        b.add("opSchalt1", x + 2, B - (m20 ? 6 : 4), QString::fromUtf8("Kestrion Fahrstraße"));
        b.add("opBelfr1", x, B - (m20 ? 9 : 7), QStringLiteral("belegt"));
        b.add("opBelfr1", x + 1, B - (m20 ? 10 : 8), QStringLiteral("frei"));
        b.add("opRG1", x, B - (m20 ? 7 : 9), QStringLiteral("rot"));
        b.add("opRG1", x + 1, B - (m20 ? 8 : 10), QString::fromUtf8("grün"));
        b.add("Frame6", 10 + j, B - 11, QString::fromUtf8("Magnetartikel oder Rückmeldung"));
    }
}
} // namespace

// Moves whole blocks of five: memories 0 to 29 land on 0-4, 15-19, 5-9, 20-24, 10-14 and 25-29, so
// no index occurs twice. Memory 12 gets 12 - 5 = 7. m must be 0 to 29, the reach of the offset
// table.
int loco_frame_index(int m)
{
    static const int kOffset[6] = {0, 10, -5, 5, -10, 0}; // by block of five
    return m + kOffset[m / 5];
}

// Memories 0, 1 and 2 get frames 2, 0 and 1. Indexes from 10 up belong to the timing frames (m +
// 10), so this is for memories 0 to 9.
int switching_option_frame_index(int m)
{
    static const int kFirstThree[3] = {2, 0, 1};
    return m < 3 ? kFirstThree[m] : m;
}

QList<PageCaption> two_sensor_captions(bool second)
{
    Builder b;
    // The shift is -3012 on the second page: the first sensor tab, 7383, becomes 4371.
    const int o = second ? 4367 - 7379 : 0; // page captions 7379.. / 4367..
    b.add("Frame2", -1, 7379 + o, QStringLiteral("Schaltfunktion mit 2 Sensoren"));
    b.add("cmdPrio", -1, 7380 + o, QString::fromUtf8("Prioritäten"));
    b.add("cmdZurueck", -1, 7382 + o, QString::fromUtf8("&zurück"));
    for (int s = 0; s < 2; ++s)
        b.add("sstSensor", -1, 7383 + o + s, QStringLiteral("Sensor %1").arg(s + 1), s);
    static const char *const kKinds[] = {"Sonderfunktion", "Geschwindigkeit", "Magnetartikel und Rückmeldungen"};
    for (int g = 0; g < 3; ++g) {
        b.add("sstSoGeMa", 0, 7385 + o + g, QString::fromUtf8(kKinds[g]), g);
        b.add("sstSoGeMa", 1, (second ? 4621 : 7636) + g, QString::fromUtf8(kKinds[g]), g);
    }
    for (int s = 0; s < 2; ++s)
        b.add("Label1", s, (second ? 4869 : 7887) + s,
              QStringLiteral("Schaltaktionen die von Sensor %1 ausgeführt werden").arg(s + 1));
    // Both sensors show the same three notes under separate numbers: Label2 0 to 2 for sensor 1, 3
    // to 5 for sensor 2.
    if (!second) {
        static const char *const kNotes[] = {
            "Hier können die Schaltaktionen von Lok-Sonderfunktionen eingestellt werden. Welcher Zug, welche "
            "Sonderfunktionen, wann und wie auslöst, kann hier eingestellt werden. Es stehen 5 Aktionsspeicher zur "
            "Verfügung.",
            "Hier können die Geschwindigkeitsänderungen eingestellt werden. Welcher Zug, wie und wann seine "
            "Geschwindigkeit ändern soll, kann hier eingestellt werden. Es stehen 5 Aktionsspeicher zur Verfügung.",
            "Hier können die Aktionen eingestellt werden, die Magnetartikel, Fahrstraßen und Rückmeldungen "
            "betreffen. Welcher Zug welche Aktion, wie und wann auslöst, kann hier eingestellt werden. Es stehen 5 "
            "Aktionsspeicher zur Verfügung."};
        for (int g = 0; g < 3; ++g) {
            b.add("Label2", g, 7633 + g, QString::fromUtf8(kNotes[g]));
            b.add("Label2", 3 + g, 7884 + g, QString::fromUtf8(kNotes[g]));
        }
    }
    const Block *blocks = second ? kSecond : kFirst;
    for (int m = 0; m < 30; ++m) {
        // Memory 17 is in block 2 * 1 + 7 / 5 = 3 with k = 2; on the first page that gives B =
        // 7777 - 24 = 7753 and Check1 the number 7784 + 2 = 7786.
        const int block = 2 * (m / 10) + (m % 10) / 5;
        const int k = m % 5;
        const Block &bl = blocks[block];
        add_memory(b, second, m, bl.base - bl.step * k);
        b.add("Check1", m, bl.check_base + bl.check_step * k, QStringLiteral("Aktionsspeicher verwenden"));
    }
    return b.list;
}
