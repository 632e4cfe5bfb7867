/*
 * Checks that a fault::Armed guard makes fault::at give its error number at one point while it
 * lives, and 0 after. The calls helper asks a point several times in a row, which shows the exact
 * call that fails. Guards on one point nest, so the second test expects the outer error back when
 * the inner one ends.
 */
#include <QTest>
#include <cerrno>

#include "platform/FaultArming.h"
#include "platform/FaultSeam.h"
#include "tests/support/TestHome.h"

namespace fault = platform::fault;
using fault::Point;

namespace {

// What the next count calls at point give.
QList<int> calls(Point point, int count) {
    QList<int> errors;
    for (int i = 0; i < count; ++i) {
        errors.append(fault::at(point));
    }
    return errors;
}

}  // namespace

// The tests of every layer rely on a fault ending with its guard, whatever
// way the test leaves.
class TestFaultSeam : public QObject {
    Q_OBJECT

private slots:
    void armedWhileTheGuardLives_data() {
        QTest::addColumn<int>("nth");
        QTest::addColumn<QList<int>>("errors");
        // An nth of 0 fails every call; any other counts calls from the arming and fails that one
        // alone, so 3 gives 0, 0, EIO, 0.
        QTest::newRow("every call") << 0 << QList<int>{EIO, EIO, EIO, EIO};
        QTest::newRow("the next call") << 1 << QList<int>{EIO, 0, 0, 0};
        QTest::newRow("the third call") << 3 << QList<int>{0, 0, EIO, 0};
    }
    void armedWhileTheGuardLives() {
        QFETCH(int, nth);
        QFETCH(QList<int>, errors);
        {
            const fault::Armed armed(Point::Flush, nth, EIO);
            QCOMPARE(calls(Point::Flush, 4), errors);
            QCOMPARE(calls(Point::WriteCopy, 2), (QList<int>{0, 0}));
        }
        QCOMPARE(calls(Point::Flush, 4), (QList<int>{0, 0, 0, 0}));
    }

    void aGuardPutsBackWhatWasArmedBefore() {
        const fault::Armed outer(Point::PlaceCopy, 0, EACCES);
        {
            fault::Armed inner(Point::PlaceCopy, 0, EEXIST);
            QCOMPARE(fault::at(Point::PlaceCopy), EEXIST);
            inner.disarm();
            QCOMPARE(fault::at(Point::PlaceCopy), EACCES);
        }
        // The inner guard's destructor ran after its disarm and must not take the outer fault
        // away.
        QCOMPARE(fault::at(Point::PlaceCopy), EACCES);
    }
};

SORVIND_TEST_GUILESS_MAIN(TestFaultSeam)
#include "test_faultseam.moc"
