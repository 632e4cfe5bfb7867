#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/HandOffFile.h"
#include "platform/PlatformError.h"

using namespace core;

class TestHandOff : public QObject {
    Q_OBJECT

private slots:
    void init();

    void roundTrip_data();
    void roundTrip();
    void exactBytes_data();
    void exactBytes();
    void secondWriteReplacesTheFirst();
    void readsLinesAsTextReadersDo_data();
    void readsLinesAsTextReadersDo();
    void readErrors_data();
    void readErrors();
    void writeFailureNamesTheFile();
    void unencodableNameLeavesTheFileAlone();

private:
    void writeBytes(const QByteArray& bytes);
    QByteArray readBytes() const;

    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
};

void TestHandOff::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    path_ = dir_->filePath(kHandOffFileName);
}

void TestHandOff::writeBytes(const QByteArray& bytes) {
    QFile file(path_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestHandOff::readBytes() const {
    QFile file(path_);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestHandOff::roundTrip_data() {
    QTest::addColumn<QStringList>("names");

    QTest::newRow("two maps") << QStringList{"harbor", "mill"};
    QTest::newRow("blanks kept") << QStringList{" lead", "trail ", "in ner", "  "};
    QTest::newRow("case kept, two entries") << QStringList{"Harbor", "harbor"};
    QTest::newRow("duplicates kept") << QStringList{"mill", "mill"};
    QTest::newRow("non-ASCII") << QStringList{QStringLiteral("m\u00fchle")};
    QTest::newRow("empty list") << QStringList{};
}

void TestHandOff::roundTrip() {
    QFETCH(QStringList, names);
    writeMapList(path_, names);
    QCOMPARE(readMapList(path_), names);
}

void TestHandOff::exactBytes_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("two maps") << QStringList{"harbor", "mill"}
                              << QByteArray(" 2 \r\nharbor\r\nmill\r\n");
    QTest::newRow("none: one line") << QStringList{} << QByteArray(" 0 \r\n");
    QTest::newRow("two-digit count")
        << QStringList(12, "m") << QByteArray(" 12 \r\n") + QByteArray("m\r\n").repeated(12);
}

void TestHandOff::exactBytes() {
    QFETCH(QStringList, names);
    QFETCH(QByteArray, bytes);
    writeMapList(path_, names);
    QCOMPARE(readBytes(), bytes);
}

void TestHandOff::secondWriteReplacesTheFirst() {
    writeMapList(path_, {"harbor", "mill", "quarry"});
    writeMapList(path_, {"dock"});
    QCOMPARE(readBytes(), QByteArray(" 1 \r\ndock\r\n"));
    QCOMPARE(readMapList(path_), QStringList{"dock"});
}

void TestHandOff::readsLinesAsTextReadersDo_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("no blanks around the count")
        << QByteArray("2\r\na\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("several blanks") << QByteArray("   1   \r\nharbor\r\n") << QStringList{"harbor"};
    QTest::newRow("bare LF") << QByteArray(" 2 \nharbor\nmill\n") << QStringList{"harbor", "mill"};
    QTest::newRow("last line unterminated") << QByteArray(" 1 \r\nharbor") << QStringList{"harbor"};
    QTest::newRow("blank and empty lines")
        << QByteArray(" 2 \r\n \r\n\r\n") << QStringList{" ", ""};
    QTest::newRow("lines after the count ignored")
        << QByteArray(" 1 \r\nharbor\r\nmill\r\n") << QStringList{"harbor"};
    QTest::newRow("count 0 with nothing after it") << QByteArray(" 0 ") << QStringList{};
}

void TestHandOff::readsLinesAsTextReadersDo() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    writeBytes(bytes);
    QCOMPARE(readMapList(path_), names);
}

void TestHandOff::readErrors_data() {
    QTest::addColumn<QByteArray>("bytes");  // null: no file at all
    QTest::addColumn<QString>("why");

    QTest::newRow("missing") << QByteArray() << "does not exist";
    QTest::newRow("a folder") << QByteArray("<folder>") << "is a folder";
    QTest::newRow("empty file") << QByteArray("") << "empty";
    QTest::newRow("no number") << QByteArray("harbor\r\nmill\r\n") << "no count";
    QTest::newRow("blank first line") << QByteArray(" \r\nharbor\r\n") << "no count";
    QTest::newRow("negative count") << QByteArray(" -1 \r\n") << "no count";
    QTest::newRow("number and text") << QByteArray(" 2x \r\na\r\nb\r\n") << "no count";
    QTest::newRow("fewer lines") << QByteArray(" 3 \r\nharbor\r\nmill\r\n")
                                 << "announces 3 map names but holds only 2";
}

void TestHandOff::readErrors() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    if (bytes == "<folder>") {
        QVERIFY(QDir().mkdir(path_));
    } else if (!bytes.isNull()) {
        writeBytes(bytes);
    }
    try {
        readMapList(path_);
        QFAIL("no error");
    } catch (const HandOffError& e) {
        QVERIFY2(e.message().contains(kHandOffFileName), qPrintable(e.message()));
        QVERIFY2(e.message().contains(why), qPrintable(e.message()));
    }
}

void TestHandOff::writeFailureNamesTheFile() {
    const QString path = dir_->filePath("missing/temp.dat");
    try {
        writeMapList(path, {"harbor"});
        QFAIL("no error");
    } catch (const platform::PlatformError& e) {
        QCOMPARE(e.operation(), QStringLiteral("Write file"));
        QCOMPARE(e.paths(), QStringList{path});
        QVERIFY(!e.reason().isEmpty());
    }
}

// A name the 8-bit encoding cannot hold is refused before the file is touched,
// so the list written before stays as it was.
void TestHandOff::unencodableNameLeavesTheFileAlone() {
    const QString path = dir_->filePath("temp.dat");
    writeMapList(path, {"harbor"});
    const QString unencodable = QStringLiteral("mill") + QChar(0xD800);  // a lone surrogate
    QVERIFY_THROWS_EXCEPTION(platform::PlatformError, writeMapList(path, {unencodable}));
    QCOMPARE(readMapList(path), QStringList{"harbor"});
}

QTEST_APPLESS_MAIN(TestHandOff)
#include "test_handoff.moc"
