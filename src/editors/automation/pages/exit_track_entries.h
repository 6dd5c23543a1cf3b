#pragma once
// The names and indexes of one switching entry of the exit manager's track
// pages (route entry of a track, track-selective entry, bypass entry), shared
// by the page that builds the controls and the fill that sets them.

namespace exit_tracks
{

// Kind options, state options (red, green, occupied, free), the address box
// and the route group and number boxes with their labels.
struct EntryNames {
    const char *kind, *red_green, *occupied_free, *address, *group, *route;
    const char *address_label, *group_label, *route_label;
    int kind_step;  // index step between the kind options (1 or 100)
    int state_step; // index step between the two options of a state pair
    int kind_at, state_at, address_at, route_at, address_label_at, route_label_at;
};

inline EntryNames route_entry(int b)
{
    return {"opSchalt1", "opRG1", "opBelfr1", "Text2", "txtGruppe", "txtStr", "Label6", "Label7", "Label8",
            1,           1,       b,          b,       b,           b + 2,    b,        b};
}

inline EntryNames selective_entry(int s, int x)
{
    const bool one = s == 1;
    return {one ? "opSelekt1" : "opSelekt2",
            one ? "opSelektRG1" : "opSelektRG2",
            one ? "opSelektBelfr1" : "opSelektBelfr2",
            one ? "txtSelektAdr1" : "txtSelektAdr2",
            one ? "txtSelektGruppe1" : "txtSelektGruppe2",
            one ? "txtSelektStr1" : "txtSelektStr2",
            one ? "lblSelekt1" : "lblSelekt2",
            one ? "lblSelekt11" : "lblSelekt21",
            one ? "lblSelekt12" : "lblSelekt22",
            100,
            100,
            x,
            x,
            x,
            x,
            x,
            x};
}

inline EntryNames bypass_entry(int c)
{
    return {"opUmfahr", "opRG", "opBelfr", "txtUmfahr", "txtGruppeUmfahr", "txtStrUmfahr", "Label6", "Label7",
            "Label8",   1,      1,         c,           c,                 c,              c + 2,    c,
            c + 2};
}

} // namespace exit_tracks
