#pragma once
// frm74310: the overview of the light and signal decoder's 20 outputs, and the
// refresh every road into the editor takes (activation, module read, file load).
#include "editors/framework/editor_form.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

class SignalOverview : public EditorForm
{
    Q_OBJECT
public:
    explicit SignalOverview(QWidget *parent = nullptr);
    // Table reset, rows cleared, soft fade and fade time shown, LNCVs decoded.
    void refresh();

protected:
    void set_captions() override;
    void fill() override;
    void after_activate() override;

private:
    void show_rows();
    void fade_box_clicked(int index);
    void fade_time_left();
    void batch_aid_clicked();

    QLabel *row_label(const char *name, int i) const;
    QLineEdit *txtUeberblend_;
    bool fade_edited_ = false;
};

// The overview or the output editor, whichever is the active page.
void refresh_signal_decoder_form();
// The batch programming aid; the overview's "Starten" runs it while programming is on.
extern std::function<void()> open_batch_aid;
void register_lightsignal_editors();
