#pragma once
// AutomationEditorControls: every control the automation core looks up on a
// page, by page Tag and generation, with its kind and the Tag it must carry.
// The pages of both generations are built to it; a page issue runs
// check_automation_controls on its real page, and the tests build harness
// pages from the same data.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

enum class ControlKind { TextBox, CheckBox, OptionButton, Slider, Label, Frame, ComboBox, TabStrip };

struct ControlSpec {
    QString name;
    int index = -1; // -1: not part of a control array (objectName is the plain name)
    ControlKind kind = ControlKind::TextBox;
    QString tag;   // the Tag the control must carry; empty when none is read
    int items = 0; // tabs of a tab strip, entries of a combo box (at least)

    QString object_name() const;
};

// Page Tags of the automation editors.
const QStringList &automation_page_tags();

// The controls of a page with this Tag in generation 1 or 2 (empty for other Tags).
QList<ControlSpec> automation_editor_controls(const QString &page_tag, int generation);

// What the page lacks of its contract: one line per missing control, control of
// the wrong kind or wrong Tag, and for a page whose own Tag differs. Empty when
// the page carries it all.
QStringList check_automation_controls(const QWidget *page, const QString &page_tag, int generation);

// A page's widgets built from the contract alone (tests and benchmarks): the
// control of each entry under the page, with its Tag; option buttons of one
// array share a container (one per memory or row for the action-memory
// arrays), so each forms one exclusive choice.
void build_contract_controls(QWidget *page, const QList<ControlSpec> &controls);
