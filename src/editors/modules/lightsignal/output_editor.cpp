/*
 * Builds and runs the page on which one decoder output is set up as a turnout, a switched output
 * or a light signal. On the way in, lncv_values are decoded into output_table, and the record's
 * Definition decides which function frame opens and which boxes get text. On the way back, key
 * releases and option clicks hand six controls to check_output_input; a passing check keeps them
 * in output_editor_controls and enables the apply button. apply_clicked reads those same live
 * controls and encodes them into the LNCVs, so it has to do so before prepare_output_editor blanks
 * the page. The output number, function and pending flag are namespace globals that these steps
 * share.
 */
#include "editors/modules/lightsignal/output_editor.h"

#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/field_binding.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "editors/modules/lightsignal/fade_dialog.h"
#include "editors/modules/lightsignal/lightsignal_editor.h"
#include "platform/keyboard_rule.h"
#include "platform/ui_dialogs.h"
#include "services/editor_state.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace lightsignal
{
// Output 0 means that none is chosen; after_activate then blanks the page. The function is the
// index of the shown fraFunktion frame plus one, so 0 stays free for "no function chosen yet".
int current_output = 0;
int current_function = 0;
// Set by mark_output_edited once a function is chosen, and cleared when a check refuses the input
// or the output is deleted. While it is set, apply_clicked asks before it stores.
bool output_edit_pending = false;
// Controls of the last input that passed: slots 0 to 3 give texts, slot 4 the chosen option, slot
// 5 a second option. They are read again at apply time, and QPointer turns a slot null if its
// widget is destroyed first.
std::array<QPointer<QWidget>, 6> output_editor_controls;
} // namespace lightsignal

using namespace lightsignal;

// The constructor calls this hook once the controls exist and before the boxes are tied to LNCVs.
// It must be set before an editor is created, and an empty hook is skipped.
std::function<void(OutputEditor &)> install_signal_fields;

namespace
{

const QString kDash = QStringLiteral("-");

// Reads the control index from the end of the object name: "optSchaltRG_2" gives 2, while
// "txtZeit" has no underscore and gives -1. A suffix that is no number, as in "chkAuto_B", and a
// null widget give -1 too.
int index_of(const QWidget *w)
{
    if (!w)
        return -1;
    const QString name = w->objectName();
    const int cut = name.lastIndexOf(u'_');
    bool ok = false;
    const int i = cut < 0 ? -1 : name.mid(cut + 1).toInt(&ok);
    return ok ? i : -1;
}

// Labels count as well as edit boxes, so a slot may hold either. A null widget fails both casts
// and gives an empty text.
QString text_of(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    return QString();
}

// How an entry field of the turnout and switched-output frames reacts.
enum class Keys { Numeric, Time, Rate };

// Index -1 stands for a control name without a number. The name and index together must match the
// object name exactly, since rule_of compares whole names.
struct FieldRule {
    const char *name;
    int index;
    Keys keys;
};

// The constructor installs the event filter on the boxes listed here and looks each of them up by
// name, so an entry needs a control built under that name. The boxes of the light-signal frames
// are not among them.
constexpr FieldRule kFieldRules[] = {
    {"txtWeichEin", -1, Keys::Numeric},  {"txtWeichAus", -1, Keys::Numeric},    {"txtZeit", -1, Keys::Time},
    {"txtSchaltAdr", -1, Keys::Numeric}, {"txtSchaltBlinkrate", 0, Keys::Rate}, {"txtSchaltBlinkrate", 1, Keys::Rate},
    {"txtZeitBegr", -1, Keys::Rate},
};

// Null tells eventFilter that the object has no rule here and that the event belongs to the base
// class alone.
const FieldRule *rule_of(const QObject *o)
{
    for (const FieldRule &r : kFieldRules)
        if (o->objectName() == fb::control_name(QLatin1String(r.name), r.index))
            return &r;
    return nullptr;
}

// The options and check boxes whose choice the apply step takes into the LNCVs
// (not the never shown stand-ins nor the hidden ascending-addressing boxes).
bool stores_on_apply(const QAbstractButton *b)
{
    if (!qobject_cast<const QRadioButton *>(b) && !qobject_cast<const QCheckBox *>(b))
        return false;
    return b->parentWidget()->objectName() != QLatin1String("fraPlatzhalter") &&
           !b->objectName().startsWith(QLatin1String("chkAuto_"));
}

bool is(const QLineEdit *box, const char *name, int index = -1)
{
    return box->objectName() == fb::control_name(QLatin1String(name), index);
}

// The texts the fill shows in the boxes of output n, by box name; every other box
// shows "-".
QHash<QString, QString> output_box_texts(const OutputTable &table, int n)
{
    QHash<QString, QString> t;
    // An empty map is a valid answer: the callers look names up with "-" as the default, so an
    // invalid output or one without an address shows dashes.
    if (!ls::valid_output(n))
        return t;
    const OutputRecord &r = table[static_cast<size_t>(n)];
    if (r.Adresse == kNoValue)
        return t;
    const auto num = [](int v) { return QString::number(v); };
    const int d = r.Definition;
    if (d == 25 || d == 0) {
        // The second output of a pair shows the pair as its first output holds it.
        const bool second = n == r.Aus[1] && ls::valid_output(r.Aus[0]);
        // With outputs 5 and 6 as a pair and Aus {5, 6} in record 6, output 6 matches Aus[1]:
        // address and time then come from record 5 and the partner is 5. Output 5 does not match,
        // uses its own record and shows partner 6.
        const OutputRecord &f = second ? table[static_cast<size_t>(r.Aus[0])] : r;
        const int partner = second ? f.Aus[0] : r.Aus[1];
        if (d == 25) {
            t.insert(QStringLiteral("txtWeichEin"), num(f.Adresse));
            t.insert(QStringLiteral("txtWeichAus"), num(partner));
            t.insert(QStringLiteral("txtZeit"), ls::decimal_text(f.Schaltzeit));
        } else {
            t.insert(QStringLiteral("txtLichtAdrEin_A"), num(f.Adresse_n[0]));
            t.insert(QStringLiteral("txtLichtAdrAus_A"), num(partner));
        }
        return t;
    }
    if (d >= 1 && d <= 7) {
        const SignalFrameLayout &s = signal_frame_layouts()[static_cast<size_t>(d)];
        const int sources[3] = {0, 2, 3}; // Adresse_1, Adresse_3, Adresse_4
        // Kind 6 has two visible fields plus the hidden third and so fills three boxes. The limit
        // of 3 keeps the index inside sources whatever the layout table says.
        for (int i = 0; i < s.field_count + (s.hidden_third ? 1 : 0) && i < 3; ++i)
            t.insert(fb::control_name(QLatin1String(s.fields), i), num(r.Adresse_n[static_cast<size_t>(sources[i])]));
        return t;
    }
    if (d != 21 && d != 22 && d != 29)
        return t;
    t.insert(QStringLiteral("txtSchaltAdr"), num(r.Adresse_n[0]));
    if ((d == 21 || d == 29) && r.Schaltzeit > 0)
        t.insert(QStringLiteral("txtZeitBegr"), ls::decimal_text(r.Schaltzeit));
    const int bf = r.Blinkfunktion;
    if (d == 21 || bf < 1 || bf > 3)
        return t;
    // Blinkfunktion is a bit mask in which bit 1 is the first generator and bit 2 the second. A
    // value of 2 skips the first round and puts Blinkrate2 into txtSchaltBlinkrate_1; 3 fills both
    // boxes. A rate of -1 counts as no rate and keeps the dash.
    for (int g = 1; g <= 2; ++g) {
        const double rate = g == 1 ? r.Blinkrate1 : r.Blinkrate2;
        if ((bf & g) && rate != -1.0)
            t.insert(fb::control_name(QStringLiteral("txtSchaltBlinkrate"), g - 1), ls::decimal_text(rate));
    }
    return t;
}

} // namespace

const std::array<SignalFrameLayout, 8> &signal_frame_layouts()
{
    // The names are lookup keys, compared letter by letter, so spellings such as "lbLAdrFarbe_D"
    // or "blbFarbe_D" must stay the same here and wherever else they are written out. Kinds share
    // some base names, for example Label14 in kinds 1 and 5, and keep apart by index; a duplicate
    // name and index would make a lookup ambiguous. Entry 0 holds just a caption, because its
    // frame is built by hand.
    static const std::array<SignalFrameLayout, 8> layouts = {{
        {1175, "", 0, false, {}, "", 0, {}, {}, 0, 0, "", 0},
        {1167,
         "txtLicht_b",
         2,
         false,
         {{{"Label11", 0, 1174}, {"Label12", 0, 1173}}},
         "lblAdrFarbe_b",
         3,
         {"Label13", 0, 1172},
         {{{"Label14", 0, 1171}, {"Label14", 1, 1170}, {"Label14", 2, 1169}}},
         0,
         0,
         "chkAuto_B",
         1168},
        {1156,
         "txtLicht_C",
         3,
         false,
         {{{"Label16", 0, 1166}, {"Label16", 1, 1165}, {"Label16", 2, 1164}}},
         "lblAdrFarbe_C",
         5,
         {"Label18", 0, 1163},
         {{{"lblFarbe_C", 0, 1162},
           {"lblFarbe_C", 1, 1161},
           {"lblFarbe_C", 2, 1160},
           {"lblFarbe_C", 3, 1159},
           {"lblFarbe_C", 8, 1158}}},
         0,
         0,
         "chkAuto_C",
         1157},
        {1147,
         "txtLicht_D",
         2,
         false,
         {{{"lblAdr_D", 0, 1155}, {"lblAdr_D", 1, 1154}}},
         "lbLAdrFarbe_D",
         4,
         {"lblAdr_D", 2, 1153},
         {{{"blbFarbe_D", 0, 1152}, {"blbFarbe_D", 1, 1151}, {"blbFarbe_D", 2, 1150}, {"blbFarbe_D", 3, 1149}}},
         0,
         0,
         "chkAuto_D",
         1148},
        {1136,
         "txtLicht_E",
         2,
         false,
         {{{"lblAdr_E", 0, 1146}, {"lblAdr_E", 2, 1145}}},
         "lbLAdrFarbe_E",
         4,
         {"lblAdr_E", 3, 1144},
         {{{"blbFarbe_E", 0, 1143}, {"blbFarbe_E", 1, 1142}, {"blbFarbe_E", 2, 1141}, {"blbFarbe_E", 3, 1140}}},
         1138,
         1139,
         "chkAuto_E",
         1137},
        {1126,
         "txtLicht_F",
         2,
         false,
         {{{"Label11", 1, 1130}, {"Label12", 1, 1131}}},
         "lblAdrFarbe_F",
         3,
         {"Label13", 1, 1132},
         {{{"Label14", 5, 1133}, {"Label14", 4, 1134}, {"Label14", 3, 1135}}},
         1129,
         1128,
         "chkAuto_F",
         1127},
        {1113,
         "txtLicht_g",
         2,
         true,
         {{{"Label16", 5, 1118}, {"Label16", 4, 1119}, {"Label16", 3, 1120}}},
         "lblAdrFarbe_g",
         5,
         {"Label18", 1, 1121},
         {{{"lblFarbe_C", 7, 1122},
           {"lblFarbe_C", 6, 1123},
           {"lblFarbe_C", 5, 1124},
           {"lblFarbe_C", 4, 1125},
           {"lblFarbe_C", 9, 1115}}},
         1116,
         1117,
         "chkAuto_G",
         1114},
        {1102,
         "txtLicht_H",
         2,
         false,
         {{{"lblAdr_D", 7, 1106}, {"lblAdr_D", 6, 1107}}},
         "lbLAdrFarbe_H",
         4,
         {"lblAdr_D", 5, 1108},
         {{{"blbFarbe_D", 7, 1109}, {"blbFarbe_D", 6, 1110}, {"blbFarbe_D", 5, 1111}, {"blbFarbe_D", 4, 1112}}},
         1104,
         1105,
         "chkAuto_H",
         1103},
    }};
    return layouts;
}

// The frames are built before anything is looked up, because the later steps find their controls
// by object name. Frames start hidden and the apply button disabled until a function is chosen and
// an input passes.
OutputEditor::OutputEditor(QWidget *parent) : EditorForm(QStringLiteral("frm743102"), QStringLiteral("743102"), parent)
{
    setWindowTitle(QStringLiteral("74310"));
    QWidget *body = fb::page_body(this);
    auto *root = new QVBoxLayout(body);

    auto *choice = new QGroupBox(body);
    choice->setObjectName(QStringLiteral("fraAuswahl"));
    auto *cl = new QHBoxLayout(choice);
    for (int i = 0; i < 3; ++i) {
        QRadioButton *b = fb::new_radio(choice, QStringLiteral("optFunktion"), i, QString());
        // clicked reports the user's choice and not a setChecked from code, so fill_output_editor
        // calls show_function_frame itself after choosing the option.
        connect(b, &QRadioButton::clicked, this, [this, i] { show_function_frame(i); });
        cl->addWidget(b);
    }
    cl->addStretch(1);
    root->addWidget(choice);

    build_turnout_frame(body);
    build_switched_frame(body);
    build_signal_frame(body);
    for (int i = 0; i < 3; ++i)
        root->addWidget(fb::control(this, QStringLiteral("fraFunktion"), i));

    auto *buttons = new QHBoxLayout;
    apply_ = new QPushButton(body);
    apply_->setObjectName(QStringLiteral("cmdUebernehmen"));
    apply_->setEnabled(false);
    connect(apply_, &QPushButton::clicked, this, &OutputEditor::apply_clicked);
    auto *del = new QPushButton(body);
    del->setObjectName(QStringLiteral("cmdLoeschen"));
    connect(del, &QPushButton::clicked, this, &OutputEditor::delete_clicked);
    auto *back = new QPushButton(body);
    back->setObjectName(QStringLiteral("cmdAbbrechen"));
    connect(back, &QPushButton::clicked, this, &OutputEditor::return_to_overview);
    buttons->addWidget(apply_);
    buttons->addWidget(del);
    buttons->addWidget(back);
    buttons->addStretch(1);
    root->addLayout(buttons);
    root->addStretch(1);

    for (const FieldRule &r : kFieldRules) {
        QLineEdit *box = edit(r.name, r.index);
        // Key and focus events of these boxes pass through eventFilter first, which can swallow a
        // key before the box sees it.
        box->installEventFilter(this);
        // A number typed anew is the user's until a step refuses it.
        connect(box, &QLineEdit::textEdited, this, [this, box] { refused_.remove(box); });
    }
    for (int i = 0; i < 3; ++i)
        fb::control(this, QStringLiteral("fraFunktion"), i)->hide();
    for (int k = 0; k < 8; ++k)
        fb::control(this, QStringLiteral("fraLicht"), k)->hide();
    if (install_signal_fields)
        install_signal_fields(*this);
    // The list of LNCVs is empty at this point because it depends on the output;
    // fill_output_editor declares the numbers later. held_text is called when the value is asked
    // for, so it answers from the state of that moment.
    for (QLineEdit *box : findChildren<QLineEdit *>()) {
        if (box->parentWidget()->objectName() == QLatin1String("fraPlatzhalter"))
            stands_for_no_lncv(box, "a never shown stand-in for an empty field of the apply step");
        else
            stands_for_lncvs(box, {}, [this, box] { return held_text(box); });
    }
}

QLineEdit *OutputEditor::edit(const char *name, int index) const
{
    return fb::control<QLineEdit>(this, QLatin1String(name), index);
}
QRadioButton *OutputEditor::radio(const char *name, int index) const
{
    return fb::control<QRadioButton>(this, QLatin1String(name), index);
}
QCheckBox *OutputEditor::check(const char *name, int index) const
{
    return fb::control<QCheckBox>(this, QLatin1String(name), index);
}

void OutputEditor::build_turnout_frame(QWidget *parent)
{
    auto *f = new QGroupBox(parent);
    f->setObjectName(QStringLiteral("fraFunktion_0"));
    auto *g = new QGridLayout(f);
    g->addWidget(fb::new_label(f, QStringLiteral("lblWeichEin"), -1, QString()), 0, 0);
    g->addWidget(fb::new_edit(f, QStringLiteral("txtWeichEin")), 0, 1);
    g->addWidget(fb::new_label(f, QStringLiteral("lblRG"), -1, QString()), 1, 0);
    // Radio buttons with the same parent exclude one another, so the two states get a parent of
    // their own and form one group.
    auto *states = new QWidget(f);
    auto *sl = new QHBoxLayout(states);
    sl->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        QRadioButton *b = fb::new_radio(states, QStringLiteral("optRG"), i, QString());
        connect(b, &QRadioButton::clicked, this, [this] { turnout_recheck(); });
        sl->addWidget(b);
    }
    g->addWidget(states, 1, 1);
    g->addWidget(fb::new_label(f, QStringLiteral("lblZeit"), -1, QString()), 2, 0);
    g->addWidget(fb::new_edit(f, QStringLiteral("txtZeit")), 2, 1);
    g->addWidget(fb::new_label(f, QStringLiteral("lblWeichAus"), -1, QString()), 3, 0);
    g->addWidget(fb::new_edit(f, QStringLiteral("txtWeichAus")), 3, 1);
    g->setColumnStretch(2, 1);
}

void OutputEditor::build_switched_frame(QWidget *parent)
{
    auto *f = new QGroupBox(parent);
    f->setObjectName(QStringLiteral("fraFunktion_1"));
    auto *g = new QGridLayout(f);
    int row = 0;
    g->addWidget(fb::new_label(f, QStringLiteral("lblSchaltAdr"), -1, QString()), row, 0);
    g->addWidget(fb::new_edit(f, QStringLiteral("txtSchaltAdr")), row++, 1);
    g->addWidget(fb::new_label(f, QStringLiteral("lblSchaltRG"), -1, QString()), row, 0);
    auto *states = new QWidget(f);
    auto *sl = new QHBoxLayout(states);
    sl->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        QRadioButton *b = fb::new_radio(states, QStringLiteral("optSchaltRG"), i, QString());
        // Without an address number the choice of a state is not checked yet; the check follows
        // when the address is typed.
        connect(b, &QRadioButton::clicked, this, [this] {
            if (ls::number(edit("txtSchaltAdr")->text()) != 0)
                switched_recheck();
        });
        sl->addWidget(b);
    }
    g->addWidget(states, row++, 1, 1, 3);

    auto *blink = new QCheckBox(f);
    blink->setObjectName(QStringLiteral("chkSchaltBlink"));
    // A user's click emits toggled first and clicked second, so blink_clicked runs twice, with
    // false and then with true. A change made by code emits toggled alone. The enabling therefore
    // belongs to the first form and the user's clean-up to the second.
    connect(blink, &QCheckBox::toggled, this, [this] { blink_clicked(false); });
    connect(blink, &QCheckBox::clicked, this, [this] { blink_clicked(true); });
    g->addWidget(blink, row++, 0, 1, 4);
    for (int i = 0; i < 2; ++i) {
        auto *gen = new QCheckBox(f);
        gen->setObjectName(fb::control_name(QStringLiteral("chkSchaltBlinkgen"), i));
        // Both generator boxes wait for chkSchaltBlink, and each rate box waits for its generator;
        // blink_clicked and generator_clicked do the enabling.
        gen->setEnabled(false);
        connect(gen, &QCheckBox::toggled, this, [this, i] { generator_clicked(i); });
        g->addWidget(gen, row, 0);
        // The rate field stands in the gap of its label's text.
        auto *label = fb::new_label(f, QStringLiteral("Label5"), i, QString());
        label->setEnabled(false);
        QLineEdit *rate = fb::new_edit(f, QStringLiteral("txtSchaltBlinkrate"), i);
        rate->setEnabled(false);
        auto *after = fb::new_label(f, QStringLiteral("Label5b"), i, QString());
        g->addWidget(label, row, 1);
        g->addWidget(rate, row, 2);
        g->addWidget(after, row++, 3);
    }
    g->addWidget(fb::new_label(f, QStringLiteral("Label6"), 0, QString()), row, 0);
    g->addWidget(fb::new_note(f, QStringLiteral("Label7"), 0, QString()), row++, 1, 1, 3);
    auto *timed = new QCheckBox(f);
    timed->setObjectName(QStringLiteral("chkSchaltzeit"));
    connect(timed, &QCheckBox::toggled, this, [this] { timed_clicked(false); });
    connect(timed, &QCheckBox::clicked, this, [this] { timed_clicked(true); });
    g->addWidget(timed, row++, 0, 1, 4);
    auto *l17 = fb::new_label(f, QStringLiteral("Label17"), -1, QString());
    l17->setEnabled(false);
    g->addWidget(l17, row, 0);
    QLineEdit *limit = fb::new_edit(f, QStringLiteral("txtZeitBegr"));
    limit->setEnabled(false);
    g->addWidget(limit, row++, 1);
    g->setColumnStretch(4, 1);
}

void OutputEditor::build_signal_frame(QWidget *parent)
{
    auto *f = new QGroupBox(parent);
    f->setObjectName(QStringLiteral("fraFunktion_2"));
    auto *h = new QHBoxLayout(f);
    auto *kinds = new QVBoxLayout;
    for (int k = 0; k < 8; ++k) {
        QRadioButton *b = fb::new_radio(f, QStringLiteral("optLicht"), k, QString());
        // toggled, unlike clicked, also reports a choice made by code, and the fill relies on that
        // to show the frame of the kind. The button that loses the choice emits toggled as well,
        // with on = false, and must not bring its old frame back.
        connect(b, &QRadioButton::toggled, this, [this, k](bool on) {
            if (on)
                show_signal_frame(k);
        });
        kinds->addWidget(b);
    }
    kinds->addStretch(1);
    h->addLayout(kinds);

    auto *frames = new QVBoxLayout;
    // Kind 0: one address, the state this output lights for, the pair's other output.
    auto *f0 = new QGroupBox(f);
    f0->setObjectName(QStringLiteral("fraLicht_0"));
    auto *g0 = new QGridLayout(f0);
    g0->addWidget(fb::new_label(f0, QStringLiteral("Label8"), -1, QString()), 0, 0);
    g0->addWidget(fb::new_edit(f0, QStringLiteral("txtLichtAdrEin_A")), 0, 1);
    g0->addWidget(fb::new_label(f0, QStringLiteral("Label9"), -1, QString()), 1, 0);
    auto *rg = new QWidget(f0);
    auto *rgl = new QHBoxLayout(rg);
    rgl->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i)
        rgl->addWidget(fb::new_radio(rg, QStringLiteral("optLichtRG_A"), i, QString()));
    g0->addWidget(rg, 1, 1);
    g0->addWidget(fb::new_label(f0, QStringLiteral("Label10"), -1, QString()), 2, 0);
    g0->addWidget(fb::new_label(f0, QStringLiteral("lblColor"), -1, QString()), 2, 1);
    g0->addWidget(fb::new_edit(f0, QStringLiteral("txtLichtAdrAus_A")), 2, 2);
    frames->addWidget(f0);

    const auto &layouts = signal_frame_layouts();
    for (int k = 1; k < 8; ++k) {
        const SignalFrameLayout &s = layouts[static_cast<size_t>(k)];
        auto *fk = new QGroupBox(f);
        fk->setObjectName(fb::control_name(QStringLiteral("fraLicht"), k));
        auto *gk = new QGridLayout(fk);
        int row = 0;
        // The hidden third field is built like the others and then hidden, so that its text can be
        // filled and read under the same naming scheme.
        const int fields = s.field_count + (s.hidden_third ? 1 : 0);
        for (int i = 0; i < fields; ++i) {
            const FrameLabel &fl = s.field_labels[static_cast<size_t>(i)];
            auto *label = fb::new_label(fk, QLatin1String(fl.name), fl.index, QString());
            QLineEdit *box = fb::new_edit(fk, QLatin1String(s.fields), i);
            box->setText(kDash);
            if (i >= s.field_count) {
                label->hide();
                box->hide();
            }
            gk->addWidget(label, row, 0);
            gk->addWidget(box, row++, 1);
        }
        gk->addWidget(fb::new_label(fk, QLatin1String(s.heading.name), s.heading.index, QString()), row++, 0, 1, 2);
        for (int i = 0; i < s.list_count; ++i) {
            const FrameLabel &lamp = s.lamp_labels[static_cast<size_t>(i)];
            gk->addWidget(fb::new_label(fk, QLatin1String(lamp.name), lamp.index, QString()), row, 0);
            gk->addWidget(fb::new_label(fk, QLatin1String(s.list), i, kDash), row++, 1);
        }
        // A note number of 0 means that the kind has no note. Kinds 4 to 7 get the indexes 1 to 4,
        // because Label6_0 and Label7_0 belong to the switched-output frame.
        if (s.note) {
            gk->addWidget(fb::new_label(fk, QStringLiteral("Label6"), k - 3, QString()), row, 0);
            gk->addWidget(fb::new_note(fk, QStringLiteral("Label7"), k - 3, QString()), row++, 1);
        }
        auto *auto_box = new QCheckBox(fk);
        auto_box->setObjectName(QString::fromUtf8(s.check));
        auto_box->hide();
        gk->addWidget(auto_box, row, 0);
        gk->setColumnStretch(2, 1);
        frames->addWidget(fk);
    }

    // Placeholders that stand for empty fields and for no function; never shown.
    auto *holder = new QGroupBox(f);
    holder->setObjectName(QStringLiteral("fraPlatzhalter"));
    auto *hl = new QHBoxLayout(holder);
    // The "0" in these boxes is a real value and not the dash of an empty entry;
    // prepare_output_editor puts it back on every reset. delete_clicked uses the first four.
    for (int i = 0; i < 6; ++i) {
        QLineEdit *t = fb::new_edit(holder, QStringLiteral("Text1"), i);
        t->setText(QStringLiteral("0"));
        hl->addWidget(t);
    }
    // delete_clicked takes index 14, the last of these, so the count cannot shrink without
    // changing it there.
    for (int i = 0; i < 15; ++i)
        hl->addWidget(fb::new_radio(holder, QStringLiteral("Option1"), i, QString()));
    hl->addWidget(fb::new_label(holder, QStringLiteral("Label15"), -1, QString()));
    holder->hide();
    frames->addWidget(holder);
    frames->addStretch(1);
    h->addLayout(frames, 1);
}

void OutputEditor::set_captions()
{
    // The caption goes in by widget type, since a group box has a title where labels and buttons
    // have a text. Controls of another type are left as they are.
    const auto set = [this](const QString &name, int index, int text) {
        QWidget *w = control(name, index);
        if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(get_text(text));
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            b->setText(get_text(text));
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            g->setTitle(get_text(text));
    };
    const int functions[3] = {1214, 1213, 1212};
    const int frames[3] = {1205, 1191, 1181};
    for (int i = 0; i < 3; ++i) {
        set(QStringLiteral("optFunktion"), i, functions[i]);
        set(QStringLiteral("fraFunktion"), i, frames[i]);
    }
    // The option texts run downwards: kind 0 takes text 1190 and kind 7 takes 1183. The frame
    // titles follow no such order and come from the layout table.
    for (int k = 0; k < 8; ++k) {
        set(QStringLiteral("optLicht"), k, 1190 - k);
        set(QStringLiteral("fraLicht"), k, signal_frame_layouts()[static_cast<size_t>(k)].caption);
    }
    set(QStringLiteral("Label15"), -1, 1182);
    set(QStringLiteral("cmdUebernehmen"), -1, 1215);
    set(QStringLiteral("cmdLoeschen"), -1, 1100);
    set(QStringLiteral("cmdAbbrechen"), -1, 1101);
    // Turnout frame.
    set(QStringLiteral("lblWeichEin"), -1, 1211);
    set(QStringLiteral("lblRG"), -1, 1210);
    set(QStringLiteral("optRG"), 0, 1207);
    set(QStringLiteral("optRG"), 1, 1206);
    set(QStringLiteral("lblZeit"), -1, 1209);
    set(QStringLiteral("lblWeichAus"), -1, 1208);
    // Switched-output frame.
    set(QStringLiteral("lblSchaltAdr"), -1, 1204);
    set(QStringLiteral("lblSchaltRG"), -1, 1203);
    const int states[4] = {1197, 1196, 1216, 1217};
    for (int i = 0; i < 4; ++i)
        set(QStringLiteral("optSchaltRG"), i, states[i]);
    set(QStringLiteral("chkSchaltBlink"), -1, 1195);
    set(QStringLiteral("chkSchaltBlinkgen"), 0, 1194);
    set(QStringLiteral("chkSchaltBlinkgen"), 1, 1193);
    for (int i = 0; i < 2; ++i) {
        // "Blinkrate n: 1 x blinken pro", blanks, "Sekunde (0,1 - 25,5)": the field sits in the gap.
        const QString text = get_text(1202 - i);
        // Three blanks in a row mark the gap. "Blinkrate 1: 1 x blinken pro", blanks, "Sekunde
        // (0,1 - 25,5)" is split into the part before and the part after the field. A text without
        // such a gap goes whole into the first label and leaves the second empty.
        const int gap = text.indexOf(QStringLiteral("   "));
        fb::control<QLabel>(this, QStringLiteral("Label5"), i)->setText(gap < 0 ? text : text.left(gap).trimmed());
        fb::control<QLabel>(this, QStringLiteral("Label5b"), i)->setText(gap < 0 ? QString() : text.mid(gap).trimmed());
    }
    set(QStringLiteral("Label6"), 0, 1200);
    set(QStringLiteral("Label7"), 0, 1199);
    set(QStringLiteral("chkSchaltzeit"), -1, 1192);
    set(QStringLiteral("Label17"), -1, 1198);
    // Light-signal frames.
    set(QStringLiteral("Label8"), -1, 1180);
    set(QStringLiteral("Label9"), -1, 1179);
    set(QStringLiteral("Label10"), -1, 1178);
    set(QStringLiteral("optLichtRG_A"), 0, 1177);
    set(QStringLiteral("optLichtRG_A"), 1, 1176);
    for (int k = 1; k < 8; ++k) {
        const SignalFrameLayout &s = signal_frame_layouts()[static_cast<size_t>(k)];
        // The label arrays have a fixed size and kinds with fewer labels leave slots at text 0;
        // those have no control name to look up.
        for (const FrameLabel &l : s.field_labels)
            if (l.text)
                set(QLatin1String(l.name), l.index, l.text);
        set(QLatin1String(s.heading.name), s.heading.index, s.heading.text);
        for (const FrameLabel &l : s.lamp_labels)
            if (l.text)
                set(QLatin1String(l.name), l.index, l.text);
        // The index k - 3 must match the one used when build_signal_frame created these labels.
        if (s.note) {
            set(QStringLiteral("Label6"), k - 3, s.hint);
            set(QStringLiteral("Label7"), k - 3, s.note);
        }
        set(QLatin1String(s.check), -1, s.check_text);
    }
}

void OutputEditor::fill()
{
    // The function survives if the same output comes back with unchanged LNCVs, because
    // fill_output_editor then keeps the open frame and the typed text that belong to it.
    if (!refill_of_same())
        current_function = 0;
    refresh_signal_decoder_form();
}

void OutputEditor::after_activate()
{
    fb::control<QGroupBox>(this, QStringLiteral("fraAuswahl"))
        ->setTitle(get_text(1092) + QString::number(current_output) + get_text(1093));
    if (current_output == 0)
        prepare_output_editor();
    set_editor_help_ids();
}

bool OutputEditor::refill_of_same() const
{
    // filled_values_ is empty until an output has been filled and again after
    // prepare_output_editor, so a blanked page does not count as the same. Otherwise the output
    // number must match and the output's LNCVs must equal the copy taken at the fill.
    return filled_values_ && filled_output_ == current_output &&
           ls::output_unchanged(*filled_values_, lncv_values, current_output);
}

void OutputEditor::prepare_output_editor()
{
    // Dropping the copy first makes refill_of_same false for the rest of the reset, so held_text
    // answers from the decoded table and not from boxes that are half cleared.
    filled_values_.reset();
    refused_.clear();
    begun_.clear();
    current_function = 0;
    apply_->setEnabled(false);
    for (int i = 0; i < 3; ++i)
        fb::control(this, QStringLiteral("fraFunktion"), i)->hide();
    for (int k = 0; k < 8; ++k)
        fb::control(this, QStringLiteral("fraLicht"), k)->hide();
    // The options go before the check boxes. Unchecking a box further down runs address_recheck
    // through its toggled signal, and with no optSchaltRG chosen switched_recheck ends without
    // checking a half-cleared page.
    for (QRadioButton *b : findChildren<QRadioButton *>())
        fb::choose(b, false);
    for (int i = 0; i < 2; ++i) {
        edit("txtSchaltBlinkrate", i)->setText(kDash);
        check("chkSchaltBlinkgen", i)->setChecked(false);
    }
    // The placeholders go back to "0" and the real entry boxes to "-", which stands for no value.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setText(e->objectName().startsWith(QLatin1String("Text1_")) ? QStringLiteral("0") : kDash);
    for (const SignalFrameLayout &s : signal_frame_layouts())
        for (int i = 0; i < s.list_count; ++i)
            fb::control<QLabel>(this, QLatin1String(s.list), i)->setText(kDash);
    check("chkSchaltBlink")->setChecked(false);
    check("chkSchaltzeit")->setChecked(false);
    fb::control<QLabel>(this, QStringLiteral("lblColor"))->setText(QString());
}

void OutputEditor::fill_output_editor()
{
    const int n = current_output;
    // Every box stands for the LNCVs of the output shown.
    QList<int> own;
    for (int l : ls::output_lncvs(n))
        own << l;
    for (QLineEdit *box : findChildren<QLineEdit *>())
        if (declared_shown(box))
            declare_lncvs(box, own);
    // So do its function, kind, state and colour options and its check boxes:
    // the output's entry is every control of the page that the apply step reads.
    for (QAbstractButton *b : findChildren<QAbstractButton *>())
        if (stores_on_apply(b))
            declare_lncvs(b, own);
    // Where the output's own LNCVs did not change (the expert view and back, a
    // write), the page keeps the function the user chose and what they typed
    // and have not taken over.
    if (refill_of_same()) {
        // The table may have been reset since the page was filled, for example by
        // return_to_overview or the overview's refresh. The record is decoded again for the later
        // apply step although the page itself stays untouched.
        if (output_table[static_cast<size_t>(n)].unset())
            ls::decode_signal_outputs(lncv_values, output_table);
        return;
    }
    prepare_output_editor();
    // An invalid output leaves the blank page and takes no copy, so the next fill starts from
    // scratch.
    if (!ls::valid_output(n))
        return;
    // The copy is taken when the function ends, on whichever branch. While the boxes are being
    // written the page still counts as unfilled, so nothing half written passes for the user's
    // entry.
    const auto filled = qScopeGuard([this, n] {
        filled_output_ = n;
        filled_values_ = lncv_values;
    });
    if (output_table[static_cast<size_t>(n)].unset())
        ls::decode_signal_outputs(lncv_values, output_table);
    // 0 to 7 are the light-signal kinds and serve directly as the optLicht index, 25 is a turnout,
    // and 21, 22 and 29 are switched outputs. Another value leaves the page blank with no function
    // chosen.
    const int d = output_table[static_cast<size_t>(n)].Definition;
    if (d >= 0 && d <= 7) {
        fb::choose(radio("optFunktion", 2), true);
        show_function_frame(2);
        fb::choose(radio("optLicht", d), true);
        fill_output_fields();
    } else if (d == 25) {
        fb::choose(radio("optFunktion", 0), true);
        show_function_frame(0);
        fill_output_fields();
    } else if (d == 21 || d == 22 || d == 29) {
        fb::choose(radio("optFunktion", 1), true);
        show_function_frame(1);
        fill_output_fields();
    }
}

void OutputEditor::show_function_frame(int index)
{
    if (index < 0 || index > 2)
        return;
    for (int i = 0; i < 3; ++i)
        fb::control(this, QStringLiteral("fraFunktion"), i)->setVisible(i == index);
    // Moving to the turnout or switched-output function also drops the signal kind. A later return
    // to the signal function starts with no kind chosen and no inner frame open.
    if (index < 2) {
        for (int k = 0; k < 8; ++k) {
            fb::control(this, QStringLiteral("fraLicht"), k)->hide();
            fb::choose(radio("optLicht", k), false);
        }
    }
    current_function = index + 1;
}

void OutputEditor::show_signal_frame(int index)
{
    for (int k = 0; k < 8; ++k)
        fb::control(this, QStringLiteral("fraLicht"), k)->setVisible(k == index);
}

void OutputEditor::fill_output_fields()
{
    const int n = current_output;
    const OutputRecord &r = output_table[static_cast<size_t>(n)];
    // The boxes keep the dashes that prepare_output_editor wrote.
    if (r.Adresse == kNoValue)
        return;
    // held_text takes its answers from the same function, so what the page shows and what it
    // reports for an unedited output cannot drift apart.
    const QHash<QString, QString> texts = output_box_texts(output_table, n);
    const auto show = [this, &texts](const QString &name) {
        fb::control<QLineEdit>(this, name)->setText(texts.value(name, kDash));
    };
    const int d = r.Definition;
    if (d == 25 || d == 0) {
        if (d == 25) {
            for (const char *name : {"txtWeichEin", "txtWeichAus", "txtZeit"})
                show(QLatin1String(name));
            // A Stat outside 0 and 1 leaves both options unchosen, and turnout_recheck then waits
            // until the user picks one.
            if (r.Stat == 0 || r.Stat == 1)
                fb::choose(radio("optRG", r.Stat), true);
        } else {
            show(QStringLiteral("txtLichtAdrEin_A"));
            show(QStringLiteral("txtLichtAdrAus_A"));
            if (r.Stat == 0 || r.Stat == 1)
                fb::choose(radio("optLichtRG_A", r.Stat), true);
        }
        return;
    }
    if (d >= 1 && d <= 7) {
        const SignalFrameLayout &s = signal_frame_layouts()[static_cast<size_t>(d)];
        for (int i = 0; i < s.field_count + (s.hidden_third ? 1 : 0) && i < 3; ++i)
            show(fb::control_name(QLatin1String(s.fields), i));
        for (int i = 0; i < s.list_count; ++i)
            fb::control<QLabel>(this, QLatin1String(s.list), i)
                ->setText(QString::number(r.Aus[static_cast<size_t>(i)]));
        return;
    }
    if (d != 21 && d != 22 && d != 29)
        return;
    // The address is written before the check boxes are set, because their toggled handlers call
    // address_recheck, which reads this box.
    show(QStringLiteral("txtSchaltAdr"));
    if (r.Stat >= 0 && r.Stat <= 3)
        fb::choose(radio("optSchaltRG", r.Stat), true);
    if ((d == 21 || d == 29) && r.Schaltzeit > 0) {
        check("chkSchaltzeit")->setChecked(true);
        show(QStringLiteral("txtZeitBegr"));
    }
    if (d == 21)
        return;
    const int bf = r.Blinkfunktion;
    if (bf < 1 || bf > 3) {
        check("chkSchaltBlink")->setChecked(false);
        return;
    }
    for (int g = 1; g <= 2; ++g) {
        const double rate = g == 1 ? r.Blinkrate1 : r.Blinkrate2;
        if (!(bf & g) || rate == -1.0)
            continue;
        // Setting these boxes works through their toggled handlers: chkSchaltBlink enables the
        // generators, and a checked generator enables its rate box. With Blinkfunktion 2 just the
        // second generator and its rate come on.
        check("chkSchaltBlink")->setChecked(true);
        check("chkSchaltBlinkgen", g - 1)->setChecked(true);
        show(fb::control_name(QStringLiteral("txtSchaltBlinkrate"), g - 1));
    }
}

// The answer has three possible sources: the box itself while the page still holds the user's
// entry, the text from when the focus came in if a step refused the number, and otherwise the
// decoded table.
QString OutputEditor::held_text(const QLineEdit *box) const
{
    // The page keeps what was typed and not taken over while the output's LNCVs
    // hold what they held when it was filled: the entry is the page's until
    // "Übernehmen" takes it into the LNCVs. A number a step refused is not.
    if (refill_of_same())
        return refused_.contains(box) ? begun_.value(box, box->text()) : box->text();
    // Decoding goes into a copy, so asking what a box stands for leaves output_table as it was.
    OutputTable table = output_table;
    const int n = current_output;
    if (ls::valid_output(n) && table[static_cast<size_t>(n)].unset())
        ls::decode_signal_outputs(lncv_values, table);
    return output_box_texts(table, n).value(box->objectName(), kDash);
}

ls::OutputEntry OutputEditor::entry_of(const std::array<QPointer<QWidget>, 6> &c) const
{
    ls::OutputEntry e;
    for (size_t k = 0; k < 4; ++k)
        e.text[k] = text_of(c[k]);
    // The index is kept apart from the checked state, because an option can fill the slot without
    // being chosen.
    e.option = index_of(c[4]);
    auto *opt = qobject_cast<QRadioButton *>(c[4].data());
    e.option_chosen = opt && opt->isChecked();
    // With state 2 chosen on the switched-output frame, slot 4 gives option 2 and slot 5, which
    // holds optSchaltRG_0, gives -1. It gives 0 when state 0 is the one chosen.
    auto *opt5 = qobject_cast<QRadioButton *>(c[5].data());
    e.option5 = opt5 && opt5->isChecked() ? index_of(opt5) : -1;
    e.timed = check("chkSchaltzeit")->isChecked();
    e.blink = check("chkSchaltBlink")->isChecked();
    e.gen = {check("chkSchaltBlinkgen", 0)->isChecked(), check("chkSchaltBlinkgen", 1)->isChecked()};
    // Just kind 6 has this box, so its object name in slot 2 tells that the entry includes the
    // hidden third address.
    e.hidden_third = c[2] && c[2]->objectName() == QLatin1String("txtLicht_g_2");
    return e;
}

void OutputEditor::check_output_input(QWidget *c0, QWidget *c1, QWidget *c2, QWidget *c3, QWidget *c4, QWidget *c5)
{
    const std::array<QPointer<QWidget>, 6> controls{c0, c1, c2, c3, c4, c5};
    // The verdict depends on current_function as well as on the texts, so show_function_frame must
    // have run for the frame the controls come from.
    const ls::Verdict v = ls::check_output_input(current_function, current_output, entry_of(controls));
    // A key released while the refusal is still open must not stack a second one.
    static bool refusal_open = false;
    if (v == ls::Verdict::RefuseMessage && !refusal_open) {
        refusal_open = true;
        ui::message_box(get_text(8180) + QString::number(current_output) + get_text(8181), ui::Critical);
        refusal_open = false;
    }
    // Any refusal, with a message or without, takes the apply button back. output_editor_controls
    // keeps its earlier content, which a click cannot reach while the button is disabled.
    if (v != ls::Verdict::Pass) {
        apply_->setEnabled(false);
        output_edit_pending = false;
        return;
    }
    mark_output_edited();
    output_editor_controls = controls;
}

void OutputEditor::mark_output_edited()
{
    // Without a chosen function there is nothing to store, so neither the flag nor the button
    // changes. The modified state is refreshed in both cases.
    if (current_function != 0) {
        output_edit_pending = true;
        apply_->setEnabled(true);
    }
    fb::refresh_modified_state();
}

bool OutputEditor::confirm_output_change()
{
    const QString crlf = QStringLiteral("\r\n");
    // Anything but Yes gives up the entry and has already gone back to the overview when false is
    // returned; the caller just has to stop.
    const int answer =
        ui::message_box(get_text(8177) + crlf + get_text(8178) + crlf + get_text(8179), ui::YesNo | ui::Question);
    if (answer == ui::Yes)
        return true;
    return_to_overview();
    return false;
}

void OutputEditor::show_overview()
{
    hide_editor_form(this);
    EditorForm *overview = editor_form(QStringLiteral("frm74310"));
    current_editor_form = overview;
    show_editor_form(overview);
}

void OutputEditor::return_to_overview()
{
    // The reset marks the records as unset, so the next fill decodes them from lncv_values again.
    // What was typed and not applied is gone after this.
    ls::reset_output_table(output_table);
    prepare_output_editor();
    show_overview();
}

void OutputEditor::apply_clicked()
{
    // Disabled before the question opens, so the button cannot be pressed a second time for the
    // same entry.
    apply_->setEnabled(false);
    if (output_edit_pending && !confirm_output_change())
        return;
    // entry_of reads the texts and options from the live controls at this moment.
    // prepare_output_editor overwrites them with dashes and sets current_function to 0, so it has
    // to follow.
    ls::apply_and_encode(output_table, lncv_values, output_edit_pending, current_function, current_output,
                         entry_of(output_editor_controls));
    prepare_output_editor();
    fb::refresh_modified_state();
    show_overview();
}

void OutputEditor::delete_clicked()
{
    const QString crlf = QStringLiteral("\r\n");
    const int answer =
        ui::message_box(get_text(1089) + crlf + get_text(1090) + crlf + get_text(1091), ui::YesNo | ui::Question);
    // Declining, an invalid output number and a record that was not decoded share one way out:
    // back to the overview with the LNCVs unchanged.
    if (answer != ui::Yes || !ls::valid_output(current_output) ||
        output_table[static_cast<size_t>(current_output)].unset()) {
        return_to_overview();
        return;
    }
    // The slots may still point at the boxes of the last passing input. They are turned to the
    // placeholders, so an entry built from them has "0" in its four texts and an option that is
    // not chosen.
    for (int k = 0; k < 4; ++k)
        output_editor_controls[static_cast<size_t>(k)] = fb::control(this, QStringLiteral("Text1"), k);
    output_editor_controls[4] = fb::control(this, QStringLiteral("Option1"), 14);
    const int function = current_function;
    ls::delete_output(output_table, lncv_values, current_output, function);
    // The deleted output has no entry left to store, so the next apply must not take one for
    // pending.
    output_edit_pending = false;
    prepare_output_editor();
    return_to_overview();
}

// --- Turnout and switched-output fields ----------------------------------------

void OutputEditor::turnout_recheck()
{
    // Without a chosen state nothing is checked, so an address or time alone does not enable the
    // apply button. The click on a state runs this again.
    for (int i = 0; i < 2; ++i)
        if (radio("optRG", i)->isChecked()) {
            // Slot order for a turnout: address, time, partner output. The partner box fills slot
            // 3 as well and optSchaltRG_0 fills slot 5, since this frame has three boxes and one
            // option group to offer.
            check_output_input(edit("txtWeichEin"), edit("txtZeit"), edit("txtWeichAus"), edit("txtWeichAus"),
                               radio("optRG", i), radio("optSchaltRG", 0));
            return;
        }
}

void OutputEditor::switched_recheck()
{
    for (int k = 0; k < 4; ++k)
        if (radio("optSchaltRG", k)->isChecked()) {
            // Slot order for a switched output: address, both blink rates, time limit, then the
            // chosen state. check_output_input and apply_clicked rely on this order.
            check_output_input(edit("txtSchaltAdr"), edit("txtSchaltBlinkrate", 0), edit("txtSchaltBlinkrate", 1),
                               edit("txtZeitBegr"), radio("optSchaltRG", k), radio("optSchaltRG", 0));
            return;
        }
}

void OutputEditor::address_recheck()
{
    // An empty or zero address becomes the dash and ends here without a check, so the state of the
    // apply button does not change.
    if (ls::number(edit("txtSchaltAdr")->text()) == 0) {
        edit("txtSchaltAdr")->setText(kDash);
        return;
    }
    switched_recheck();
}

void OutputEditor::time_cut(QLineEdit *box)
{
    const QString t = box->text();
    const double v = ls::number(t);
    // One character is cut from the end when the number is outside 0 to 12.75: "12.8" becomes
    // "12.". The small negative limit lets zero pass despite rounding.
    if (!t.isEmpty() && (v < -0.00001 || v > 12.75)) {
        box->setText(t.left(t.size() - 1));
        box->selectAll();
    }
}

void OutputEditor::blink_clicked(bool user)
{
    const bool on = check("chkSchaltBlink")->isChecked();
    // The program's form sets the enabling and the note, and also runs on a user's click. The
    // user's form just empties the rates when blinking is switched off.
    if (!user) {
        auto *note = fb::control<QLabel>(this, QStringLiteral("Label7"), 0);
        if (on) {
            for (int i = 0; i < 2; ++i)
                check("chkSchaltBlinkgen", i)->setEnabled(true);
            const int n = current_output;
            // The note depends on the group of the output: 1 to 8 take text 1094, 9 to 16 take
            // 1095 and 17 to 20 take 1096. A higher number leaves the old text.
            if (n <= 8)
                note->setText(get_text(1094));
            else if (n <= 16)
                note->setText(get_text(1095));
            else if (n <= 20)
                note->setText(get_text(1096));
        } else {
            note->setText(get_text(1097));
            for (int i = 0; i < 2; ++i) {
                // Unchecking runs generator_clicked, which empties and disables the rate. That in
                // turn unchecks chkSchaltBlink, which is already off, so no further signal follows
                // and the calls end.
                check("chkSchaltBlinkgen", i)->setChecked(false);
                check("chkSchaltBlinkgen", i)->setEnabled(false);
            }
        }
    } else if (!on) {
        for (int i = 0; i < 2; ++i) {
            check("chkSchaltBlinkgen", i)->setChecked(false);
            edit("txtSchaltBlinkrate", i)->setText(kDash);
        }
    }
    address_recheck();
}

void OutputEditor::generator_clicked(int index)
{
    const bool on = check("chkSchaltBlinkgen", index)->isChecked();
    fb::control(this, QStringLiteral("Label5"), index)->setEnabled(on);
    QLineEdit *rate = edit("txtSchaltBlinkrate", index);
    if (on) {
        rate->setEnabled(true);
    } else {
        rate->setText(kDash);
        rate->setEnabled(false);
    }
    // Blinking without a generator has no rate, so the last generator to go off takes
    // chkSchaltBlink with it. This enters blink_clicked(false), whose setChecked(false) calls find
    // both generators off already and emit nothing.
    if (!check("chkSchaltBlinkgen", 0)->isChecked() && !check("chkSchaltBlinkgen", 1)->isChecked())
        check("chkSchaltBlink")->setChecked(false);
    address_recheck();
}

void OutputEditor::timed_clicked(bool user)
{
    const bool on = check("chkSchaltzeit")->isChecked();
    QLineEdit *limit = edit("txtZeitBegr");
    QWidget *label = fb::control(this, QStringLiteral("Label17"));
    // Code that unchecks the box just disables the field and leaves its text, which
    // prepare_output_editor sets to "-" itself. The user's uncheck replaces the text here.
    if (!user) {
        limit->setEnabled(on);
        label->setEnabled(on);
        // A fill also sets this box while the page may still be hidden; the focus moves just when
        // the page is on screen.
        if (on && isVisible())
            limit->setFocus();
    } else if (!on) {
        limit->setText(kDash);
        limit->setEnabled(false);
        label->setEnabled(false);
    }
    address_recheck();
}

void OutputEditor::focus_in(QLineEdit *box)
{
    if (is(box, "txtWeichEin") || is(box, "txtWeichAus")) {
        box->selectAll();
    } else if (is(box, "txtZeit")) {
        const QString t = box->text();
        box->selectAll();
        if (t == kDash)
            return;
        const double v = ls::number(t);
        // A text that begins with a decimal sign counts as still being typed and is not cut.
        // Others must lie between 0 and 12.75, as in time_cut.
        if (!t.isEmpty() && !t.startsWith(u'.') && !t.startsWith(u',') && (v < -0.00001 || v > 12.75)) {
            box->setText(t.left(t.size() - 1));
            box->selectAll();
        }
    } else {
        select_or_clear_numeric_text(box);
    }
}

void OutputEditor::focus_out(QLineEdit *box)
{
    if (is(box, "txtZeit")) {
        QString t = box->text();
        // Without a comma the text stays as typed. With one it is changed to a point and then
        // checked: "12,8" becomes "12.8", exceeds 12.75 and is cut to "12."; "0,05" falls below
        // 0.1 and is cut to "0.0".
        if (!t.contains(u','))
            return;
        t.replace(u',', u'.');
        box->setText(t);
        const double v = ls::number(t);
        if (!t.isEmpty() && (v < 0.1 || v > 12.75)) {
            box->setText(t.left(t.size() - 1));
            box->selectAll();
        }
    } else if (!is(box, "txtSchaltBlinkrate", 0) && !is(box, "txtSchaltBlinkrate", 1)) {
        // Reached by the numeric boxes and the time limit. The two blink rates are left out and
        // keep a typed zero.
        show_dash_for_zero(box);
    }
}

void OutputEditor::note_refusal(QLineEdit *box, const QString &typed)
{
    const auto has_digit = [](const QString &t) {
        return std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
    };
    // Comma and point count as the same decimal sign, so turning "2,5" into "2.5" is no refusal.
    const auto value = [](QString t) { return ls::number(t.replace(u',', u'.')); };
    const QString now = box->text();
    // An unchanged text is no refusal, and neither is a typed text without digits, such as a dash.
    if (now == typed || !has_digit(typed))
        return;
    // Compares the number and not the spelling: "12.8" cut to "12." changes the value, and "25"
    // replaced by "-" leaves no digit, so both are noted. held_text then reports the text from
    // before the entry.
    if (!has_digit(now) || value(now) != value(typed))
        refused_.insert(box);
}

void OutputEditor::entry_left(QLineEdit *box)
{
    // The framework has put the held text back; the check takes it as the entry.
    if (!refused_.remove(box))
        return;
    if (current_function == ls::Turnout)
        turnout_recheck();
    else if (current_function == ls::Switched)
        switched_recheck();
}

void OutputEditor::key_released(QLineEdit *box, int key)
{
    const QString typed = box->text();
    // Runs at every return below and compares the text as the user left it with what the cuts and
    // checks made of it. The copy must be taken before the first of them.
    const auto refusal = qScopeGuard([this, box, typed] { note_refusal(box, typed); });
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (is(box, "txtZeit") || is(box, "txtZeitBegr")) {
        time_cut(box);
        if (enter)
            return;
        // The second pass catches a text that is two characters too long: "1280" becomes "128" in
        // the first and "12" in the second. A text already in range passes unchanged.
        time_cut(box);
        if (is(box, "txtZeit")) {
            turnout_recheck();
        } else {
            switched_recheck();
            // The cut leaves the text selected, and the next key would replace it; the cursor goes
            // to the end so that typing goes on.
            box->end(false);
        }
        return;
    }
    if (enter)
        return;
    if (is(box, "txtWeichEin")) {
        turnout_recheck();
    } else if (is(box, "txtWeichAus")) {
        if (ls::number(box->text()) == 0)
            box->setText(kDash);
        const double p = ls::number(box->text());
        // The partner must be an output from 1 to 20: "21" is replaced by "-" and the apply button
        // goes off. The re-check that follows then judges the entry with the dash in it.
        if (p < 1 || p > 20) {
            box->setText(kDash);
            apply_->setEnabled(false);
        }
        turnout_recheck();
    } else if (is(box, "txtSchaltAdr")) {
        address_recheck();
    } else {
        // Left for the two blink rates, whose check needs the whole switched-output entry.
        switched_recheck();
        box->end(false);
    }
}

bool OutputEditor::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    const FieldRule *rule = box ? rule_of(box) : nullptr;
    if (!rule)
        return EditorForm::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        // Remembers which box received the key press, so that its release and the loss of focus
        // are put down to typing in this box.
        keys_for_ = box;
        // Discarded keys end here and reach neither the box nor the base class. The time takes
        // digits, comma and point; rates and the time limit also take "-", the sign for no value.
        if (rule->keys == Keys::Numeric) {
            if (numeric_key_discarded(static_cast<QKeyEvent *>(event)))
                return true;
        } else if (filter_decimal_key(box, event,
                                      rule->keys == Keys::Time ? QStringLiteral("0123456789,.")
                                                               : QStringLiteral("0123456789.,-"))) {
            return true;
        }
        break;
    case QEvent::KeyRelease: {
        // The release of the Tab that brought the focus is no key of this box:
        // its re-check would put the "-" back behind the selection.
        auto *k = static_cast<QKeyEvent *>(event);
        // A key held down sends repeated releases; just the last, real one starts the check, so
        // the checks do not run for each repeated character.
        if (!k->isAutoRepeat() && keys_for_ == box)
            key_released(box, k->key());
        break;
    }
    case QEvent::FocusIn:
        keys_for_ = nullptr;
        // Keeps the text from before the entry. held_text gives it back if a step refuses the
        // number typed afterwards.
        if (moves_keyboard(static_cast<QFocusEvent *>(event)))
            begun_.insert(box, box->text());
        focus_in(box);
        select_whole_after_click(box, static_cast<QFocusEvent *>(event));
        break;
    case QEvent::FocusOut: {
        const QString typed = box->text();
        focus_out(box);
        // focus_out may shorten the text or replace it by a dash. This counts as a refusal just
        // after a key press in this box, not when the focus merely passed through.
        if (keys_for_ == box)
            note_refusal(box, typed);
        break;
    }
    default:
        // The event type comes from a call and is compared here, outside the case labels. It means
        // that the entry is over, and a refused number is then checked again with the held text.
        if (event->type() == entry_left_event())
            entry_left(box);
        break;
    }
    // Events that were not swallowed go on to the framework after the page's own steps, so its
    // handling of keys and focus still takes place.
    return EditorForm::eventFilter(watched, event);
}
