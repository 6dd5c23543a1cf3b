#pragma once
// Developer commands: dumps of the internal tables into the window Form1, the
// logging of every received serial chunk, and a slot-data request.
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QLineEdit;
class QTextEdit;

// One output of the light and signal decoder's output table, field by field
// as the dump prints them.
struct OutputDumpRecord {
    int16_t definition = -1;
    int32_t adresse = 66666;
    int16_t stat = -1;
    double schaltzeit = 0.0;
    int16_t blinkfunktion = -1;
    double blinkrate1 = -1.0;
    double blinkrate2 = -1.0;
    QString beschreibung = QStringLiteral("-");
    int16_t status = -1;
    std::array<int32_t, 5> adresse_n{66666, 66666, 66666, 66666, 66666}; // Adresse_1..Adresse_5
    std::array<int32_t, 5> aus_n{66666, 66666, 66666, 66666, 66666};     // Aus_1..Aus_5
};
// Output 1..20 of the output table; the decoder's editor sets it. Empty: every
// output shows as unset.
extern std::function<OutputDumpRecord(int output)> output_dump_source;

// The window Form1 with the dump in rtb1.
class TestOutputWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TestOutputWindow(QWidget *parent = nullptr);
    QTextEdit *rtb1() const { return rtb1_; }
    QString text() const;
    void set_text(const QString &text);

protected:
    bool event(QEvent *event) override;

private:
    QTextEdit *rtb1_ = nullptr;
    QLineEdit *text1_ = nullptr;
};

// Form1 once a dump has shown it, else nullptr.
TestOutputWindow *test_output_window();

// The text a dump shows (index 0 LNCV tables, 1 outputs, 3 user catalogue);
// lines end with CR LF. Empty for any other index.
QString test_dump_text(int index);
// The developer command of menu item index (mnuTest): 0, 1, 3 dump into Form1,
// 50 toggles comport_logging with the item's check mark, 60 requests slot 0.
void dump_test_tables(int16_t index);
// The buttons cmdTest_0..3 on the main window's hidden panel Picture1.
void install_test_buttons();
