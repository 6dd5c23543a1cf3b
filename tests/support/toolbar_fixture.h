#pragma once
// The programming toolbar's module-address box (Text1 of frmMainBar) on the
// main window; while the window carries no toolbar, a bare stand-in with the
// same names is added so that the frame's address lookups have their box.
class QLineEdit;

QLineEdit *toolbar_address_box();
