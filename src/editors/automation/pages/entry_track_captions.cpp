/*
 * Generates, for one of two windows, a flat list that pairs a control name, index and optional tab
 * with a text number and its German wording. entry_track_captions walks ten tracks and hands each
 * helper a starting number; the helpers append through one shared Out and count up or down from
 * there. The starts are spaced by exactly as many numbers as a helper consumes, so adding or
 * dropping a caption inside a helper makes it collide with its neighbours or leave a hole. Entries
 * come out in call order, not sorted by number.
 */
#include "editors/automation/pages/entry_track_captions.h"

#include <initializer_list>

namespace
{

const QString kNote = QStringLiteral("HINWEIS");
const QString kRouteNote = QStringLiteral(
    "Die Fahrstraße muss alle Schaltvorgänge enthalten, damit der Zug vom Gleis des Einfahrmanager aus, in "
    "dieses Gleis des Bahnhofs einfahren kann. Der letzte Befehl in der Fahrstraße schaltet das Ausfahrsignal des "
    "Einfahrmanagers auf \"FAHRT\". Die Fahrstraße kann in Pultrix, Kestrion oder Duovant gespeichert sein.");
const QString kMemoryNote = QStringLiteral(
    "Lokadressen und Zugkategorien, die hier eingetragen werden, fahren in dieses Gleis und ausschließlich in "
    "solche Gleise ein, in denen sie ebenfall mit Adresse oder Zugkategorie eingetragen sind:");
const QString kMemoryFrame = QStringLiteral("Welchen Zug läßt der Einfahrtmanager hier einfahren");

QString category(int k)
{
    return QStringLiteral("Zugkategorie ") + QString::number(k);
}

// Option 5 of a loco memory is the single-loco choice and 1 to 4 are categories. The bypass
// options keep the loco choice at offset 0 instead, so bypass cannot use this helper.
QString loco_option_text(int k)
{
    return k == 5 ? QStringLiteral("Lok:") : category(k);
}

// Holds the list by reference, so the const methods can still append; the list must outlive this
// object.
struct Out {
    std::vector<EntryTrackCaption> &list;
    void add(const char *name, int index, int text, const QString &german) const
    {
        // The values are matched by position, so they must follow the field order of
        // EntryTrackCaption. The -1 stands in the tab place and marks a caption of the control
        // itself.
        list.push_back({QLatin1String(name), index, -1, text, german});
    }
    void tab(const char *name, int index, int tab, int text, const QString &german) const
    {
        list.push_back({QLatin1String(name), index, tab, text, german});
    }
};

// One group of a track's loco memories, numbered downward from n.
enum Group { Down, Up, Check };
struct MemoryGroup {
    Group group;
    int memory;
};

// n is left at the next free number, so successive calls continue one descending run. A Check
// group consumes one number, the other two consume six: five options and the frame.
void memory_groups(const Out &out, int &n, std::initializer_list<MemoryGroup> groups)
{
    for (const MemoryGroup &g : groups) {
        const int m = g.memory;
        if (g.group == Check) {
            out.add("chkLokverwenden", m, n--, QStringLiteral("Lokspeicher verwenden"));
            continue;
        }
        for (int i = 1; i <= 5; ++i) {
            // For memory 23, Down visits 235 to 231 and Up visits 231 to 235, while the text
            // number falls either way. Option 231 thus gets the lowest option number under Down
            // and the highest under Up.
            const int k = g.group == Down ? 6 - i : i;
            out.add("optLokadr", 10 * m + k, n--, loco_option_text(k));
        }
        out.add("Frame3", m, n--, kMemoryFrame);
    }
}

// The 64 numbers of track t from base (tabs) to base + 63 (top), the same
// order in both windows.
void memories(const Out &out, int t, int base)
{
    // Control indices go by tens per track: t = 0 gives 20 with memories 22 to 29, t = 9 gives 110
    // with memories 112 to 119.
    const int b = 20 + 10 * t;
    for (int j = 0; j < 8; ++j)
        out.tab("SSTab2", b, j, base + j, QStringLiteral("Lok ") + QString::number(j + 1));
    // Eight memories at six numbers plus eight check boxes make 56, so the run ends at base + 8,
    // just above the tabs. For t = 0 in the first window it goes from 6424 down to 6369.
    int n = base + 63;
    // Counts in whichever direction leads from first to last, both ends included: (25, 29) ascends
    // and (39, 32) descends.
    auto down_from = [](int first, int last, Group g) {
        std::vector<MemoryGroup> v;
        for (int m = first; first >= last ? m >= last : m <= last; first >= last ? --m : ++m)
            v.push_back({g, m});
        return v;
    };
    auto run = [&](const std::vector<MemoryGroup> &v) {
        for (const MemoryGroup &g : v)
            memory_groups(out, n, {g});
    };
    // Each case must name all eight memories once as Up or Down and once as Check, or the run
    // misses base + 8. The order decides which number a control gets, so rearranging a case moves
    // its captions to other text numbers.
    switch (t) {
    case 0:
        run({{Up, 22}, {Down, 23}, {Down, 24}});
        run(down_from(25, 29, Up));
        run(down_from(22, 29, Check));
        break;
    case 1:
        run(down_from(39, 32, Check));
        run(down_from(37, 33, Up));
        run({{Down, 32}, {Down, 38}, {Down, 39}});
        break;
    case 2:
        run({{Up, 42}});
        run(down_from(49, 43, Down));
        run(down_from(49, 42, Check));
        break;
    default:
        run(down_from(b + 9, b + 3, Down));
        run(down_from(b + 9, b + 2, Check));
        run({{Up, b + 2}});
        break;
    }
}

// The route frame from top downward; the first window numbers the route option
// here as well.
void route_frame(const Out &out, int t, int top, bool with_route_option, const QString &route_option)
{
    const int b = 20 + 10 * t;
    // The frame uses 11 numbers with the route option and 10 without, matching the spacing of the
    // tops passed in. In the first window t = 0 runs from 6261 to 6251 and t = 1 from 6272 to
    // 6262.
    int n = top;
    const QString address = QStringLiteral("Adresse:"), group = QStringLiteral("Gruppe 1 bis 3:"),
                  route = QStringLiteral("Fahrstr. 1 bis 16:");
    const QString turnout = QStringLiteral("Magnetartikel"), feedback = QStringLiteral("Rückmeldung");
    const QString red = QStringLiteral("rot"), green = QStringLiteral("grün"), occupied = QStringLiteral("belegt"),
                  free = QStringLiteral("frei");
    const QString frame = QStringLiteral("1.  Magnetartikel oder Rückmeldung (wird durch alle Züge ausgelöst)");
    // Only the numbering order differs for this track. The indices keep their meaning in both
    // branches: opSchalt1 b is the turnout and b + 1 the feedback.
    if (t == 1) {
        out.add("Label8", b, n--, route);
        out.add("Label7", b, n--, group);
        out.add("Label6", b, n--, address);
        out.add("opBelfr1", b + 1, n--, free);
        out.add("opBelfr1", b, n--, occupied);
        out.add("opRG1", b + 1, n--, green);
        out.add("opRG1", b, n--, red);
        out.add("opSchalt1", b, n--, turnout);
        out.add("opSchalt1", b + 1, n--, feedback);
        if (with_route_option)
            out.add("opSchalt1", b + 2, n--, route_option);
    } else {
        out.add("Label6", b, n--, address);
        out.add("Label7", b, n--, group);
        out.add("Label8", b, n--, route);
        out.add("opSchalt1", b + 1, n--, feedback);
        out.add("opSchalt1", b, n--, turnout);
        if (with_route_option)
            out.add("opSchalt1", b + 2, n--, route_option);
        out.add("opRG1", b, n--, red);
        out.add("opRG1", b + 1, n--, green);
        out.add("opBelfr1", b, n--, occupied);
        out.add("opBelfr1", b + 1, n--, free);
    }
    out.add("Frame6", b, n--, frame);
}

void track_use(const Out &out, int t, int top)
{
    const int b = 20 + 10 * t;
    // The wording varies by track only in its closing punctuation: index 100 (t = 8) ends in a
    // full stop here, and 30 to 50 (t = 1 to 3) end the next sentence in a colon.
    const QString all_except = b == 100 ? QStringLiteral("Einfahrt aller Lokomotiven in dieses Gleis außer.")
                                        : QStringLiteral("Einfahrt aller Lokomotiven in dieses Gleis außer:");
    const QString only = QStringLiteral("Es dürfen nur spezielle Loks in dieses Gleis einfahren") +
                         (b >= 30 && b <= 50 ? QStringLiteral(":") : QStringLiteral("."));
    const QString unused = QStringLiteral("Gleis nicht verwenden");
    int n = top;
    out.add("Label2", b, n--, QStringLiteral("Adresse des Tavra Empfänger in diesem Bahnhofsgleis:"));
    if (t == 0) {
        out.add("Option1", b + 3, n--, only);
        out.add("Option1", b + 2, n--, all_except);
        out.add("Option1", b, n--, unused);
    } else {
        out.add("Option1", b, n--, unused);
        out.add("Option1", b + 2, n--, all_except);
        out.add("Option1", b + 3, n--, only);
    }
}

void track_tabs(const Out &out, int first_tab, int back, int frame2)
{
    for (int j = 0; j < 10; ++j)
        out.tab("SSTab1", -1, j, first_tab + j, QStringLiteral("Gleis ") + QString::number(j + 1));
    out.add("cmdZurueck", -1, back, QStringLiteral("&zurück"));
    out.add("Frame2", -1, frame2, QStringLiteral("Einfahrmanager"));
}

void bypass(const Out &out)
{
    out.add("Frame8", -1, 3355, QStringLiteral("Individuelle Lokadressen"));
    for (int j = 0; j < 6; ++j)
        out.tab("SSTab2", 120, j, 3356 + j, QStringLiteral("Lok ") + QString::number(j + 1));
    for (int j = 0; j < 6; ++j) {
        // Each block takes six numbers. The first starts at 3362 and the others lie six apart from
        // 3417, so j = 5 covers 3441 to 3446 and stops just before Check1.
        const int f = j == 0 ? 3362 : 3411 + 6 * j;
        const int option = 1220 + 10 * j;
        out.add("Frame3", j == 0 ? 0 : 7 + j, f, kMemoryFrame);
        // This block counts its categories upward and puts the loco choice last. The others put
        // the loco choice right after the frame and count down: for j = 0, option 1224 gets 3364
        // and 1221 gets 3367.
        if (j == 1) {
            for (int k = 1; k <= 4; ++k)
                out.add("optUmfahrgleis", option + k, 3417 + k, category(k));
            out.add("optUmfahrgleis", option, 3422, QStringLiteral("Lok:"));
        } else {
            out.add("optUmfahrgleis", option, f + 1, QStringLiteral("Lok:"));
            for (int k = 1; k <= 4; ++k)
                out.add("optUmfahrgleis", option + k, f + 6 - k, category(k));
        }
    }
    out.add("Check1", -1, 3447, QStringLiteral("Umfahrgleis benutzen"));
    out.add("Frame5", -1, 3448, QStringLiteral("Umfahrgleis per Magnetartikelbefehl steuern"));
    out.add("Label3", 1, 3449, kNote);
    out.add("Label16", -1, 3450,
            QStringLiteral("Magnetartikel rot: Nur die Züge aus den Lokspeichern benutzen das Umfahrgleis."));
    out.add("Label14", -1, 3451, QStringLiteral("Magnetartikel grün: Alle Züge benutzen das Umfahrgleis."));
    out.add("Label13", -1, 3452, QStringLiteral("Verwendete Magnetartikeladresse:"));
    out.add("Frame4", -1, 3453, QStringLiteral("Umfahrgleisadresse"));
    out.add("Label11", -1, 3454,
            QStringLiteral("Diese Adresse darf nicht für einen anderen Tavra Empfänger verwendet werden!"));
    out.add("Label3", 0, 3455, kNote);
    out.add("Label10", -1, 3456,
            QStringLiteral("Adresse mit der, der Einfahrmanager das Umfahrgleis belegt oder frei meldet:"));
    out.tab("SSTab1", -1, 10, 3354, QStringLiteral("Umfahrgleis"));
}

} // namespace

// Any generation other than 1 yields the captions of the second window.
std::vector<EntryTrackCaption> entry_track_captions(int generation)
{
    std::vector<EntryTrackCaption> list;
    const Out out{list};
    const bool first = generation == 1;
    for (int t = 0; t < 10; ++t) {
        const int b = 20 + 10 * t;
        if (first) {
            out.add("Label3", b, 7031 + t, kNote);
            out.add("Label5", b, 7019 - t, kNote);
            // Label4 and Label1 leave the pattern on the first tracks. With Label5 they fill 7001
            // to 7030 without overlap: Label4 7001 to 7009, Label5 7010 to 7019, Label1 7020 to
            // 7029, and Label4 of t = 0 at 7030.
            out.add("Label4", b, t == 0 ? 7030 : 7010 - t, kRouteNote);
            out.add("Label1", b, t == 0 ? 7029 : t == 1 ? 7028 : 7018 + t, kMemoryNote);
            memories(out, t, 6361 + 64 * t);
            route_frame(out, t, 6261 + 11 * t, true, QStringLiteral("Kestrion Fahrstr."));
            track_use(out, t, 6250 - 4 * t);
        } else {
            // The route option is numbered apart from its frame here, at 4277 to 4286, which is
            // why route_frame gets false below and its tops are 10 apart instead of 11.
            out.add("opSchalt1", b + 2, 4277 + t, QStringLiteral("Kestrion1 Fahrstr."));
            out.add("Label3", b, 4267 + t, kNote);
            out.add("Label4", b, t == 0 ? 4266 : 4246 - t, kRouteNote);
            out.add("Label1", b, t == 0 ? 4265 : t == 1 ? 4264 : 4254 + t, kMemoryNote);
            out.add("Label5", b, 4255 - t, kNote);
            memories(out, t, 3597 + 64 * t);
            route_frame(out, t, 3506 + 10 * t, false, QString());
            track_use(out, t, 3496 - 4 * t);
        }
    }
    if (first) {
        track_tabs(out, 6201, 6200, 6198);
    } else {
        track_tabs(out, 3344, 3343, 3341);
        // These captions end at 3456, directly below the lowest track number, 3457, which
        // track_use reaches for t = 9.
        bypass(out);
    }
    return list;
}
