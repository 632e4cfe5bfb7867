#include <QApplication>
#include <QTest>

#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "settings/SettingsStore.h"
#include "uninstall/FrmUninstall.h"

using platform::MessageStyle;

class TestFrmUninstall : public QObject {
    Q_OBJECT

private slots:
    void init() { settings::deleteSettings(settings::kApplication); }
    void cleanupTestCase() { settings::deleteSettings(settings::kApplication); }

    void windowProperties() {
        FrmUninstall form;
        QCOMPARE(form.objectName(), QStringLiteral("frmUninstall"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Form1"));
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
        platform::ScriptedDialogs dialogs;
        platform::RecordingDesktop desktop;
        int endsWhileBoxOpen = -1;
        dialogs.onShow = [&](const platform::ScriptedDialogs::Box&) {
            endsWhileBoxOpen = desktop.ends;
            QVERIFY(!form.isVisible());
            QCOMPARE(QApplication::topLevelWidgets().size(), 1);
        };

        form.load(dialogs, desktop);

        QCOMPARE(dialogs.boxes().size(), 1);
        const auto box = dialogs.boxes().first();
        QCOMPARE(box.kind, platform::ScriptedDialogs::Box::Message);
        QCOMPARE(box.text, text);
        QCOMPARE(box.title, QStringLiteral("Uninstaller"));
        QCOMPARE(box.style, MessageStyle::Information);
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
        platform::ScriptedDialogs dialogs;
        platform::RecordingDesktop desktop;
        FrmUninstall().load(dialogs, desktop);
        FrmUninstall().load(dialogs, desktop);
        QCOMPARE(dialogs.messages().size(), 2);
        QCOMPARE(dialogs.messages().at(0).text, QStringLiteral("Registry settings removed!"));
        QCOMPARE(dialogs.messages().at(1).text, QStringLiteral("Registry setting does not exist."));
        QCOMPARE(desktop.ends, 2);
    }
};

QTEST_MAIN(TestFrmUninstall)
#include "tst_frmuninstall.moc"
