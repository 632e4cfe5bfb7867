#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "platform/ProgramIcon.h"
#include "platform/QtDesktop.h"
#include "platform/QtDialogs.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"

using platform::MessageStyle;
using testsupport::ScriptedDialogs;

// Lets the enum travel in a QVariant, which addColumn and QFETCH need. It has to stand outside any
// namespace.
Q_DECLARE_METATYPE(MessageStyle)

namespace {

// Acts on the first visible top-level T as soon as the event loop of a modal
// box runs, as a user would.
template <typename T>
void whenShown(std::function<void(T*)> act) {
    // act is captured by value: whenShown has returned by the time the timer fires.
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                act(t);
                return;
            }
        }
        // Returns from the lambda only; the failure is recorded, but the test function itself goes
        // on.
        QFAIL("no box shown");
    });
}

}  // namespace

// Stands in for the desktop's file browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Has to be a slot, since QDesktopServices finds it by its name.
    void open(const QUrl& url) { urls.append(url); }
};

class TestPlatformDialogs : public QObject {
    Q_OBJECT

private slots:
    void scriptedDialogsAnswerInOrderAndRecord() {
        ScriptedDialogs dialogs;
        dialogs.queueAnswer("C:\\out");
        dialogs.queueAnswer("harbor");
        QStringList seenInside;
        dialogs.onShow = [&](const ScriptedDialogs::Box& box) { seenInside.append(box.text); };

        // A queued answer wins over the default offered; the default is only recorded, with both
        // its backslashes.
        QCOMPARE(dialogs.inputBox("Output path?", "Set output", "C:\\\\screenshots"),
                 QStringLiteral("C:\\out"));
        dialogs.messageBox(platform::BoxKind::Report, "Done", MessageStyle::Information,
                           "Operation completed!", "log");
        QCOMPARE(dialogs.inputBox("Map name?", "Add"), QStringLiteral("harbor"));
        // Both queued answers are used up by now, so this box gives an empty string.
        QCOMPARE(dialogs.inputBox("Map name?", "Add"), QString());

        // Three input boxes and one message box; messages() picks out the one message.
        QCOMPARE(dialogs.boxes().size(), 4);
        const ScriptedDialogs::Box& first = dialogs.boxes().at(0);
        QCOMPARE(first.kind, ScriptedDialogs::Box::Input);
        QCOMPARE(first.title, QStringLiteral("Set output"));
        QCOMPARE(first.defaultAnswer, QStringLiteral("C:\\\\screenshots"));
        QCOMPARE(dialogs.messages().size(), 1);
        const ScriptedDialogs::Box message = dialogs.messages().first();
        QCOMPARE(message.text, QStringLiteral("Done"));
        QCOMPARE(message.style, MessageStyle::Information);
        QCOMPARE(message.title, QStringLiteral("Operation completed!"));
        QCOMPARE(message.details, QStringLiteral("log"));
        QCOMPARE(message.what, platform::BoxKind::Report);
        // onShow ran for both kinds of box, in the order they were shown.
        QCOMPARE(seenInside, (QStringList{"Output path?", "Done", "Map name?", "Map name?"}));

        dialogs.clear();
        QVERIFY(dialogs.boxes().isEmpty());
    }

    void messageBoxShowsOneOkButton_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<MessageStyle>("style");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("shown");
        // Held as int so that the test can start from -1, which is no icon's value and shows that
        // the callback never ran.
        QTest::addColumn<int>("icon");
        QTest::newRow("critical") << "Drive unavailable or no disc inserted."
                                  << MessageStyle::Critical << ""
                                  << "Drive unavailable or no disc inserted."
                                  << int(QMessageBox::Critical);
        // CR LF has to become one line break; turning each character into a break would leave an
        // empty line between the two.
        QTest::newRow("exclamation, CR LF lines")
            << "An error has occurred.\r\nPlease check." << MessageStyle::Exclamation << ""
            << "An error has occurred.\nPlease check." << int(QMessageBox::Warning);
        QTest::newRow("information, lone CR")
            << "Before you try to\rrename any files." << MessageStyle::Information << ""
            << "Before you try to\nrename any files." << int(QMessageBox::Information);
        QTest::newRow("with details") << "Rename failed" << MessageStyle::Exclamation
                                      << "Rename file failed: /a -> /b: File exists"
                                      << "Rename failed" << int(QMessageBox::Warning);
        QTest::newRow("markup shown as text") << "<b>x</b>" << MessageStyle::Information << ""
                                              << "<b>x</b>" << int(QMessageBox::Information);
    }
    void messageBoxShowsOneOkButton() {
        QFETCH(QString, text);
        QFETCH(MessageStyle, style);
        QFETCH(QString, details);
        QFETCH(QString, shown);
        QFETCH(int, icon);

        QString seenText, seenTitle, seenDetails;
        int seenIcon = -1, buttons = 0;
        bool ok = false, iconSet = false, plain = false;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            seenText = box->text();
            seenTitle = box->windowTitle();
            seenDetails = box->detailedText();
            seenIcon = box->icon();
            plain = box->textFormat() == Qt::PlainText;
            iconSet = !box->windowIcon().isNull();
            // The "Show Details..." toggle is a button of its own; count the answers.
            for (QAbstractButton* b : box->buttons()) {
                // In the row with details the box has two buttons: OK adds 1, the toggle has
                // ActionRole and adds 0, so the count is 1 there too.
                buttons += box->buttonRole(b) != QMessageBox::ActionRole ? 1 : 0;
            }
            QAbstractButton* button = box->button(QMessageBox::Ok);
            ok = button != nullptr;
            if (button) {
                button->click();
            } else {
                // Closes a box that has no OK button, so that the test fails at the check of ok
                // below instead of hanging.
                box->reject();
            }
        });

        platform::QtDialogs().messageBox(platform::BoxKind::Error, text, style, "Error!", details);

        QCOMPARE(seenText, shown);
        QCOMPARE(seenTitle, QStringLiteral("Error!"));
        QCOMPARE(seenIcon, icon);
        QCOMPARE(seenDetails, details);
        QVERIFY(ok);
        QCOMPARE(buttons, 1);
        QVERIFY(iconSet);
        // With automatic format detection Qt could take "<b>x</b>" for rich text and show a bold
        // x, while text() would still return the same string.
        QVERIFY(plain);
    }

    // A line that names a path, wider than a box's usual width but within the
    // screen, is shown whole, not broken after a "/" inside the path; a line
    // of prose as wide still wraps.
    void messageBoxKeepsAPathLineWhole_data() {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("more");  // repeated until the line is wide
        QTest::addColumn<bool>("whole");
        // The path in the system's form; a short head, so that the line fits
        // the screen in a wide font too (Wine's, say).
        QTest::newRow("a path") << "Kopiert nach: " + QDir::toNativeSeparators("/root/")
                                << QDir::toNativeSeparators("shots/") << true;
        QTest::newRow("prose") << "Kopiert nach: root "
                               << "shots " << false;
    }
    void messageBoxKeepsAPathLineWhole() {
        QFETCH(QString, head);
        QFETCH(QString, more);
        QFETCH(bool, whole);
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        // The width the line may take. With 1920 pixels available, room is 1280: the loop stops
        // before the line reaches 1260, and the check below wants more than 980.
        const int room = screen->availableGeometry().width() * 2 / 3;
        // The font Qt gives to message box labels, asked for by class name because no box exists
        // yet to measure with.
        const QFontMetrics metrics(QApplication::font("QMessageBoxLabel"));
        QString line = head;
        while (metrics.horizontalAdvance(line + more) < room - 20) {
            line += more;
        }
        // Wider than a box's usual width (half the screen's), narrower than the
        // most a box takes.
        QVERIFY(metrics.horizontalAdvance(line) > screen->availableGeometry().width() / 2 + 20);
        QVERIFY(metrics.horizontalAdvance(line) < room);

        int lines = 0;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            // Qt's own object name for the label that holds the message text.
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            // Whole lines that fit in the label's height: 17 pixels at a spacing of 17 give 1, 34
            // give 2. A label that is not found gives 0, which fails both checks below.
            lines = label ? label->height() / QFontMetrics(label->font()).lineSpacing() : 0;
            box->accept();
        });
        platform::QtDialogs().messageBox(platform::BoxKind::Report, line, MessageStyle::Information,
                                         "Operation completed!");

        if (whole) {
            QCOMPARE(lines, 1);
        } else {
            QVERIFY(lines > 1);
        }
    }

    void messageBoxIsParentedToTheActiveWindow() {
        QWidget window;
        window.show();
        window.activateWindow();
        // The window has to be active before the box is made, or there is no active window to
        // become its parent.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget* parent = nullptr;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            parent = box->parentWidget();
            box->accept();
        });
        platform::QtDialogs().messageBox(platform::BoxKind::Information, "x",
                                         MessageStyle::Information, "t");
        QCOMPARE(parent, &window);
    }

    void inputBox_data() {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        // A null text means that nothing is typed, so the default comes back with its mixed
        // separators unchanged.
        QTest::newRow("default accepted") << true << QString() << "/home\\screenshots";
        QTest::newRow("text typed") << true << "/tmp/out"
                                    << "/tmp/out";
        // Text is typed before the cancel, which shows that it is dropped and not returned.
        QTest::newRow("cancelled") << false << "/tmp/out"
                                   << "";
    }
    void inputBox() {
        QFETCH(bool, accept);
        QFETCH(QString, typed);
        QFETCH(QString, result);

        QString label, title, initial;
        bool textMode = false, iconSet = false;
        whenShown<QInputDialog>([&](QInputDialog* dialog) {
            label = dialog->labelText();
            title = dialog->windowTitle();
            initial = dialog->textValue();
            textMode = dialog->inputMode() == QInputDialog::TextInput;
            iconSet = !dialog->windowIcon().isNull();
            // isNull, not isEmpty: only a null value means "leave the default alone".
            if (!typed.isNull()) {
                dialog->setTextValue(typed);
            }
            if (accept) {
                dialog->accept();
            } else {
                dialog->reject();
            }
        });

        const QString answer = platform::QtDialogs().inputBox(
            "Please enter the output path:", "Output path", "/home\\screenshots");

        QCOMPARE(answer, result);
        QCOMPARE(label, QStringLiteral("Please enter the output path:"));
        QCOMPARE(title, QStringLiteral("Output path"));
        QCOMPARE(initial, QStringLiteral("/home\\screenshots"));
        QVERIFY(textMode);
        QVERIFY(iconSet);
    }

    void programIconHasEverySize() {
        const QIcon icon = platform::programIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            // Looks for the exact size among those the icon holds, because pixmap() alone could
            // succeed by scaling down a larger image.
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
            QVERIFY(!icon.pixmap(size).isNull());
        }
    }

    void openFolderPassesThePathAsAFileUrl() {
        UrlCatcher catcher;
        // From here on, file URLs opened through QDesktopServices go to catcher.open.
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        // Absolute on every system: "/tmp/..." here, "C:/tmp/..." on Windows.
        const QString folder =
            QDir::rootPath() + QStringLiteral("tmp/shots out;$(touch x) 'a'\"b\"/");
        platform::QtDesktop().openFolder(folder);
        // Comes before the checks, since a failing one returns at once and would leave the handler
        // pointing at a destroyed catcher.
        QDesktopServices::unsetUrlHandler("file");

        QCOMPARE(catcher.urls.size(), 1);
        QVERIFY(catcher.urls.first().isLocalFile());
        // Blanks, quotes, ";" and "$(" come back as they were, so the path was neither split nor
        // cut on its way into the URL.
        QCOMPARE(catcher.urls.first().toLocalFile(), folder);
    }

    // Last: it runs the application's event loop to its end.
    void endProgramHidesEveryWindowAndEndsTheLoopNotYetStarted() {
        QWidget main, other;
        main.show();
        other.show();

        platform::QtDesktop().endProgram();
        // Checked before any event loop has run: the windows are hidden by the call itself, not by
        // later events.
        QVERIFY(!main.isVisible());
        QVERIFY(!other.isVisible());

        // Were the quit lost because no loop ran yet, exec() would only return
        // through this fallback.
        bool endedByFallback = false;
        QTimer fallback;
        fallback.setSingleShot(true);
        connect(&fallback, &QTimer::timeout, [&] {
            endedByFallback = true;
            QCoreApplication::quit();
        });
        // Ten seconds bound the wait, so that a lost quit ends in a failed check and not in a
        // hang.
        fallback.start(10000);
        // The fallback's quit() gives exit code 0 as well, so only the flag tells the two endings
        // apart.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!endedByFallback);
    }
};

SORVIND_TEST_MAIN(TestPlatformDialogs)
#include "test_platform_dialogs.moc"
