#pragma once
// Pieces the station-track pages have in common: named control arrays, digit
// boxes, the route frame of a track and what its options and boxes do.
#include "editors/automation/pages/exit_track_entries.h"
#include "editors/automation/core/control_access.h"
#include "editors/automation/tracks/track_table.h"

#include <QString>
#include <functional>
#include <utility>

class EditorForm;
class QAbstractButton;
class QGroupBox;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace track_pages
{

QString object_name(const char *name, int index);
template <class T> T *make(QWidget *parent, const char *name, int index = -1)
{
    auto *w = new T(parent);
    w->setObjectName(object_name(name, index));
    return w;
}
// A box for digits only ("0123" for route groups): a sign would be stored as a
// negative value, and six digits keep every value far inside 32 bits. The
// user's changes of its text reach the page's filter as user_edit_event().
QLineEdit *make_box(QWidget *parent, const char *name, int index, const char *allowed = "[0-9]*");
void put_tag(QWidget *w, int tag);
// Name and index of a control array element ("Text2_30" -> "Text2", 30).
std::pair<QString, int> split_name(const QString &object_name);

// A track's "HINWEIS" heading right above its note, whatever the height of
// the controls beside them.
QVBoxLayout *note_column(QWidget *heading, QWidget *note);

// The route frame: kind options in frame7 (name, frame7_index), state pairs,
// address, group and route boxes with their labels.
QGroupBox *build_route_frame(QWidget *parent, const char *frame, int frame_index, int frame7_index,
                             const exit_tracks::EntryNames &n);
// The frame as a decoded entry shows it; Invalid leaves it as it is.
void show_route_entry(QWidget *page, const exit_tracks::EntryNames &n, const tracks::TrackEntry &e);
void paint_caption(QWidget *frame, bool red);
// The kind and state options and the three boxes of an entry are one entry of
// its LNCV: moving among them keeps what was typed. Once the entry is left, each
// box shows what held() decodes it to. While a kind other than the one held is
// chosen, a new entry is being put together over several controls (a state
// option and the address, or the group and the route): what the boxes show
// stays until it is complete and stored.
void declare_entry(QWidget *page, const exit_tracks::EntryNames &n, int lncv,
                   const std::function<tracks::TrackEntry()> &held);

// A switching entry's controls laid out for kind 0, 1 or 2; nothing is stored.
// The route kind of a station entry also dashes the address and asks for the group.
void lay_out_entry_kind(QWidget *page, const exit_tracks::EntryNames &n, int kind, bool route_dashes_address);
// A state option of an entry chosen: without an address it asks for one; an
// address beyond the state's limit, or one store refuses (false), is refused
// with too_large_text.
void entry_state_chosen(QWidget *page, const exit_tracks::EntryNames &n, QAbstractButton *option, int too_large_text,
                        const std::function<bool()> &store);

// The route frame of track b on the active page: a kind option chosen (index
// b, b + 1, b + 2), a state option chosen, a box left.
void route_kind_chosen(QWidget *page, int index);
void route_state_chosen(QWidget *page, const char *name, int index);
void route_box_left(QWidget *page, const QString &name, int index);
// The user changed the text of a route box (switch address, group, route):
// the box's check and store; false for any other box.
bool route_box_key_up(const QString &name, int index);

// The name of the current mode as the title of the page's Frame2.
void show_mode_name(const EditorForm *page);
// A range message that sends the focus back to the box; while it is up the
// flag is set, so that the box's handlers do not take the focus loss for
// the user leaving it.
void focus_message(bool &in_message, QLineEdit *box, const QString &text);

} // namespace track_pages
