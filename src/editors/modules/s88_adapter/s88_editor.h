#pragma once
// frm76780: the s88 adapter's editor. Its edits do not refresh the modified state.
#include "editors/framework/editor_form.h"
#include "editors/framework/field_binding.h"

#include <vector>

// LNCV 2 to 5, each with one bound for entry and display.
const std::vector<fb::Field> &s88_fields();

class S88Editor : public EditorForm
{
    Q_OBJECT
public:
    explicit S88Editor(QWidget *parent = nullptr);
    void show_values();

protected:
    void after_activate() override;

private:
    fb::FieldBinder *binder_;
};

void fill_s88_adapter_editor();
void register_s88_editors();
