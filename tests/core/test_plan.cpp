/*
 * Checks that core::preflight finds copies that would end up under one name. Each row gives maps,
 * copies and whether the output folder ignores letter case; the test turns them into a
 * GatheringPlan, makes the source files and cuts the clashing names out of the problem texts.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/GatheringPlan.h"
#include "tests/support/TestHome.h"

class TestPlan : public QObject {
    Q_OBJECT

private slots:
    // Two copies that would get one name are found wherever the map names
    // allow it: a map's name with digits after it is another map's name
    // ("a" and "a1", "a" and "a12"), or a folder that ignores letter case
    // takes two maps' names for one; copies of one map, or of maps no digits
    // part, never meet.
    void twoCopiesOneName_data();
    void twoCopiesOneName();
};

// One copy to plan: map is an index into the row's maps, and file is the source's name. The copy's
// name is the map, the number in at least four digits and the source's extension, so {1, 0,
// "a10001.jpg"} with the map a1 gives a10000.jpg.
struct Copy {
    int map;
    qint64 number;
    QByteArray file;
};
// Lets Qt's meta-type system carry the list, as the test table's columns need.
Q_DECLARE_METATYPE(QList<Copy>)

void TestPlan::twoCopiesOneName_data() {
    QTest::addColumn<QStringList>("maps");
    QTest::addColumn<QList<Copy>>("copies");
    QTest::addColumn<bool>("foldsCase");
    QTest::addColumn<QStringList>("twice");  // the names two copies would get

    QTest::newRow("a map and its name with a digit")
        << QStringList{"a", "a1"} << QList<Copy>{{0, 10000, "a0001.jpg"}, {1, 0, "a10001.jpg"}}
        << false << QStringList{"a10000.jpg"};
    QTest::newRow("a map and its name with two digits")
        << QStringList{"a", "a12"} << QList<Copy>{{0, 120000, "a0001.jpg"}, {1, 0, "a120001.jpg"}}
        << false << QStringList{"a120000.jpg"};
    QTest::newRow("the longer map listed first")
        << QStringList{"a1", "a"} << QList<Copy>{{0, 0, "a10001.jpg"}, {1, 10000, "a0001.jpg"}}
        << false << QStringList{"a10000.jpg"};
    // The names are a10000.jpg and a10000.bmp, which can stand side by side.
    QTest::newRow("the same numbers, other extensions")
        << QStringList{"a", "a1"} << QList<Copy>{{0, 10000, "a0001.jpg"}, {1, 0, "a10001.bmp"}}
        << false << QStringList{};
    QTest::newRow("one map's copies")
        << QStringList{"a"} << QList<Copy>{{0, 0, "a0001.jpg"}, {0, 1, "a0002.jpg"}} << false
        << QStringList{};
    // After a, the name ab goes on with a letter, which no number of a's can match.
    QTest::newRow("maps no digits part")
        << QStringList{"a", "ab"} << QList<Copy>{{0, 0, "a0001.jpg"}, {1, 0, "ab0001.jpg"}} << false
        << QStringList{};
    QTest::newRow("letter case ignored")
        << QStringList{"harbor", "HARBOR"}
        << QList<Copy>{{0, 0, "harbor0001.jpg"}, {1, 0, "HARBOR0001.jpg"}} << true
        << QStringList{
               "harbor0000.jpg (which the output folder's filesystem takes for "
               "HARBOR0000.jpg, as it ignores letter case)"};
    QTest::newRow("letter case told apart")
        << QStringList{"harbor", "HARBOR"}
        << QList<Copy>{{0, 0, "harbor0001.jpg"}, {1, 0, "HARBOR0001.jpg"}} << false
        << QStringList{};
}

void TestPlan::twoCopiesOneName() {
    QFETCH(QStringList, maps);
    QFETCH(QList<Copy>, copies);
    QFETCH(bool, foldsCase);
    QFETCH(QStringList, twice);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    core::GatheringPlan plan;
    // This folder is not made, and its absence must not be reported: the kind check below would
    // fail on it.
    plan.out = tmp.filePath(QStringLiteral("out")) + u'/';
    plan.dirs = {tmp.path()};
    plan.mapNames = maps;
    for (const Copy& copy : copies) {
        QFile file(tmp.filePath(QString::fromLatin1(copy.file)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        plan.copies.append({0, copy.map, copy.number, copy.file});
    }
    platform::FolderFacts facts;
    // Letter case is decided by this flag and not by the disk, so both cases can be tested on one
    // filesystem.
    facts.foldsCase = foldsCase;

    QStringList found;
    for (const core::Problem& problem : core::preflight(plan, facts)) {
        QCOMPARE(problem.kind, core::Problem::Twice);
        const QString prefix = QStringLiteral("two copies would get the name ");
        QVERIFY2(problem.text.startsWith(prefix), qPrintable(problem.text));
        // Keeps what stands between the prefix and ": those of", such as a10000.jpg. The remark on
        // letter case comes before that mark, so it is compared too.
        found.append(problem.text.mid(prefix.size()).section(QStringLiteral(": those of"), 0, 0));
    }
    // Rows with an empty list thus demand no problem of any kind.
    QCOMPARE(found, twice);
}

SORVIND_TEST_GUILESS_MAIN(TestPlan)
#include "test_plan.moc"
