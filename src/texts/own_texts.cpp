/*
 * Hands out the program's own messages by key and language id. The one-argument own_text gets the
 * id from run_language() and passes it to the two-argument form, which uses the key's numeric
 * value as the index into kOwnTexts and then picks the language's column. No search is needed
 * because two static_asserts stop the build when the table and the enum differ in length or order.
 * The table is constant; the only shared state involved is the run's language id, which the
 * one-argument form may cause to be decided.
 */
#include "texts/own_texts.h"

#include "texts/texts.h"

#include <iterator>

namespace
{

// A row is filled by position, so the order of these fields is also the order of the strings in
// the table. Exchanging two text fields here without exchanging them in the rows would still
// compile and would show one language in place of another. The pointers refer to string literals,
// which live as long as the program, so nobody has to free them.
struct OwnRow {
    // Not read when a text is fetched. It names the row for the reader and lets
    // rows_in_key_order() compare it with the row's position at compile time.
    OwnText key;
    // Serves four language ids, 1, 3, 7 and 8, so a change to this text shows up in all of them.
    const char16_t *de;
    const char16_t *en;
    const char16_t *es;
    // As the last field it is the one left null when a row lists a string too few. That still
    // compiles, since the checks below compare keys and the number of rows, not the texts.
    const char16_t *nl;
};

// One row per text, in the order of OwnText; %1, %2 are filled by the caller,
// and line breaks between texts are the caller's too.
constexpr OwnRow kOwnTexts[] = {
    {OwnText::FileNotLoaded, u"Die Datei kann nicht geladen werden:", u"The file cannot be loaded:",
     u"No se puede cargar el archivo:", u"Het bestand kan niet worden geladen:"},
    {OwnText::LcvLine, u"Zeile %1: %2", u"In line %1: %2", u"En la línea %1: %2", u"In regel %1: %2"},
    {OwnText::LcvNoValidEntry, u"Kein gültiger Eintrag.", u"Not a valid entry.", u"No es una entrada válida.",
     u"Geen geldige invoer."},
    {OwnText::LcvArticleTooLarge, u"Die Artikelnummer der Datei ist zu groß: %1",
     u"The article number of the file is too large: %1", u"El número de artículo del archivo es demasiado grande: %1",
     u"Het artikelnummer van het bestand is te groot: %1"},
    {OwnText::LcvLncvTooHigh, u"Die Datei enthält LNCV %1; die höchste LNCV ist %2.",
     u"The file holds LNCV %1; the highest LNCV is %2.", u"El archivo contiene LNCV %1; la LNCV más alta es %2.",
     u"Het bestand bevat LNCV %1; de hoogste LNCV is %2."},
    {OwnText::LcvValueTooLarge, u"Der Wert von LNCV %1 ist zu groß: %2", u"The value of LNCV %1 is too large: %2",
     u"El valor en LNCV %1 es demasiado grande: %2", u"De waarde van LNCV %1 is te groot: %2"},
    {OwnText::LcvValueInvalid, u"Der Wert von LNCV %1 ist ungültig: %2", u"The value of LNCV %1 is not valid: %2",
     u"El valor en LNCV %1 no es válido: %2", u"De waarde van LNCV %1 is ongeldig: %2"},
    {OwnText::LcvNotWritten, u"Die Datei wird nicht geschrieben.", u"The file is not written.",
     u"No se escribe el archivo.", u"Het bestand wordt niet geschreven."},

    {OwnText::PortNotSet, u"Es ist keine Schnittstelle eingestellt.", u"No port is set.",
     u"No se ha configurado ningún puerto.", u"Er is geen poort ingesteld."},
    {OwnText::PortMissing, u"Die Schnittstelle \"%1\" (%2) gibt es nicht.", u"The port \"%1\" (%2) does not exist.",
     u"El puerto \"%1\" (%2) no existe.", u"De poort \"%1\" (%2) bestaat niet."},
    {OwnText::PortPathMissing, u"Die Schnittstelle \"%1\" gibt es nicht.", u"The port \"%1\" does not exist.",
     u"El puerto \"%1\" no existe.", u"De poort \"%1\" bestaat niet."},
    {OwnText::PortWhereToSet,
     u"Bitte unter %1 > %2 > %3 oder in %4 unter [ComPort] den Wert ComPort einstellen: eine Nummer n für "
     u"/dev/ttyS<n-1> oder den Pfad des Geräts.",
     u"Please set it under %1 > %2 > %3, or in %4 as the value ComPort under [ComPort]: a number n for "
     u"/dev/ttyS<n-1>, or the path of the device.",
     u"Configúrelo en %1 > %2 > %3, o en %4 con el valor ComPort en [ComPort]: un número n para "
     u"/dev/ttyS<n-1>, o la ruta del dispositivo.",
     u"Stel deze in onder %1 > %2 > %3, of in %4 met de waarde ComPort onder [ComPort]: een nummer n voor "
     u"/dev/ttyS<n-1>, of het pad van het apparaat."},
    {OwnText::PortStoredOptions, u"Die gespeicherten Optionen gehen der Datei vor: COMPORT in %1.",
     u"The stored options take precedence over the file: COMPORT in %1.",
     u"Las opciones guardadas tienen prioridad sobre el archivo: COMPORT en %1.",
     u"De opgeslagen opties gaan voor het bestand: COMPORT in %1."},
    {OwnText::PortTypedRefused, u"\"%1\" ist weder eine Portnummer noch ein Gerät.",
     u"\"%1\" is neither a port number nor a device.", u"\"%1\" no es ni un número de puerto ni un dispositivo.",
     u"\"%1\" is geen poortnummer en geen apparaat."},
    {OwnText::PortTypedAccepted,
     u"Die Liste nimmt eine Nummer von 1 bis %1 (Com n für /dev/ttyS<n-1>) oder den Pfad eines seriellen Geräts "
     u"oder eines Links darauf, etwa /dev/ttyUSB0.",
     u"The list takes a number from 1 to %1 (Com n for /dev/ttyS<n-1>) or the path of a serial device or of a "
     u"link to one, such as /dev/ttyUSB0.",
     u"La lista acepta un número de 1 a %1 (Com n para /dev/ttyS<n-1>) o la ruta de un dispositivo serie o de "
     u"un enlace a él, por ejemplo /dev/ttyUSB0.",
     u"De lijst neemt een nummer van 1 tot en met %1 (Com n voor /dev/ttyS<n-1>) of het pad van een serieel "
     u"apparaat of van een link daarnaar, bijvoorbeeld /dev/ttyUSB0."},

    {OwnText::PdfPrinter, u"PDF-Datei", u"PDF file", u"Archivo PDF", u"PDF-bestand"},
    {OwnText::PdfSaveTitle, u"Bericht als PDF-Datei speichern", u"Save the report as a PDF file",
     u"Guardar el informe como archivo PDF", u"Rapport als PDF-bestand opslaan"},
    {OwnText::PdfFilter, u"PDF-Dateien (*.pdf)", u"PDF files (*.pdf)", u"Archivos PDF (*.pdf)",
     u"PDF-bestanden (*.pdf)"},
    {OwnText::FileNotWritable, u"Die Datei kann nicht geschrieben werden:", u"The file cannot be written:",
     u"No se puede escribir el archivo:", u"Het bestand kan niet worden geschreven:"},
    {OwnText::PrinterFault, u"Der Drucker meldet einen Fehler.", u"The printer reports an error.",
     u"La impresora indica un error.", u"De printer meldt een fout."},

    {OwnText::ArticleFileNotConverted,
     u"Die Datei Artikel.dat mit Zeilen der Form Artikel=LNCV kann nicht umgewandelt werden; sie bleibt "
     u"unverändert und wird nur bis zur ersten solchen Zeile gelesen:",
     u"The file Artikel.dat with lines of the form article=LNCV cannot be converted; it stays unchanged and is "
     u"read only up to the first such line:",
     u"El archivo Artikel.dat con líneas de la forma artículo=LNCV no se puede convertir; queda sin cambios y "
     u"solo se lee hasta la primera de esas líneas:",
     u"Het bestand Artikel.dat met regels van de vorm artikel=LNCV kan niet worden omgezet; het blijft "
     u"ongewijzigd en wordt alleen tot de eerste zulke regel gelezen:"},
    {OwnText::ArticleFileLinesSkipped,
     u"Die Datei Artikel.dat enthält Zeilen, die nicht gelesen werden können; sie wurden übergangen:",
     u"The file Artikel.dat holds lines that cannot be read; they were skipped:",
     u"El archivo Artikel.dat contiene líneas que no se pueden leer; se han omitido:",
     u"Het bestand Artikel.dat bevat regels die niet kunnen worden gelezen; ze zijn overgeslagen:"},
    {OwnText::ArticleFileLine, u"Zeile %1: %2", u"Line %1: %2", u"Línea %1: %2", u"Regel %1: %2"},
    {OwnText::ArticleFileNotWritten, u"Die Datei %1 konnte nicht geschrieben werden, sie bleibt unverändert.",
     u"The file %1 could not be written; it stays unchanged.",
     u"No se ha podido escribir el archivo %1; queda sin cambios.",
     u"Het bestand %1 kon niet worden geschreven; het blijft ongewijzigd."},

    {OwnText::SettingsFileNotCreated, u"Die Einstellungsdatei kann nicht angelegt werden:",
     u"The settings file cannot be created:", u"No se puede crear el archivo de configuración:",
     u"Het instellingenbestand kan niet worden aangemaakt:"},
    {OwnText::RuntimeErrorNumber, u"Laufzeitfehler %1:", u"Run-time error %1:", u"Error de ejecución %1:",
     u"Fout %1 tijdens de uitvoering:"},
    {OwnText::RuntimeError, u"Laufzeitfehler:", u"Run-time error:", u"Error de ejecución:",
     u"Fout tijdens de uitvoering:"},
    {OwnText::HelpFileMissing, u"Die Hilfedatei wurde nicht gefunden:", u"The help file was not found:",
     u"No se ha encontrado el archivo de ayuda:", u"Het helpbestand is niet gevonden:"},
    {OwnText::HelpViewerMissing,
     u"Die Hilfedatei kann auf diesem System nicht angezeigt werden, es ist kein Anzeigeprogramm für "
     u"CHM-Dateien eingerichtet:",
     u"The help file cannot be shown on this system; no viewer for CHM files is set up:",
     u"El archivo de ayuda no se puede mostrar en este sistema; no hay ningún visor de archivos CHM instalado:",
     u"Het helpbestand kan op dit systeem niet worden weergegeven; er is geen weergaveprogramma voor "
     u"CHM-bestanden ingesteld:"},
    {OwnText::RestartNotStarted, u"Das Programm für den Neustart lässt sich nicht starten:",
     u"The restart program cannot be started:", u"No se puede iniciar el programa de reinicio:",
     u"Het programma voor de herstart kan niet worden gestart:"},
    {OwnText::TraceNameWithFolder, u"Der Name darf keinen Ordner enthalten (kein \"/\", \"\\\" oder \"..\"): %1",
     u"The name must not contain a folder (no \"/\", \"\\\" or \"..\"): %1",
     u"El nombre no puede contener ninguna carpeta (ni \"/\", ni \"\\\", ni \"..\"): %1",
     u"De naam mag geen map bevatten (geen \"/\", \"\\\" of \"..\"): %1"},
    {OwnText::TraceNotOpened, u"Die Datei kann nicht geöffnet werden: %1", u"The file cannot be opened: %1",
     u"No se puede abrir el archivo: %1", u"Het bestand kan niet worden geopend: %1"},
    {OwnText::ModuleNotQueried,
     u"Adresse %1 und Softwareversion %2 gehören nicht zum abgefragten Modul (Adresse %3, Softwareversion %4). "
     u"Die Programmierung wird nicht eingeschaltet; wählen Sie den Artikel neu, um das Modul abzufragen.",
     u"Address %1 and software version %2 do not belong to the queried module (address %3, software version %4). "
     u"Programming is not switched on; choose the article again to query the module.",
     u"La dirección %1 y la versión de software %2 no pertenecen al módulo consultado (dirección %3, versión de "
     u"software %4). La programación no se activa; elija de nuevo el artículo para consultar el módulo.",
     u"Adres %1 en softwareversie %2 horen niet bij de opgevraagde module (adres %3, softwareversie %4). "
     u"Programmeren wordt niet ingeschakeld; kies het artikel opnieuw om de module op te vragen."},
    {OwnText::ModuleMayStillBeProgrammed, u"Das Modul %1 mit der Adresse %2 ist womöglich noch im Programmiermodus.",
     u"Module %1 with address %2 may still be in programming mode.",
     u"Es posible que el módulo %1 con la dirección %2 siga en modo de programación.",
     u"Module %1 met adres %2 staat mogelijk nog in de programmeermodus."},
    {OwnText::ModulesMayStillBeProgrammed, u"Alle Module %1 (Adresse %2) sind womöglich noch im Programmiermodus.",
     u"Every module %1 (address %2) may still be in programming mode.",
     u"Es posible que todos los módulos %1 (dirección %2) sigan en modo de programación.",
     u"Alle modules %1 (adres %2) staan mogelijk nog in de programmeermodus."},
    {OwnText::SeveralModulesAnswer,
     u"Auf die Adresse %1 antworten mehrere Module: %2. Geben Sie die Adresse eines Moduls ein.",
     u"Several modules answer at address %1: %2. Enter the address of one module.",
     u"Varios módulos responden a la dirección %1: %2. Introduzca la dirección de un módulo.",
     u"Op adres %1 antwoorden meerdere modules: %2. Voer het adres van één module in."},
    {OwnText::ModuleAddressUnsent,
     u"LNCV 0 (Moduladresse) wird nicht geschrieben: %1 ist keine Moduladresse von 1 bis 65534.",
     u"LNCV 0 (module address) is not written: %1 is no module address from 1 to 65534.",
     u"LNCV 0 (dirección del módulo) no se escribe: %1 no es una dirección de módulo de 1 a 65534.",
     u"LNCV 0 (moduleadres) wordt niet geschreven: %1 is geen moduleadres van 1 tot 65534."},
};

// Evaluated by the compiler through the static_assert below, so it costs nothing at run time. If
// the rows of LcvLine (1) and LcvNoValidEntry (2) were exchanged, the loop would find key 2 at i =
// 1, return false and stop the build.
constexpr bool rows_in_key_order()
{
    // Comparing the position with the key relies on the enumerators counting up from 0 without
    // gaps, so none of them may be given a value of its own. The loop runs to the length of the
    // table, not to Count; a table that merely lacks its last rows passes here and is caught by
    // the length check.
    for (size_t i = 0; i < std::size(kOwnTexts); ++i)
        if (kOwnTexts[i].key != static_cast<OwnText>(i))
            return false;
    return true;
}
// Count stands last in the enum, so its value is the number of texts before it. A new text
// therefore needs an enumerator ahead of Count and a row at the same position. Without this check,
// a forgotten last row would show up only at run time, as an empty message.
static_assert(std::size(kOwnTexts) == static_cast<size_t>(OwnText::Count), "one row per own text");
// Without this check, a misplaced row would give a wrong but well-formed message at run time, with
// nothing to report it.
static_assert(rows_in_key_order(), "rows in the order of OwnText");

} // namespace

// Works from the given id alone: it neither reads language_id nor starts the language loader, so a
// text can be fetched in a language other than the run's. For PdfPrinter and language 4, k is 15,
// the row is the one for PDF files, and the Spanish column gives "Archivo PDF".
QString own_text(OwnText key, int language)
{
    // A scoped enum does not convert to an index by itself. As size_t is unsigned, a negative
    // value forced into the enum becomes a very large number, so the one upper bound below covers
    // both ends.
    const auto k = static_cast<size_t>(key);
    // OwnText::Count equals the table's length and is refused here like any larger value. The
    // language has to be tested before the switch, because its default branch would otherwise
    // answer ids such as 0 or 5 with German. An unknown id gives just an empty text here, whereas
    // get_text() reports it and may end the program.
    if (k >= std::size(kOwnTexts) || !is_valid_language_id(language))
        return QString();
    const OwnRow &row = kOwnTexts[k];
    // The cases are the translated slots other than German. Another translated language needs a
    // field in OwnRow, a string in every row and a case here; without the case its users would see
    // German.
    switch (language) {
    case 2:
        // fromUtf16 reads up to the terminating zero and copies the characters into a new QString,
        // so filling in %1 on the result does not touch the table.
        return QString::fromUtf16(row.en);
    case 4:
        return QString::fromUtf16(row.es);
    case 6:
        return QString::fromUtf16(row.nl);
    default: // German, and French, Czech and Italian, which show the German texts
        return QString::fromUtf16(row.de);
    }
}

// While language_id is 0, this call can have a side effect: run_language() runs the installed
// loader, or settles on German if there is none. Later calls then find the id decided. Should the
// loader leave an id that is no slot, the two-argument form returns the empty text.
QString own_text(OwnText key)
{
    return own_text(key, run_language());
}
