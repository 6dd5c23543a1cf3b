// A wrapped label keeps the heights it was laid out to; whatever changes its
// lines must give the height a label laid out afresh gives.
#include "editors/framework/page_layout.h"

#include <QFrame>
#include <QtTest>
#include <functional>

// Runs one test per kind of change, on an fb::WrappedLabel and a plain QLabel side by side, with
// the plain one supplying the expected height.
class TestPageLayout : public QObject
{
    Q_OBJECT

private slots:
    void heightFollowsWhatChanges_data()
    {
        // Rows wrap each lambda in this exact type, since QTest checks a row's value against the
        // column type.
        QTest::addColumn<std::function<void(QLabel *)>>("change");
        const QString longer = QStringLiteral("Eine Zeile, die sich bei schmaler Breite auf mehrere Zeilen umbricht, "
                                              "und noch ein zweiter Satz dazu.");
        // Captures the text by value because the function runs after this data method has
        // returned.
        QTest::newRow("text") << std::function<void(QLabel *)>([longer](QLabel *l) { l->setText(longer); });
        QTest::newRow("font") << std::function<void(QLabel *)>([](QLabel *l) {
            QFont f = l->font();
            f.setPointSize(f.pointSize() * 2);
            l->setFont(f);
        });
        QTest::newRow("margin") << std::function<void(QLabel *)>([](QLabel *l) { l->setMargin(20); });
        QTest::newRow("indent") << std::function<void(QLabel *)>([](QLabel *l) { l->setIndent(60); });
        QTest::newRow("contents margins")
            << std::function<void(QLabel *)>([](QLabel *l) { l->setContentsMargins(30, 10, 30, 10); });
        // 400 lies above three of the tested widths and below 480.
        QTest::newRow("minimum width") << std::function<void(QLabel *)>([](QLabel *l) { l->setMinimumWidth(400); });
        QTest::newRow("frame") << std::function<void(QLabel *)>([](QLabel *l) {
            // A line width counts only once a frame style is set; the box then takes 8 pixels from
            // each side.
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
            l->setLineWidth(8);
        });
        QTest::newRow("rich text") << std::function<void(QLabel *)>(
            [](QLabel *l) { l->setText(QStringLiteral("<h1>Ein Titel</h1>")); });
        QTest::newRow("no wrap") << std::function<void(QLabel *)>([](QLabel *l) { l->setWordWrap(false); });
    }
    void heightFollowsWhatChanges()
    {
        QFETCH(std::function<void(QLabel *)>, change);
        const QString text = QStringLiteral("Ein Hinweis, der umbricht, wenn der Platz nicht reicht.");
        fb::WrappedLabel kept;
        QLabel fresh;
        fresh.setWordWrap(true);
        kept.setText(text);
        fresh.setText(text);
        const QList<int> widths{60, 120, 240, 480};
        // Asks for every width before the change, so that heights kept from the old state would
        // show up in the second loop.
        for (int w : widths)
            QCOMPARE(kept.heightForWidth(w), fresh.heightForWidth(w));
        // Goes through a QLabel pointer, so non-virtual setters such as setText run as QLabel's
        // own.
        change(&kept);
        change(&fresh);
        for (int w : widths)
            QCOMPARE(kept.heightForWidth(w), fresh.heightForWidth(w));
    }
};

// Supplies the QApplication that the labels need.
QTEST_MAIN(TestPageLayout)
#include "tst_page_layout.moc"
