/*
 * Checks the uninstaller in two ways: in this process, where FrmUninstall::load() runs against
 * scripted dialogs and a recording desktop, and as the built program, started with arguments and
 * judged by its exit code and output. What the tests share is the stored settings of
 * settings::kApplication, which init() clears before a test or data row starts. A test then puts
 * the store in the state it needs, runs the form or the program, and looks at the text given, at
 * how often the program's end was asked for, and at what is left in the store.
 */
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "settings/SettingsStore.h"
#include "tests/settings/StoreFaults.h"
#include "tests/support/ConsoleText.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"
#include "uninstall/FrmUninstall.h"

using platform::MessageStyle;
using storefaults::Fault;

namespace {

// The one box of a run of Uninstall, and whether it ended the program.
testsupport::ScriptedDialogs::Box runUninstall() {
    FrmUninstall form;
    testsupport::ScriptedDialogs dialogs;
    testsupport::RecordingDesktop desktop;
    form.load(dialogs, desktop);
    // QCOMPARE returns without a value when it fails, so it cannot be used in a function that
    // returns a Box. A wrong count is logged here instead, and the default Box goes back to the
    // caller's own checks.
    if (dialogs.boxes().size() != 1 || desktop.ends != 1) {
        qWarning("%d boxes, %d ends", int(dialogs.boxes().size()), desktop.ends);
        return {};
    }
    // Returned by value, since dialogs and its list go away with this function.
    return dialogs.boxes().first();
}

// The built program (Uninstall.exe on Windows).
QString program() {
#ifdef Q_OS_WIN
    // With SORVIND_TEST_BIN unset the path starts at "/uninstall", and arguments() stops at its
    // check for an executable file.
    return qEnvironmentVariable("SORVIND_TEST_BIN") + QStringLiteral("/uninstall/Uninstall.exe");
#else
    return qEnvironmentVariable("SORVIND_TEST_BIN") +
           QStringLiteral("/uninstall/sorvind-uninstall");
#endif
}

}  // namespace

class TestFrmUninstall : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so a value saved by one
    // row cannot decide the text the next one gets.
    void init() { settings::deleteSettings(settings::kApplication); }
    // init() clears only ahead of a test; this clears what the last one left.
    void cleanupTestCase() { settings::deleteSettings(settings::kApplication); }

    void windowProperties() {
        FrmUninstall form;
        QCOMPARE(form.objectName(), QStringLiteral("frmUninstall"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Form1"));
        // The size is given in twips, 1440 to the inch, and follows the screen's resolution: at 96
        // dpi the width is 3720 * 96 / 1440 = 248 pixels and the height 975 * 96 / 1440 = 65.
        QCOMPARE(form.width(), qRound(3720 * form.logicalDpiX() / 1440.0));
        QCOMPARE(form.height(), qRound(975 * form.logicalDpiY() / 1440.0));
        QVERIFY(!form.isVisible());
        QVERIFY(!form.windowIcon().isNull());
        QVERIFY(form.findChildren<QWidget*>().isEmpty());
    }

    void load_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("value stored") << true << QStringLiteral("Registry settings removed!");
        QTest::newRow("nothing stored")
            << false << QStringLiteral("Registry setting does not exist.");
    }

    // One box, then the end of the program, whether or not there was a value;
    // the form stays hidden the whole time.
    void load() {
        QFETCH(bool, stored);
        QFETCH(QString, text);
        if (stored) {
            settings::saveSetting(settings::kApplication, settings::kSection,
                                  settings::kLastPathKey, QStringLiteral("/games/shots"));
        }
        FrmUninstall form;
        testsupport::ScriptedDialogs dialogs;
        testsupport::RecordingDesktop desktop;
        // Stays -1 if the box never opens, which the comparison with 0 below tells apart from a
        // box opened before the end.
        int endsWhileBoxOpen = -1;
        // A failed check in here returns from the lambda only: the failure is recorded, but load()
        // carries on.
        dialogs.onShow = [&](const testsupport::ScriptedDialogs::Box&) {
            endsWhileBoxOpen = desktop.ends;
            QVERIFY(!form.isVisible());
            // The hidden form is itself the one top-level widget; a second window would make this
            // 2.
            QCOMPARE(QApplication::topLevelWidgets().size(), 1);
        };

        form.load(dialogs, desktop);

        // Has to come before first(), which must not be called on an empty list; a failure here
        // leaves the test.
        QCOMPARE(dialogs.boxes().size(), 1);
        const auto box = dialogs.boxes().first();
        QCOMPARE(box.kind, testsupport::ScriptedDialogs::Box::Message);
        QCOMPARE(box.text, text);
        QCOMPARE(box.title, QStringLiteral("Uninstaller"));
        QCOMPARE(box.style, MessageStyle::Information);
        // Together with the next line this fixes the order: no end while the box is open, exactly
        // one after it.
        QCOMPARE(endsWhileBoxOpen, 0);
        QCOMPARE(desktop.ends, 1);
        QVERIFY(!form.isVisible());
        QCOMPARE(settings::getSetting(settings::kApplication, settings::kSection,
                                      settings::kLastPathKey),
                 QString());
    }

    // A second run right after a first finds nothing left.
    void secondRunFindsNothing() {
        settings::saveSetting(settings::kApplication, settings::kSection, settings::kLastPathKey,
                              QStringLiteral("/games/shots"));
        testsupport::ScriptedDialogs dialogs;
        testsupport::RecordingDesktop desktop;
        // Each form is a temporary that is gone before the next line, so the second run can learn
        // of the first only through the store. The dialogs and the desktop are kept, which is why
        // they count 2 at the end.
        FrmUninstall().load(dialogs, desktop);
        FrmUninstall().load(dialogs, desktop);
        QCOMPARE(dialogs.messages().size(), 2);
        QCOMPARE(dialogs.messages().at(0).text, QStringLiteral("Registry settings removed!"));
        QCOMPARE(dialogs.messages().at(1).text, QStringLiteral("Registry setting does not exist."));
        QCOMPARE(desktop.ends, 2);
    }

    // A store it cannot change is reported as such, naming the file and why,
    // never as one that does not exist; the store stays byte for byte, and the
    // program ends after the box all the same, without waiting for a lock.
    void storeThatCannotBeUsed_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("says");
        QTest::newRow("garbled") << Fault::Garbled << "is not in the settings format";
        QTest::newRow("damaged") << Fault::Damaged << "is not in the settings format";
        QTest::newRow("huge") << Fault::Huge << "too large to be a settings file";
        QTest::newRow("a FIFO") << Fault::Fifo << "is not a regular file";
        QTest::newRow("lock folder") << Fault::LockFolder << "Vantrel.conf.lock could not be taken";
        // From here on the expected words are the system's own error texts: EPERM for the
        // immutable store, EROFS for the mount and EACCES for the two chmod rows.
        QTest::newRow("immutable") << Fault::Immutable << "Operation not permitted";
        QTest::newRow("read-only mount") << Fault::ReadOnlyMount << "Read-only file system";
        QTest::newRow("read-only file (chmod)") << Fault::ReadOnlyFile << "Permission denied";
        QTest::newRow("read-only folder (chmod)") << Fault::ReadOnlyFolder << "Permission denied";
    }
    void storeThatCannotBeUsed() {
        QFETCH(Fault, fault);
        QFETCH(QString, says);
        const QString store = settings::storeLocation(settings::kApplication);
        // Made before the run and kept in a named object, because untouched() is asked of it after
        // the run.
        const storefaults::StoreFault made(fault, store);
        if (!made.ready()) {
            // Skips this row only; the other faults are still tried.
            QSKIP(qPrintable(made.whyNot()));
        }

        const auto box = runUninstall();

        QCOMPARE(box.kind, testsupport::ScriptedDialogs::Box::Message);
        QCOMPARE(box.title, QStringLiteral("Uninstaller"));
        QCOMPARE(box.style, MessageStyle::Critical);
        QCOMPARE(box.what, platform::BoxKind::Error);
        // Only the first line is compared word for word. The store's path and the reason are
        // looked for anywhere in the text, so their order is free.
        QVERIFY2(box.text.startsWith(QStringLiteral("Registry settings could not be removed.\r\n")),
                 qPrintable(box.text));
        QVERIFY2(box.text.contains(store), qPrintable(box.text));
        QVERIFY2(box.text.contains(says), qPrintable(box.text));
        QVERIFY(made.untouched());
    }

    // A store linked from elsewhere: the application's settings go, every
    // section of them, through the link; the link stays, and so does its
    // target, empty, where the user keeps it.
    void linkedStoreStaysALink() {
#ifdef Q_OS_WIN
        QSKIP("the store is a registry key on Windows: no link to a file stands in for it");
#endif
        const QString store = settings::storeLocation(settings::kApplication);
        const QString target = QDir::homePath() + QStringLiteral("/dotfiles/vantrel.ini");
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        QVERIFY(storefaults::writeAll(target, storefaults::kValidStore));
        // The target comes first, the link's name second. link() does not replace a file that is
        // already there but fails.
        QVERIFY(QFile::link(target, store));

        QCOMPARE(runUninstall().text, QStringLiteral("Registry settings removed!"));
        // isSymLink() looks at the link itself, so a store replaced by a new regular file of the
        // same name would be caught here.
        QVERIFY(QFileInfo(store).isSymLink());
        QCOMPARE(QFileInfo(store).symLinkTarget(), target);
        QVERIFY(QFileInfo(target).isFile());
        QCOMPARE(storefaults::readAll(target), QByteArray(""));

        // The target is still there but empty, and an empty store counts as no setting at all.
        QCOMPARE(runUninstall().text, QStringLiteral("Registry setting does not exist."));
        QVERIFY(QFileInfo(store).isSymLink());
        // Uninstall leaves both in place, so the test removes them for the ones that follow.
        // remove() on a link deletes the link, not its target, which needs the second call.
        QVERIFY(QFile::remove(store));
        QVERIFY(QFile::remove(target));
    }

    void arguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");  // what standard output starts with
        QTest::addColumn<QString>("err");  // standard error, in full

        // The program names itself as it was started.
        const QString name = QFileInfo(program()).fileName();
        // Rows that succeed expect this on standard output with code 0; refused arguments expect
        // it on standard error after the reason, with code 2.
        const QString usage = "Usage: " + name + " [--help | --version]\n";
        QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
        QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QString();
        QTest::newRow("--version")
            << QStringList{"--version"} << 0 << QStringLiteral("Uninstall 1.00\n") << QString();
        QTest::newRow("-v") << QStringList{"-v"} << 0 << QStringLiteral("Uninstall 1.00\n")
                            << QString();
        QTest::newRow("unknown option") << QStringList{"--yes"} << 2 << QString()
                                        << name + ": unknown argument '--yes'\n" + usage;
        QTest::newRow("a word") << QStringList{"Vantrel"} << 2 << QString()
                                << name + ": unknown argument 'Vantrel'\n" + usage;
        QTest::newRow("an empty argument")
            << QStringList{""} << 2 << QString() << name + ": unknown argument ''\n" + usage;
        // Two arguments, yet the first is named as unknown: an unknown argument is reported ahead
        // of the count. In the next row both are known, so the count is what is refused.
        QTest::newRow("Qt's own option") << QStringList{"-platform", "offscreen"} << 2 << QString()
                                         << name + ": unknown argument '-platform'\n" + usage;
        QTest::newRow("help twice") << QStringList{"--help", "--help"} << 2 << QString()
                                    << name + ": too many arguments\n" + usage;
    }

    // Any argument ends the program with text, no box and the store as it was.
    void arguments() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // Something for an unwanted uninstall to delete; the last check reads it back.
        settings::saveSetting(settings::kApplication, settings::kSection, settings::kLastPathKey,
                              QStringLiteral("/games/shots"));
        const QString bin = program();
        QVERIFY2(QFileInfo(bin).isExecutable(), qPrintable(bin));

        QProcess process;
        // No display: a box would fail to open rather than wait for a click.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Set even if the test run has its own value: under one such as "offscreen" a box could
        // open unseen and wait.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(env);
        process.start(bin, args);
        QVERIFY(process.waitForFinished(30000));
        // Checked first, as the exit code means nothing after a crash.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        const QString stdOut = testsupport::consoleText(process.readAllStandardOutput());
        QVERIFY2(stdOut.startsWith(out), qPrintable(stdOut));
        // startsWith() accepts any text when out is empty, so this is the check that makes the
        // refused rows print nothing on standard output. For --yes, out is "" and stdOut must be
        // "" too; for --help both hold text, and more may follow the usage line.
        QVERIFY(out.isEmpty() == stdOut.isEmpty());
        // Compared in full, so a stray warning from the program fails the row too.
        QCOMPARE(testsupport::consoleText(process.readAllStandardError()), err);
        QCOMPARE(settings::getSetting(settings::kApplication, settings::kSection,
                                      settings::kLastPathKey),
                 QStringLiteral("/games/shots"));
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc file has to be included here, after the
// class.
SORVIND_TEST_MAIN(TestFrmUninstall)
#include "tst_frmuninstall.moc"
