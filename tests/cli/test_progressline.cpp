// The progress line fits the terminal it is drawn in, whatever its width.

#include <QtTest>

#include "cli/ProgressLine.h"
#include "tests/support/TestHome.h"

// Qt Test pairs the two slots by name: fitsTheWidth() runs once for each row that
// fitsTheWidth_data() adds.
class TestProgressLine : public QObject {
    Q_OBJECT

private slots:
    void fitsTheWidth_data();
    void fitsTheWidth();
};

void TestProgressLine::fitsTheWidth_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("line");

    // The line fills 29 of the 30 columns: 12 for the numbers with their blanks, 2 for the
    // brackets, 15 for the bar. Half of 15 is 7.5, cut to 7 marks.
    QTest::newRow("half, 30 columns")
        << 5.0 << 10.0 << 30 << QByteArray("[#######--------]  50%   5/10");
    QTest::newRow("start") << 0.0 << 10.0 << 30 << QByteArray("[---------------]   0%   0/10");
    QTest::newRow("done") << 10.0 << 10.0 << 30 << QByteArray("[###############] 100%  10/10");
    QTest::newRow("wide terminal")
        << 1.0 << 4.0 << 80 << "[" + QByteArray(16, '#') + QByteArray(51, '-') + "]  25%  1/4";
    // The value is padded to the digits of the total, so the line keeps its length while counting.
    // 0.7 percent shows as 0: cut, not rounded.
    QTest::newRow("count as wide as the total")
        << 7.0 << 1000.0 << 40 << "[" + QByteArray(21, '-') + "]   0%     7/1000";
    // The 19 usable columns would leave a bar of 5 cells, so it is dropped whole.
    QTest::newRow("too narrow for a bar") << 5.0 << 10.0 << 20 << QByteArray(" 50%   5/10");
    // The text of the row above, cut to 5 characters.
    QTest::newRow("too narrow for the numbers") << 5.0 << 10.0 << 6 << QByteArray(" 50% ");
    QTest::newRow("no room at all") << 5.0 << 10.0 << 1 << QByteArray();
    QTest::newRow("past the end") << 12.0 << 10.0 << 30
                                  << QByteArray("[###############] 100%  12/10");
}

void TestProgressLine::fitsTheWidth() {
    QFETCH(double, value);
    QFETCH(double, max);
    QFETCH(int, width);
    QFETCH(QByteArray, line);

    const QByteArray text = cli::ProgressLine::text(value, max, width);
    QCOMPARE(text, line);
    // The bar takes what the numbers leave, short of the last column.
    QVERIFY(text.size() < width || width == 1);
}

SORVIND_TEST_APPLESS_MAIN(TestProgressLine)
#include "test_progressline.moc"
