#include "texts/texts.h"

#include <QtTest>

class TestTexts : public QObject {
    Q_OBJECT
private slots:
    void germanBorders()
    {
        QCOMPARE(lookup_text_lng1(33), QStringLiteral("Maximaler Wert überschritten!"));
        QCOMPARE(lookup_text_lng1(32), QString());
        QCOMPARE(lookup_text_lng1(9045), QString());
        QCOMPARE(lookup_text_lng1(-5), QString());
    }
};

QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
