/*
 * Checks the string functions that take a screenshot's name apart and build new ones; no file is
 * touched. They count from the end of the name: the last 4 characters are the extension, the 4
 * before them the number field, and the rest is the map. The last test chains them, from a
 * temporary name to its final name and back to the map, so that their ideas of the field must
 * agree.
 */
#include <QTest>

#include "core/ScreenshotName.h"
#include "tests/support/TestHome.h"

using namespace core;

class TestNames : public QObject {
    Q_OBJECT

private slots:
    void pieces_data();
    void pieces();
    void finalNameChangesOnlyTheNumberField_data();
    void finalNameChangesOnlyTheNumberField();
    void temporaryNameFill_data();
    void temporaryNameFill();
};

// An empty map has two meanings, which hasMap tells apart: a name of 8 characters has a map that
// is empty, a shorter one has none.
void TestNames::pieces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hasMap");
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("ext");

    QTest::newRow("game name") << "harbor0012.jpg" << true << "harbor"
                               << ".jpg";
    QTest::newRow("case kept") << "HARBOR0012.JPG" << true << "HARBOR"
                               << ".JPG";
    QTest::newRow("exactly 8: empty map") << "0012.jpg" << true << ""
                                          << ".jpg";
    QTest::newRow("too short") << "a.jpg" << false << ""
                               << ".jpg";
    // The extension is the last 4 characters whether or not they start with a dot. Of the 15
    // characters here, jpeg is the extension and r0012.jp's last four, 012., are the field, which
    // leaves harbor0.
    QTest::newRow("long extension") << "harbor0012.jpeg" << true << "harbor0"
                                    << "jpeg";
    QTest::newRow("outside the pattern") << "summer.jpg" << true << "su"
                                         << ".jpg";
}

void TestNames::pieces() {
    QFETCH(QString, name);
    QFETCH(bool, hasMap);
    QFETCH(QString, map);
    QFETCH(QString, ext);

    QCOMPARE(hasMapName(name), hasMap);
    QCOMPARE(mapName(name), map);
    QCOMPARE(extension(name), ext);
}

// Each lower-case x in the number field becomes 0, wherever it stands there; an x outside the
// field stays.
void TestNames::finalNameChangesOnlyTheNumberField_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fill of three") << "harborxxx7.jpg"
                                   << "harbor0007.jpg";
    // The stem boxxxx3 ends in the field xxx3, so the first x belongs to the map and stays: box
    // and 0003.
    QTest::newRow("x in the map name kept") << "boxxxx3.jpg"
                                            << "box0003.jpg";
    // The fill need not be in front: the field 12xx becomes 1200, while the x that opens xbox is
    // out of reach.
    QTest::newRow("x in front of the field kept") << "xbox12xx.bmp"
                                                  << "xbox1200.bmp";
    QTest::newRow("upper-case X kept") << "harborX012.jpg"
                                       << "harborX012.jpg";
    QTest::newRow("no x: its own final name") << "harbor0012.jpg"
                                              << "harbor0012.jpg";
    QTest::newRow("x in the extension kept") << "harborxx12.xxx"
                                             << "harbor0012.xxx";
    // Only three characters stand before the extension, so the field is cut to those three and all
    // of them are replaced.
    QTest::newRow("short field") << "xxx.jpg"
                                 << "000.jpg";
    // With fewer than 4 characters there is no room for a field, and the name comes back as it
    // was.
    QTest::newRow("shorter than the extension") << "xx"
                                                << "xx";
}

void TestNames::finalNameChangesOnlyTheNumberField() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(finalName(name), expected);
}

// The counter is filled up to four characters with x in the temporary name and with 0 in the final
// one. From 1000 on there is nothing to fill, so both names are the same.
void TestNames::temporaryNameFill_data() {
    QTest::addColumn<QString>("map");
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("temporary");
    QTest::addColumn<QString>("final");
    QTest::addColumn<QString>("mapOfFinal");

    QTest::newRow("0") << "harbor" << 0 << ".jpg"
                       << "harborxxx0.jpg"
                       << "harbor0000.jpg"
                       << "harbor";
    QTest::newRow("9") << "harbor" << 9 << ".jpg"
                       << "harborxxx9.jpg"
                       << "harbor0009.jpg"
                       << "harbor";
    QTest::newRow("10") << "harbor" << 10 << ".bmp"
                        << "harborxx10.bmp"
                        << "harbor0010.bmp"
                        << "harbor";
    QTest::newRow("99") << "harbor" << 99 << ".jpg"
                        << "harborxx99.jpg"
                        << "harbor0099.jpg"
                        << "harbor";
    QTest::newRow("100") << "harbor" << 100 << ".jpg"
                         << "harborx100.jpg"
                         << "harbor0100.jpg"
                         << "harbor";
    QTest::newRow("999") << "harbor" << 999 << ".jpg"
                         << "harborx999.jpg"
                         << "harbor0999.jpg"
                         << "harbor";
    QTest::newRow("1000") << "harbor" << 1000 << ".jpg"
                          << "harbor1000.jpg"
                          << "harbor1000.jpg"
                          << "harbor";
    QTest::newRow("9999") << "harbor" << 9999 << ".jpg"
                          << "harbor9999.jpg"
                          << "harbor9999.jpg"
                          << "harbor";
    // Nothing is cut from a longer number, but the map read back takes its first digit:
    // harbor10000.jpg without its last 8 characters is harbor1.
    QTest::newRow("10000: five digits") << "harbor" << 10000 << ".jpg"
                                        << "harbor10000.jpg"
                                        << "harbor10000.jpg"
                                        << "harbor1";
    QTest::newRow("map with x") << "box" << 3 << ".jpg"
                                << "boxxxx3.jpg"
                                << "box0003.jpg"
                                << "box";
    QTest::newRow("x in the extension") << "harbor" << 12 << ".xxx"
                                        << "harborxx12.xxx"
                                        << "harbor0012.xxx"
                                        << "harbor";
    // Even with no map the field is found, as xxx7.bmp is exactly 8 characters long.
    QTest::newRow("empty map") << "" << 7 << ".bmp"
                               << "xxx7.bmp"
                               << "0007.bmp"
                               << "";
    // The largest 32-bit int has ten digits; four go to the field and the other six, 214748, are
    // read as part of the map.
    QTest::newRow("the highest number") << "harbor" << 2147483647 << ".jpg"
                                        << "harbor2147483647.jpg"
                                        << "harbor2147483647.jpg"
                                        << "harbor214748";
}

void TestNames::temporaryNameFill() {
    QFETCH(QString, map);
    QFETCH(int, counter);
    QFETCH(QString, ext);
    QFETCH(QString, temporary);
    QFETCH(QString, final);
    QFETCH(QString, mapOfFinal);

    QCOMPARE(temporaryName(map, counter, ext), temporary);
    QCOMPARE(finalName(temporary), final);
    QCOMPARE(mapName(final), mapOfFinal);
    // copyName() gets to the final name straight from the map and the counter, and must match the
    // way through the temporary name.
    QCOMPARE(copyName(map, counter, ext), final);
}

SORVIND_TEST_APPLESS_MAIN(TestNames)
#include "test_names.moc"
