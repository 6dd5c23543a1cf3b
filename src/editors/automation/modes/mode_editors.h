#pragma once
// Registers the mode-selection pages frmBetriebsart and frm81510_0 and the
// feedback properties page frm81510_10.
void register_automation_mode_editors();
