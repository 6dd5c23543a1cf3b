#pragma once
// The one contract every editor window honours. An editor derives from
// EditorForm, builds its controls in its constructor, sets its captions in
// set_captions() and is registered with its window name, tag and family fill
// routine (editor_registry.h). The framework runs the steps:
//   load      set_captions(), maximised, my_form_load(), after_load()
//   activate  view menu items, expert grid refresh (when expert_view), tag into
//             current_form_tag, fill() (the refill when new values came in
//             while the page was hidden), update_modified_state(), after_activate()
//   refill    after new values came in: restore_load_state(), then the fill
//   close     confirm_editor_close() (the save question), then my_form_unload(),
//             reset_lncv_values() and current_editor_form cleared
// Numeric text boxes are wired to the shared input helpers with bind_numeric().
#include "services/working_state.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLineEdit;

class EditorForm : public QWidget
{
    Q_OBJECT
    // Readable as a property where the editors are not known (the .lcv import).
    Q_PROPERTY(QString tag READ tag)
public:
    // window: the objectName ("frm72140"); tag: what activation stores in current_form_tag.
    EditorForm(const QString &window, const QString &tag, QWidget *parent = nullptr);
    ~EditorForm() override;

    QString window_name() const { return objectName(); }
    QString tag() const { return tag_; }
    void set_tag(const QString &tag) { tag_ = tag; }

    // Contract steps, run by the framework (show_editor_form, MDI activation, closing).
    void run_load();
    void run_activate();
    void run_deactivate();
    void run_fill() { fill(); }
    // The fill after new values came in (read, write, file, import): the page
    // first returns to its load state, so nothing a fill leaves alone stays
    // from the values before. family: the routine that fills the page, else fill().
    void run_refill(void (*family)() = nullptr);
    // New values came in while the page was not the one shown: its next
    // activation is a refill.
    void refill_on_activation() { refill_due_ = true; }
    bool loaded() const { return loaded_; }
    // The values the page's last own fill showed (activation, refill).
    const std::optional<LncvTable> &values_shown() const { return values_shown_; }
    // From the close request on (until it is cancelled): boxes store nothing on leaving.
    bool closing() const { return closing_; }

    // The control with this objectName, or the element "name_index" of a control
    // array when index >= 0; nullptr when there is none. Backed by a hash built
    // once per page (rebuilt when a control was added or destroyed meanwhile).
    QWidget *control(const QString &name, int index = -1) const;
    template <class T> T *control_as(const QString &name, int index = -1) const
    {
        return qobject_cast<T *>(control(name, index));
    }
    // Forces the control index to be rebuilt (after renaming controls).
    void invalidate_control_index() { index_valid_ = false; }

    // Key filter, select-or-clear on focus, "-" for zero on leaving; the user's
    // changes of the text reach the box's filters as user_edit_event().
    void bind_numeric(QLineEdit *box);

    // Whether its fill lays the controls out anew (each key function to the next
    // tab): leaving an entry then does not refill the page, which would move what
    // the user works on to another place.
    virtual bool fill_lays_out() const { return false; }
    // Such a page shows an entry the keyboard left from what its LNCVs hold itself,
    // where the entry is.
    virtual void refill_entry(QWidget * /*control*/) {}

protected:
    // --- Hooks an editor overrides ------------------------------------------
    // Captions from the text tables (get_text); runs first in the load step.
    virtual void set_captions() {}
    // Window-specific steps after my_form_load (most editors need none).
    virtual void after_load() {}
    // Shows lncv_values; default: the family fill routine registered for this window.
    virtual void fill();
    // Every control back to its state right after loading; for pages whose
    // fills leave what they cannot show as it was.
    virtual void restore_load_state() {}
    // Whether activation refreshes the expert grid while expert_view is set
    // (automation pages, sub-pages and a few module editors say no).
    virtual bool refreshes_expert_grid() const { return true; }
    // Window-specific steps at the end of activation (help ids, caption).
    virtual void after_activate() {}
    // Steps of the activation that a refill repeats after its fill.
    virtual void after_refill() {}

    // --- Steps the expert table replaces ---------------------------------------
    virtual void load_step();
    virtual void activate_step();
    virtual void deactivate_step() {}
    // Close request: the save question; sets cancel to keep the window.
    virtual void query_close_step(bool &cancel);
    // Close: my_form_unload and the reset of the LNCV tables.
    virtual void close_step(bool &cancel);

    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void build_control_index() const;

    QString tag_;
    bool loaded_ = false;
    bool closed_ = false;
    bool closing_ = false;
    bool refill_due_ = false;
    std::optional<LncvTable> values_shown_;
    mutable bool index_valid_ = false;
    mutable QHash<QString, QPointer<QWidget>> controls_;
};
