#pragma once
// frm76710: the loco-address-to-accessory module's editor.
#include "editors/framework/editor_form.h"
#include "editors/framework/field_binding.h"
#include "editors/modules/loco_address/loco_address_lncv.h"

#include <vector>

// txtLok(0..79) for LNCV 1..80: digits only, "-" only for no value.
const std::vector<fb::Field> &loco_address_fields();

class LocoAddressEditor : public EditorForm
{
    Q_OBJECT
public:
    explicit LocoAddressEditor(QWidget *parent = nullptr);
    void show_values();

private:
    void clear_module();
    fb::FieldBinder *binder_;
};

void fill_loco_address_editor();
void register_loco_address_editors();
