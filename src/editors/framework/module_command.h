#pragma once
// A command an editor sends straight to the module (the clearing commands): one
// LNCV write with the current article code, asked first and reported after.
#include <QString>

class EditorForm;

struct ModuleCommandTexts {
    int question;                                    // OK/Cancel question
    int port_error, port_hint;                       // result 1: "<port_error> r!" / port_hint
    int module_error, module_address, module_absent; // result 2, with the toolbar address
    QString log_port, log_module, log_rejected;      // log lines, followed by the result code
    // A Yes/No question (information icon, No the default) instead of OK/Cancel.
    bool yes_no = false;
    // The form closes after a failure too, once it is reported.
    bool close_after_failure = false;
    // Result 3 reported as "<rejected> 3 !" instead of as the write command's refusal.
    int rejected = 0;
    // The result code in the messages of results 1 and 2 written with a blank
    // in the place of its sign ("<port_error> 1!").
    bool code_sign_blank = false;
};

// Does nothing while programming is off, while the form's command still waits
// for the module, or when the question is not answered with OK. Sends value to
// lncv; the module's acceptance closes the form as the user would; a port or
// module failure and a rejected value are reported and logged (and then close the
// form when texts.close_after_failure is set).
void run_module_command(EditorForm *form, int lncv, int value, const ModuleCommandTexts &texts);

// Result 1, 2 or 3 of a write or read of lncv as run_module_command reports it:
// message and log line; result 0 does nothing.
void report_module_failure(int result, const ModuleCommandTexts &texts, int lncv);
