#pragma once
// Deciding the language of the run: the command line ("LNGID="), then
// [LngPtnr] LngId of KVT.INI, then the language dialog frmSelectLng.
#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QListWidgetItem;

// The command line the language is looked for in (the arguments after the
// program, joined by blanks). Main sets it; until then the application's
// arguments count.
extern QString command_line;
void set_command_line(const QString &text);

// The id after the first "LNGID=" (case counts), read as a decimal number with
// blanks skipped and halves rounded to even; 0 when there is none or when it is
// not a language slot (1, 2, 3, 4, 6, 7, 8).
int language_id_from_command_line(const QString &text);
// [LngPtnr] LngId of the settings file; 0 when missing or not a language slot.
int language_id_from_ini(const QString &ini_file);
// Decides language_id: the command line, then KVT.INI, then the dialog.
void load_language_id();

// Qt's own texts (buttons, file dialogs) in the language of the slot: the
// toolkit's translation for it is installed in place of the one before; where
// the toolkit has none (or the slot is English), its English stays. The
// toolkit's language code of a slot, empty for none.
void load_qt_translation(int language_slot);
QString qt_language_code(int language_slot);

// The language dialog: a double click on an entry, or Enter on the selected
// one, takes its language and closes; closing otherwise leaves the id as it is.
class frmSelectLng : public QDialog
{
    Q_OBJECT
public:
    explicit frmSelectLng(QWidget *parent = nullptr);
    QListWidget *lst() const { return lst_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(QListWidgetItem *item);
    QListWidget *lst_ = nullptr;
    QLabel *lbl_ = nullptr;
};
