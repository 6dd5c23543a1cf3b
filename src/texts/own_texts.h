#pragma once
// The program's own messages, which no numbered text holds (refusals of
// damaged files, the port and printer messages, ...), in every language slot.
#include <QString>

enum class OwnText {
    // .lcv files
    FileNotLoaded,   // "Die Datei kann nicht geladen werden:"
    LcvLine,         // "Zeile %1: %2": the line's number and why it does not read
    LcvNoValidEntry, // "Kein gültiger Eintrag."
    LcvArticleTooLarge,
    LcvLncvTooHigh,
    LcvValueTooLarge,
    LcvValueInvalid,
    LcvNotWritten,
    // the port
    PortNotSet,
    PortMissing,     // a port number and its device
    PortPathMissing, // a device path, named once
    PortWhereToSet,
    PortStoredOptions,
    PortTypedRefused,
    PortTypedAccepted,
    // the report without a printer
    PdfPrinter,
    PdfSaveTitle,
    PdfFilter,
    FileNotWritable, // "Die Datei kann nicht geschrieben werden:"
    PrinterFault,
    // the user catalogue
    ArticleFileNotConverted,
    ArticleFileLinesSkipped,
    ArticleFileLine,
    ArticleFileNotWritten,
    // start, help, restart, monitor trace
    SettingsFileNotCreated,
    RuntimeErrorNumber,
    RuntimeError,
    HelpFileMissing,
    HelpViewerMissing,
    RestartNotStarted,
    TraceNameWithFolder,
    TraceNotOpened,
    // 8372 whose values in memory are not those of the queried module
    ModuleNotQueried, // address and version in memory, then those queried
    // programming ended by a failure that carried no stop to the module: the
    // article as the list shows it and the address the stop went to
    ModuleMayStillBeProgrammed,
    ModulesMayStillBeProgrammed, // the stop to every module of the article
    // a start at 65535 that more than one module answered: the address, then theirs
    SeveralModulesAnswer,
    // LNCV 0, the module address, is written only as an address a module can have
    ModuleAddressUnsent, // the value
    Count
};

// The text in the run's language (decided first while it is undecided).
QString own_text(OwnText key);
// The same for a language slot: French, Czech and Italian show the German
// text, as they do for every numbered text; the empty text for an id that is
// not a slot.
QString own_text(OwnText key, int language);
