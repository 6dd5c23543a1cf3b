#pragma once
// frm743001 and frm743002: one accessory address per row (aid 1: key pairs with
// two lamps, aid 2: single keys that toggle), turned into the row's LNCVs
// keystroke by keystroke and read back from the LNCVs that fit the pattern.
#include "editors/modules/switchpanel/switchpanel_frame.h"

class AddressRowAid : public SwitchPanelAid
{
    Q_OBJECT
public:
    AddressRowAid(const sp::RowAid &aid, const QString &window, const QString &tag, bool &guard);
    void load() override;

protected:
    void set_captions() override;
    void reset_fields() override;

private:
    void write_row(int row);
    QLineEdit *box(int row) const;

    const sp::RowAid &aid_;
    bool &guard_;
};
