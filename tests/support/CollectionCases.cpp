/*
 * Holds a table of gathering runs as Qt Test data and turns its compact string entries into real
 * files and expected output. A test's data function calls addColumns() before addRows(), and the
 * test function then reads its row with fetch(). From that row, make() writes the files, change()
 * can rewrite one of them, and leftOutLine() and additions() build the text to compare with. The
 * entry format is split in one place, by nameOf() and bytesOf(), on which the other helpers rely.
 */
#include "tests/support/CollectionCases.h"

#include <QDateTime>
#include <QDir>
#include <QTest>

#include "tests/support/Files.h"

namespace testsupport::collections {

namespace {

// Shared by make() and change(), so a rewritten file ends with the same modification time it was
// created with. With no time zone given, it is local time.
const QDateTime kDate(QDate(2024, 1, 31), QTime(20, 15, 0));

}  // namespace

QString nameOf(const QString& entry) {
    return entry.section(u'=', 0, 0);
}

// Takes everything after the first '=', so the bytes may themselves contain '='. An entry without
// '=' gives empty bytes.
QByteArray bytesOf(const QString& entry) {
    return entry.section(u'=', 1).toUtf8();
}

// The order here is the order in which addRows() streams its values. Neighbours such as changed
// and question, or leftOut and added, share a type, so Qt's type check does not notice if two of
// them are swapped.
void addColumns() {
    QTest::addColumn<QStringList>("collection");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("leftOut");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("told");
}

void addRows() {
    using L = QStringList;
    // The count is joined on rather than set with arg(), which would fill the %1 that must stay
    // for the output folder.
    const auto copies = [](int count) {
        return QString::number(count) +
               (count == 1 ? QStringLiteral(" file renamed successfully and copied to: %1")
                           : QStringLiteral(" files renamed successfully and copied to: %1"));
    };

    // Into a new folder, or one without shots of the chosen maps, every
    // selected shot is copied, a backup's too.
    QTest::newRow("a new folder: every shot copied")
        << L{} << L{"A/harbor0001.jpg=x1", "A/harbor0002.jpg=x2", "B/harbor0001.jpg=x1"}
        << QString() << QString() << L{}
        << L{"harbor0000.jpg=x1", "harbor0001.jpg=x2", "harbor0002.jpg=x1"} << copies(3);
    // The fox and quarry files belong to neither chosen map, so numbering starts at 0000 without a
    // question, and the two x1 shots are both copied.
    QTest::newRow("no shot of the chosen maps there: every shot copied")
        << L{"fox.jpg=x1", "quarry0000.jpg=x1"} << L{"A/harbor0001.jpg=x1", "B/harbor0001.jpg=x1"}
        << QString() << QString() << L{} << L{"harbor0000.jpg=x1", "harbor0001.jpg=x1"}
        << copies(2);
    // Numbering goes on separately for each map: harbor ends at 0001 in the folder, so x3 becomes
    // harbor0002, while mill ends at 0000, so m2 becomes mill0001.
    QTest::newRow("partial overlap")
        << L{"harbor0000.jpg=x1", "harbor0001.jpg=x2", "mill0000.bmp=m1"}
        << L{"A/harbor0001.jpg=x1", "A/harbor0002.jpg=x2", "A/harbor0003.jpg=x3",
             "A/mill0005.bmp=m1", "A/mill0006.bmp=m2"}
        << QString()
        << "3 of the 5 chosen shots are already in the collection and are left out; number "
           "the other 2 on after the shots already there (harbor from 0002, mill from 0001)?"
        << L{"A/harbor0001.jpg=harbor0000.jpg", "A/harbor0002.jpg=harbor0001.jpg",
             "A/mill0005.bmp=mill0000.bmp"}
        << L{"harbor0002.jpg=x3", "mill0001.bmp=m2"}
        << "2 new shots copied to %1; 3 already in the collection were left out.";
    // With nothing left to number, no question is expected, only the report.
    QTest::newRow("full overlap: nothing copied")
        << L{"harbor0000.jpg=x1", "harbor0001.jpg=x2"}
        << L{"A/harbor0001.jpg=x1", "A/harbor0002.jpg=x2"} << QString() << QString()
        << L{"A/harbor0001.jpg=harbor0000.jpg", "A/harbor0002.jpg=harbor0001.jpg"} << L{}
        << "All 2 chosen shots are already in the collection %1; nothing was copied.";
    // The question names only maps that get new shots: harbor has none, so just mill is listed.
    QTest::newRow("every shot of one map there already")
        << L{"harbor0000.jpg=x1", "mill0000.jpg=m1"}
        << L{"A/harbor0001.jpg=x1", "A/mill0001.jpg=m2"} << QString()
        << "1 of the 2 chosen shots is already in the collection and is left out; number the "
           "other one on after the shots already there (mill from 0001)?"
        << L{"A/harbor0001.jpg=harbor0000.jpg"} << L{"mill0001.jpg=m2"}
        << "1 new shot copied to %1; 1 already in the collection was left out.";
    // A match counts only within one map: mill0001 holds the same x1 as harbor0000 yet is copied,
    // as mill0000 because the folder has no mill shot.
    QTest::newRow("the same bytes under another map")
        << L{"harbor0000.jpg=x1"} << L{"A/harbor0005.jpg=h5", "A/mill0001.jpg=x1"} << QString()
        << "None of the 2 chosen shots is in the collection yet; number them on after the "
           "shots already there (harbor from 0001, mill from 0000)?"
        << L{} << L{"harbor0001.jpg=h5", "mill0000.jpg=x1"} << copies(2);
    QTest::newRow("the same size, other bytes")
        << L{"harbor0000.jpg=aa"} << L{"A/harbor0001.jpg=bb"} << QString()
        << "The chosen shot is not in the collection yet; number it on after the shots already "
           "there (harbor from 0001)?"
        << L{} << L{"harbor0001.jpg=bb"} << copies(1);
    // Of five shots, one matches the folder and two in Backup repeat shots from A, which leaves x2
    // and x3 to copy. A repeat is listed with both its earlier source and the name that source's
    // copy gets.
    QTest::newRow("a folder and its backup")
        << L{"harbor0000.jpg=x1"}
        << L{"A/harbor0001.jpg=x1", "A/harbor0002.jpg=x2", "A/harbor0003.jpg=x3",
             "Backup/harbor0002.jpg=x2", "Backup/harbor0003.jpg=x3"}
        << QString()
        << "3 of the 5 chosen shots are left out: 1 is already in the collection, 2 are the "
           "same as a shot from an earlier folder; number the other 2 on after the shots "
           "already there (harbor from 0001)?"
        << L{"A/harbor0001.jpg=harbor0000.jpg",
             "Backup/harbor0002.jpg=A/harbor0002.jpg>harbor0001.jpg",
             "Backup/harbor0003.jpg=A/harbor0003.jpg>harbor0002.jpg"}
        << L{"harbor0001.jpg=x2", "harbor0002.jpg=x3"}
        << "2 new shots copied to %1; 3 were left out: 1 already in the collection, 2 the same "
           "as a shot from an earlier folder.";
    // Rewritten with bytes of the same size and the old date: only the
    // entry's change time tells, and a digest read before is not believed.
    QTest::newRow("a collection's file changed after it was read")
        << L{"harbor0000.jpg=x1", "harbor0001.jpg=x2"}
        << L{"A/harbor0001.jpg=x1", "A/harbor0002.jpg=x2", "A/harbor0003.jpg=x3"}
        << "OUT/harbor0000.jpg=z1"
        << "1 of the 3 chosen shots is already in the collection and is left out; number the "
           "other 2 on after the shots already there (harbor from 0002)?"
        << L{"A/harbor0002.jpg=harbor0001.jpg"} << L{"harbor0002.jpg=x1", "harbor0003.jpg=x3"}
        << "2 new shots copied to %1; 1 already in the collection was left out.";
    // Once A/harbor0001.jpg holds q1 it no longer matches the x1 in the folder, so both shots are
    // new.
    QTest::newRow("a selected shot changed after it was read")
        << L{"harbor0000.jpg=x1"} << L{"A/harbor0001.jpg=x1", "A/harbor0002.jpg=x2"}
        << "A/harbor0001.jpg=q1"
        << "None of the 2 chosen shots is in the collection yet; number them on after the "
           "shots already there (harbor from 0001)?"
        << L{} << L{"harbor0001.jpg=q1", "harbor0002.jpg=x2"} << copies(2);
}

// QFETCH looks a column up by the variable's name and type, so both must match addColumns(). The
// return fills Case by position, so its fields must keep this order too.
Case fetch() {
    QFETCH(QStringList, collection);
    QFETCH(QStringList, sources);
    QFETCH(QString, changed);
    QFETCH(QString, question);
    QFETCH(QStringList, leftOut);
    QFETCH(QStringList, added);
    QFETCH(QString, told);
    return {collection, sources, changed, question, leftOut, added, told};
}

QStringList make(const QString& root, const QStringList& collection, const QStringList& sources) {
    const auto place = [&](const QString& relative, const QByteArray& bytes) {
        const QString path = root + u'/' + relative;
        writeFile(path, bytes);
        // Set after the write, which would otherwise leave the current time on the file.
        setModified(path, kDate);
    };
    for (const QString& entry : collection) {
        place(QStringLiteral("OUT/") + nameOf(entry), bytesOf(entry));
    }
    QStringList folders;
    for (const QString& entry : sources) {
        const QString folder = nameOf(entry).section(u'/', 0, 0);
        // Keeps the first appearance only: sources in A, A, B give the folders A, B. The order
        // matters to the backup row, where the earlier folder's shot is the one copied.
        if (!folders.contains(folder)) {
            folders.append(folder);
        }
        place(nameOf(entry), bytesOf(entry));
    }
    return folders;
}

// Expects an entry that names a file, not the empty string that rows use for no change.
void change(const QString& root, const QString& changed) {
    const QString path = root + u'/' + nameOf(changed);
    const QByteArray bytes = bytesOf(changed);
    // Another size would give the change away by itself, and the row would no longer test what it
    // is for, so the test program is aborted.
    if (readFile(path).size() != bytes.size()) {
        qFatal("%s: a change of another size", qPrintable(path));
    }
    writeFile(path, bytes);
    setModified(path, kDate);
}

QString leftOutLine(const QString& root, const QString& shot) {
    // Each path as the programs show it, in the system's separators.
    const auto under = [&](const QString& relative) {
        return QDir::toNativeSeparators(root + u'/' + relative);
    };
    // A '>' marks a repeat of another selected shot: "A/harbor0002.jpg>harbor0001.jpg" splits into
    // the earlier source, under root, and its copy, under OUT. Without it the whole match is a
    // name in OUT.
    const QString match = shot.section(u'=', 1);
    if (!match.contains(u'>')) {
        return QStringLiteral("%1: already in the collection as %2")
            .arg(under(nameOf(shot)), under(QStringLiteral("OUT/") + match));
    }
    return QStringLiteral("%1: the same as %2, copied as %3")
        .arg(under(nameOf(shot)), under(match.section(u'>', 0, 0)),
             under(QStringLiteral("OUT/") + match.section(u'>', 1)));
}

QString additions(const QStringList& added) {
    QStringList lines;
    for (const QString& entry : added) {
        lines.append(QStringLiteral("added ") + nameOf(entry));
    }
    // Sorted so that the result does not depend on the order in which a row lists its copies. An
    // empty list gives an empty string.
    lines.sort();
    return lines.join(u'\n');
}

}  // namespace testsupport::collections
