// One shape for errors: any exception caught becomes a Failure in one place,
// a stop is told apart by its type, and a platform error keeps the system's
// number.
#include <QDir>
#include <QTest>
#include <cerrno>
#include <new>
#include <stdexcept>

#include "platform/Failure.h"
#include "platform/PlatformError.h"
#include "tests/support/TestHome.h"

using platform::PlatformError;

namespace {

template <typename Exception>
std::exception_ptr caught(const Exception& error) {
    try {
        throw error;
    } catch (...) {
        return std::current_exception();
    }
}

QString cannotCopy(const QString& why) {
    return QStringLiteral("copy A: ") + why;
}

}  // namespace

class TestFailure : public QObject {
    Q_OBJECT

private slots:
    // The error's own words: describe() behind the details, cause() after
    // what could not be done; the text and the notes as the caller gives them.
    void anErrorOfTheProgramsOwn_data() {
        QTest::addColumn<int>("kind");  // 0 plain, 1 with a cause of its own, 2 a stop
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("cannot");
        QTest::addColumn<bool>("stop");
        // The path as the system writes it (\\a\\x.jpg on Windows).
        const QString full = "Copy file failed: " + QDir::toNativeSeparators("/a/x.jpg") +
                             ": No space left on device";
        const QString stopped =
            "Copy file failed: " + QDir::toNativeSeparators("/a/x.jpg") + ": Interrupted";
        QTest::newRow("the system's reason") << 0 << full << "copy A: " + full << false;
        QTest::newRow("a cause of its own") << 1 << full << "copy A: the disk is full" << false;
        QTest::newRow("a stop") << 2 << stopped << "copy A: " + stopped << true;
    }
    void anErrorOfTheProgramsOwn() {
        QFETCH(int, kind);
        QFETCH(QString, details);
        QFETCH(QString, cannot);
        QFETCH(bool, stop);
        const QString op = QStringLiteral("Copy file");
        const QStringList paths{QStringLiteral("/a/x.jpg")};
        PlatformError full = PlatformError::ofSystem(op, paths, ENOSPC);
        QCOMPARE(full.code(), ENOSPC);
        const std::exception_ptr error =
            kind == 2   ? caught(platform::Stopped(op, paths))
            : kind == 1 ? caught(full.withCause(QStringLiteral("the disk is full")))
                        : caught(full);

        const platform::Failure failure = platform::failureOf(
            error, QStringLiteral("Nothing was copied."), cannotCopy, {QStringLiteral("a note")});

        QCOMPARE(failure.text, QStringLiteral("Nothing was copied."));
        QCOMPARE(failure.details, details);
        QCOMPARE(failure.cannot, cannot);
        QCOMPARE(failure.notes, QStringList{QStringLiteral("a note")});
        QCOMPARE(failure.style, platform::MessageStyle::Exclamation);
        QCOMPARE(platform::isStop(error), stop);
    }

    // Any other exception (memory running out, say) is told in its own words,
    // and is no stop.
    void anyOtherException() {
        const std::exception_ptr error = caught(std::bad_alloc());
        const QString what = QString::fromLocal8Bit(std::bad_alloc().what());

        const platform::Failure failure = platform::failureOf(error, QString(), cannotCopy);

        QCOMPARE(failure.details, what);
        QCOMPARE(failure.cannot, cannotCopy(what));
        QVERIFY(!platform::isStop(error));
    }
};

SORVIND_TEST_GUILESS_MAIN(TestFailure)
#include "test_failure.moc"
