#pragma once
// frm76730: the key-entry module's editor. Its edits do not refresh the modified state.
#include "editors/framework/editor_form.h"
#include "editors/framework/field_binding.h"

#include <vector>

// txtStartzeit (LNCV 4), speeds 13..22, turnouts 23..38, routes 39..70.
const std::vector<fb::Field> &key_entry_fields();

class KeyEntryEditor : public EditorForm
{
    Q_OBJECT
public:
    explicit KeyEntryEditor(QWidget *parent = nullptr);
    void show_values();

protected:
    void after_activate() override;

private:
    void route_options_to_lncv();
    fb::FieldBinder *binder_;
};

void fill_route_key_editor();
void register_key_entry_editors();
