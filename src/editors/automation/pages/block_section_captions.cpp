/*
 * Produces the numbered German captions of the block-section page in the fixed order in which
 * numbers are assigned, and a second list of texts with explicit numbers. Sequence holds the one
 * running number, and the memory functions append to it in turn, so the order of the calls is
 * itself data. Adding, dropping or moving one entry shifts the number of each later caption. The
 * irregular orders for single memories are therefore part of the result and must not be evened
 * out.
 */
#include "editors/automation/pages/block_section_captions.h"

namespace
{
const char *const kUse = "Aktionsspeicher verwenden";
const char *const kMoment = "Wann soll die Aktion ausgeführt werden?";
const char *const kFilter[6] = {"Alle Lokomotiven", "Zugkategorie 1", "Zugkategorie 2",
                                "Zugkategorie 3",   "Zugkategorie 4", "Lok:"};
const char *const kSwitching[3] = {"Sonderfunktion einschalten", "Sonderfunktion ausschalten",
                                   "Sonderfunktion umschalten"};
const char *const kDirection[3] = {"Aktion ist Fahrtrichtungsunabhängig", "ausführen bei Fahrt von S1 nach S2",
                                   "ausführen bei Fahrt von S2 nach S1"};
const char *const kMomentOption[2] = {"bei der Ankunft im Block", "beim Losfahren am Signal"};
const char *const kUnit[3] = {"Geschwindigkeitsangabe in Fahrstufen (0-127)",
                              "Geschwindigkeitsangabe in Prozent (0-255)", "Geschwindigkeitsangabe in Km/h (0-511)"};
const char *const kNotes[4] = {
    "Hier können die Schaltaktionen von Lok-Sonderfunktionen eingestellt werden. Welcher Zug, welche "
    "Sonderfunktionen, wann und wie auslöst, kann hier eingestellt werden. Es stehen 10 Aktionsspeicher zur "
    "Verfügung.",
    "Hier können die Geschwindigkeitsänderungen eingestellt werden. Welcher Zug, wie und wann seine "
    "Geschwindigkeit ändern soll, kann hier eingestellt werden. Es stehen 10 Aktionsspeicher zur Verfügung.",
    "Hier können die Aktionen eingestellt werden, die Magnetartikel, Fahrstraßen und Rückmeldungen "
    "betreffen. Welcher Zug welche Aktion, wie und wann auslöst, kann hier eingestellt werden. Es stehen 10 "
    "Aktionsspeicher zur Verfügung.",
    "Hier können die Wartezeiten eingestellt werden. Welcher Zug wie lange warten soll, nachdem sein "
    "Ausfahrtssignal grün wird, kann hier eingestellt werden. Es stehen 8 Aktionsspeicher zur Verfügung."};

// Hands out the numbers downward, one per assignment.
class Sequence
{
public:
    explicit Sequence(int first) : next_(first) {}
    QList<PageCaption> list;
    // Uses up one number per call: after a start at 6104 the first entry gets 6104 and the next
    // 6103. An index of -1 stands for a control without an index, and tab is given only for the
    // captions of sstMain.
    void add(const char *name, int index, const char *german, int tab = -1)
    {
        list.append({QLatin1String(name), index, tab, next_--, QString::fromUtf8(german)});
    }
    // Six options per memory, so memory 4 has Option1 24 to 29. down reverses only the order of
    // numbering; each index keeps its own text.
    void filters(int m, bool down)
    {
        for (int n = 0; n < 6; ++n) {
            const int j = down ? 5 - n : n;
            add("Option1", 6 * m + j, kFilter[j]);
        }
    }
    void directions(int m, bool down)
    {
        for (int n = 0; n < 3; ++n) {
            const int j = down ? 2 - n : n;
            add("Option4", 3 * m + j, kDirection[j]);
        }
    }
    void moments(int m, bool down)
    {
        for (int n = 0; n < 2; ++n) {
            const int j = down ? 1 - n : n;
            add("Option5", 2 * m + j, kMomentOption[j]);
        }
    }

private:
    int next_;
};

// Takes 23 numbers for each memory, whichever way its groups run. On the first generation memory 0
// takes 6091 down to 6069 and memory 1 goes on at 6068.
void special_function_memory(Sequence &s, int m)
{
    const bool down = m != 0; // memory 0 runs its groups upward
    // Memory 9 has its function frame numbered ahead of the filters; the others have it after the
    // address frame. The two conditions exclude each other, so the frame is captioned once.
    if (m == 9)
        s.add("frmAktion1", 6 * m + 1, "Sonderfunktion");
    // The filters run downward for memories 1 to 8 only. Memory 9 has them upward although its
    // other groups run downward, so down cannot be used here.
    s.filters(m, m >= 1 && m <= 8);
    s.add("frmAktion1", 6 * m, "Lokadresse");
    if (m != 9)
        s.add("frmAktion1", 6 * m + 1, "Sonderfunktion");
    for (int n = 0; n < 3; ++n) {
        const int j = down ? 2 - n : n;
        s.add("Option3", 3 * m + j, kSwitching[j]);
    }
    s.add("frmAktion1", 6 * m + 2, "Schaltoption");
    if (down) {
        s.add("Label3", m, "Sekunden");
        s.add("Label2", m, "Zeitdauer des Schaltvorgangs:");
    } else {
        s.add("Label2", m, "Zeitdauer des Schaltvorgangs:");
        s.add("Label3", m, "Sekunden");
    }
    s.add("Check2", m, "Sonderfunktion zeitgesteuert schalten");
    s.add("frmAktion1", 6 * m + 3, "Zeitverhalten");
    s.directions(m, down);
    s.add("frmAktion1", 6 * m + 4, "Fahrtrichtungsoption");
    s.moments(m, down);
    s.add("frmAktion1", 400 + m, kMoment);
}

// m counts on from the function memories, 10 to 19, while k is the place within the group. Filter,
// direction and moment options go by m; the speed controls and the moment frame go by k.
void speed_memory(Sequence &s, bool second, int m)
{
    const int k = m - 10;
    s.moments(m, false);
    s.add("frmAktion1", 700 + k, kMoment);
    s.directions(m, false);
    // Frame indexes from here on start at 3 * 10 + 31 = 61. The function memories end at 6 * 9 + 4
    // = 58, so the two formulas never meet under the shared name frmAktion1.
    s.add("frmAktion1", 3 * m + 31, "Fahrtrichtungsoption");
    s.filters(m, false);
    s.add("frmAktion1", 3 * m + 32, "Lokadresse");
    s.add("Label4", k, "Geschwindigkeitsangabe:");
    if (k == 0) {
        // Its first unit is captioned first of all on the second generation.
        for (int j = second ? 1 : 0; j < 3; ++j)
            s.add("Option6", j, kUnit[j]);
    } else {
        for (int j = 2; j >= 0; --j)
            s.add("Option6", 3 * k + j, kUnit[j]);
    }
    s.add("Frame3", k, "Geschwindigkeitsänderung");
}

void switching_memory(Sequence &s, bool second, int m)
{
    const int k = m - 20;
    // Ten indexes are set aside per memory: memory 23 has k = 3 and uses 930 to 932.
    const int b = 900 + 10 * k;
    // The same 14 captions come first for memory 20 and last for the other nine, hence the lambda.
    auto filter_part = [&] {
        s.moments(m, false);
        s.add("frmAktion1", 1000 + k, kMoment);
        s.directions(m, false);
        s.add("frmAktion1", 3 * m + 31, "Fahrtrichtungsoption");
        s.filters(m, false);
        s.add("frmAktion1", 3 * m + 32, "Lokadresse");
    };
    if (k == 0) {
        filter_part();
        s.add("Label6", b, "Adresse:");
        s.add("Label7", b, "Gruppe 1 bis 3:");
        s.add("Label8", b, "Fahrstraße 1 bis 16:");
        // The second generation has its route options captioned at the very start, so they are
        // skipped here and in the branch below.
        if (!second)
            s.add("opSchalt1", b + 2, "Kestrion Fahrstraße");
        s.add("opSchalt1", b + 1, "Rückmeldung");
        s.add("opSchalt1", b, "Magnetartikel");
        s.add("opRG1", b, "rot");
        s.add("opRG1", b + 1, "grün");
        s.add("opBelfr1", b, "belegt");
        s.add("opBelfr1", b + 1, "frei");
        s.add("Frame4", k, "Magnetartikel oder Rückmeldung");
        return;
    }
    s.add("Label8", b, "Fahrstraße 1 bis 16:");
    s.add("Label7", b, "Gruppe 1 bis 3:");
    s.add("Label6", b, "Adresse:");
    s.add("opSchalt1", b, "Magnetartikel");
    s.add("opSchalt1", b + 1, "Rückmeldung");
    if (!second)
        s.add("opSchalt1", b + 2, "Kestrion Fahrstraße");
    s.add("opBelfr1", b + 1, "frei");
    s.add("opBelfr1", b, "belegt");
    s.add("opRG1", b + 1, "grün");
    s.add("opRG1", b, "rot");
    s.add("Frame4", k, "Magnetartikel oder Rückmeldung");
    filter_part();
}

void wait_memory(Sequence &s, int w)
{
    s.add("Label9", 120 + w, "Wartezeit des Zuges nachdem das Ausfahrtssignal grün wird.(max 255)");
    // The first wait frame has index 120, the following ones 0 to 6. build_wait_memory names the
    // frames by the same rule.
    s.add("Frame15", w == 0 ? 120 : w - 1, "Wartezeit");
    // j: 0 "Lok:", 1..4 categories, 5 all locomotives.
    static const int kFirst[6] = {0, 4, 3, 2, 1, 5};
    // Both tables hold values of j in the order of numbering. The option index is built from j in
    // the thousands: j = 3 in wait memory 2 gives 3112.
    static const int kOthers[6] = {5, 1, 2, 3, 4, 0};
    static const char *const kWait[6] = {"Lok:",           "Zugkategorie 1", "Zugkategorie 2",
                                         "Zugkategorie 3", "Zugkategorie 4", "Alle Lokomotiven"};
    for (int n = 0; n < 6; ++n) {
        const int j = w == 0 ? kFirst[n] : kOthers[n];
        s.add("optWartezeit", 1000 * j + 110 + w, kWait[j]);
    }
    s.add("Frame14", 110 + w, "Lokadresse");
}
} // namespace

// The counts must come out at 802 captions for the second generation, 2648 down to 1847, and at
// 710 for the first, 6104 down to 5395. The extra texts begin right below these ends, so a caption
// too many would collide with them.
QList<PageCaption> block_section_captions(bool second)
{
    Sequence s(second ? 2648 : 6104);
    // These eleven captions take 2648 to 2638, which puts the first note, Label1 3, at 2637.
    if (second) {
        s.add("Option6", 0, kUnit[0]);
        for (int k = 0; k < 10; ++k)
            s.add("opSchalt1", 902 + 10 * k, "Kestrion1 Fahrstraße");
    }
    for (int t = second ? 3 : 2; t >= 0; --t)
        s.add("Label1", t, kNotes[t]);
    // The check boxes are numbered from the last memory to the first, but the memories themselves
    // from the first to the last.
    for (int m = 9; m >= 0; --m)
        s.add("Check1", m, kUse);
    for (int m = 0; m < 10; ++m)
        special_function_memory(s, m);
    if (second)
        for (int m = 0; m < 10; ++m)
            s.add("cmdErklaerung", m, "Erklärung");
    for (int m = 19; m >= 10; --m)
        s.add("Check1", m, kUse);
    for (int m = 10; m < 20; ++m)
        speed_memory(s, second, m);
    for (int m = 29; m >= 20; --m)
        s.add("Check1", m, kUse);
    for (int m = 20; m < 30; ++m)
        switching_memory(s, second, m);
    if (second) {
        for (int w = 0; w < 8; ++w)
            s.add("chkWartezeit", 110 + w, kUse);
        for (int w = 0; w < 8; ++w)
            wait_memory(s, w);
    }
    static const char *const kTabs[4] = {"Sonderfunktion", "Geschwindigkeit", "Magnetartikel und Rückmeldungen",
                                         "Wartezeiten"};
    // The tab captions carry the tab number t instead of an index. The third tab has a shorter
    // text on the second generation, where a fourth tab stands beside it.
    for (int t = second ? 3 : 2; t >= 0; --t)
        s.add("sstMain", -1, t == 2 && second ? "Magnetartikel u. Rückmeldungen" : kTabs[t], t);
    s.add("cmdWeiter", -1, "&Speichern");
    s.add("cmdZurueck", -1, "&zurück");
    s.add("cmdPrio", -1, "Prioritäten");
    s.add("Frame2", -1, "Blockstrecke");
    return s.list;
}

// These entries have no control name, so they only tie a number to a text. Equal texts under
// different numbers are kept apart, because the page asks for them in different layouts.
QList<PageCaption> block_section_extra_texts(bool second)
{
    QList<PageCaption> list;
    auto add = [&list](int number, const char *german) {
        list.append({QString(), -1, -1, number, QString::fromUtf8(german)});
    };
    if (!second) {
        add(5393, "Maximalwert überschritten!");
        add(5394, "Bitte Optionsauswahl ROT/GRÜN bzw. BELEGT/FREI überprüfen!");
        return list;
    }
    add(1825, "Position 1 - zuerst ausführen");
    add(1826, "Position 2 - nach Magnetartikeln, Fahrstraßen oder Rückmeldungen");
    add(1827, "Position 3 - nach eingestellter Wartezeit gemäß CV 5");
    add(1828, "Position 4 - nach lokindividueller Wartezeit");
    add(1829, "Position 5 - zuletzt ausführen");
    add(1830, "Maximalwert überschritten!");
    add(1831, "Bitte Optionsauswahl ROT/GRÜN bzw. BELEGT/FREI überprüfen!");
    add(1832, "Zugkategorie: ");
    add(1833, "Zugkategorie 1");
    // Ends in a space because the page appends the digits 2 to 4.
    add(1834, "Zugkategorie ");
    add(1835, "Lok");
    add(1836, "Zugkategorie 1");
    add(1837, "Zugkategorie ");
    add(1838, "ausführen bei Fahrt von D1 nach D2");
    add(1839, "ausführen bei Fahrt von D2 nach D1");
    add(1840, "Zugkategorie: ");
    // Three pairs, 1841 to 1846, one for each speed unit. The LNCV number goes between the halves,
    // hence the spaces at their inner ends.
    for (int n = 1841; n <= 1846; n += 2) {
        add(n, "Maximalwert in LNCV ");
        add(n + 1, " überschritten.");
    }
    add(8829, "Maximalwert in LNCV ");
    add(8830, " überschritten.");
    add(8831, "Maximalwert in LNCV 4");
    add(8832, " überschritten.");
    add(8833, "Maximalwert in LNCV 4");
    add(8834, " überschritten.");
    return list;
}
