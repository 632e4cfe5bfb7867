/*
 * Builds the program's two help texts and the window that shows either of them. Each of the two
 * factory functions composes its text, hands it to the shared constructor, which creates the text
 * box and the Back button, and then adds its own size, placement and fonts. Both return the window
 * without showing it, so that is left to the caller. The texts use CR LF throughout and are turned
 * to LF only as they go into the text box. Every way of closing ends in closeEvent, which gives
 * input back to the opener before the window is destroyed.
 */
#include "ui/HelpWindow.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>

#include "platform/LineEnds.h"
#include "platform/ProgramIcon.h"
#include "platform/Twips.h"
#include "ui/Buttons.h"
#include "ui/Fonts.h"
#include "version.h"

namespace ui {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Returns the title, a line of underline characters and an empty line. The length is the caller's
// and is not checked against the title: for "Part 3: Other information", 25 characters long, 29
// dashes are drawn, and a translated title gets the same 29.
QString heading(const QString& text, QChar underline, int length) {
    return text + kCrLf + QString(length, underline) + kCrLf + kCrLf;
}

// The second CR LF makes the empty line that separates this paragraph from whatever is appended
// next, so callers add no spacing of their own.
QString paragraph(const QString& text) {
    return text + kCrLf + kCrLf;
}

}  // namespace

QString mainHelpText() {
    QString text;
    // A free function has no tr() of its own, so the texts are looked up in the context of
    // HelpWindow. The English text is the lookup key: changing a word here loses its translation
    // until the translation files follow. The version is filled in after the lookup, so a
    // translation has to keep the %1.
    text += heading(HelpWindow::tr("Sorvind v%1 Helpfile").arg(QStringLiteral(SORVIND_VERSION)),
                    u'=', 27);

    text += heading(HelpWindow::tr("Part 1: General program information"), u'-', 43);
    text += paragraph(HelpWindow::tr(
        "Sorvind brings together several sets of screenshots taken in the game or in one of its "
        "modifications. The game names every screenshot after the map it was taken on, followed "
        "by a four-digit number. If you collect screenshots over a long time, many of them end "
        "up with the same names, and they clash as soon as you put them into one folder. Sorvind "
        "gathers all of them into one folder under names that no longer clash, so that they are "
        "easier to store and can be packed into a single archive file. It handles JPEG (.jpg) "
        "and bitmap (.bmp) files. It is a good idea to convert all your screenshots to JPEG, "
        "before or after renaming them: bitmaps take up many times more disk space and are "
        "slower to copy."));

    text += heading(HelpWindow::tr("Part 2: Basic use of the program"), u'-', 37);
    text += paragraph(HelpWindow::tr(
        "Follow the steps below to rename all the screenshots from several folders and gather "
        "them in a new place."));
    text += paragraph(HelpWindow::tr(
        "1. Use the boxes on the left of the main window to browse to a folder that holds "
        "screenshots, then click 'Select' to add it to the list of directories. The total "
        "number of screenshots goes up by the number of files in that folder. Do the same for "
        "every folder you want to include."));
    text += paragraph(HelpWindow::tr(
        "2. When all your folders are selected, click 'Set mapnames'. A window opens that lists "
        "every map with screenshots in the chosen folders. To rename everything, just click "
        "'Finished'. Then click 'Set output path' and choose the folder where the renamed files "
        "should go."));
    text += paragraph(HelpWindow::tr(
        "3. Click 'Rename' and wait. How long this takes depends on the number of files to copy "
        "and rename. When it is done, a message tells you how many files were copied, and a "
        "window showing the output folder opens."));

    text += heading(HelpWindow::tr("Part 3: Other information"), u'-', 29);
    text += paragraph(HelpWindow::tr(
        "You do not have to rename all of your screenshots: you can also rename a limited "
        "selection of them. To find out how to do this for a selection of maps, click 'Set "
        "mapnames' and then 'Help'."));

    // What the program has learnt since the parts above were written.
    const QString since = HelpWindow::tr("Part 4: A collection month after month");
    // This underline is measured from the translated title, so it fits in any language: 38 dashes
    // under the English one. The cast is there because heading takes an int.
    text += heading(since, u'-', static_cast<int>(since.size()));
    // Collected in a list instead of passed through paragraph(), which would leave an empty line
    // after the last one. With four entries, join puts three breaks between them, and the single
    // CR LF added afterwards ends the text.
    QStringList later;
    later += HelpWindow::tr(
        "To add new screenshots to a collection, gather the same folders into the same output "
        "folder again. The screenshots whose files the collection holds already are left out, "
        "and Sorvind asks whether to number the new ones on after the highest numbers already "
        "there: 'Yes' copies only what is new and leaves every file in the folder as it is. The "
        "message at the end says how many new screenshots were copied and how many were left "
        "out. Next time, press Ctrl+G in the main window: Sorvind asks whether to gather again "
        "into the same output folder from the same folders, with the same maps and file types, "
        "and 'Yes' copies only what is new. A folder that is gone since is named first.");
    later += HelpWindow::tr(
        "To stop a long run, press Escape or click the window's close box, and answer 'Yes': "
        "the copies made so far are taken back, and the output folder is as it was.");
    // The keys and the number 20 are written out in the text and tied to no constant, so a change
    // to either in the program has to be repeated here.
    later += HelpWindow::tr(
        "To take a gathering back, press Ctrl+Z in the main window and answer 'Yes': every copy "
        "it made that is still exactly as it was made is removed, and a copy you have changed "
        "since is left as it is. Each output folder keeps its last 20 gatherings: press Ctrl+Z "
        "again to take back the one before, and so on, newest first.");
    later += HelpWindow::tr(
        "Where the output folder is on a USB stick, an SD card or a network share, Sorvind reads "
        "every copy back from the device before its message and compares it with its "
        "screenshot; the title bar shows 'Checking' meanwhile. A copy that does not read back as "
        "it was written makes the gathering fail: every copy is taken back, and the message "
        "names the copy.");
    text += later.join(kCrLf + kCrLf);
    text += kCrLf;
    return text;
}

// The breaks stand between the paragraphs as separate terms, so each paragraph is translated on
// its own and a new one needs its own break in front of it.
QString mapHelpText() {
    const QString paragraphBreak = QStringLiteral("\r\n\r\n");
    return HelpWindow::tr(
               "This list should hold the name of every map that you have screenshots of. The "
               "name of a map is the part of a screenshot's file name in front of its four-digit "
               "number and its extension: the file harbor0010.jpg, for example, belongs to the "
               "map harbor.") +
           paragraphBreak +
           HelpWindow::tr(
               "All the maps found in the directories you selected should be listed already. If "
               "one is missing, you can add it by hand with the 'Add' button.") +
           paragraphBreak +
           HelpWindow::tr(
               "The list also decides which files are renamed: only the screenshots of the maps "
               "that are on the list when you click 'Finished' are copied and renamed. Say your "
               "screenshots show four maps, two made for one modification of the game and two "
               "for another. If you delete the two maps of the first modification from the list, "
               "only the screenshots of the other two maps are renamed.") +
           paragraphBreak +
           HelpWindow::tr(
               "The file type setting of the main program narrows the selection further: choose "
               "'.jpg files only' there, for example, to rename only the .jpg files of a map and "
               "leave its .bmp files as they are.");
}

// The parent and the opener are separate because only the main window's help is owned by its
// opener; the other passes no parent. The opener is held in a QPointer, which turns null if that
// window is destroyed first.
HelpWindow::HelpWindow(QWidget* parent, Qt::WindowFlags flags, QWidget* opener, const QString& text)
    : QWidget(parent, flags), opener_(opener) {
    // Closing deletes the object, so it must be created with new, and a caller must not use its
    // pointer after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Help"));
    setWindowIcon(platform::programIcon());

    // No layout: the controls keep their places and sizes whatever the size
    // of the window. The text is set at every opening, shown from its start.
    txtHelp = new QPlainTextEdit(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setAccessibleName(tr("Help text"));
    txtHelp->setReadOnly(true);
    // Has to come after setReadOnly, which resets these flags to selection by mouse alone. The
    // keyboard flag lets the reader move through the text and select it without a mouse.
    txtHelp->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtHelp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtHelp->setWordWrapMode(QTextOption::WordWrap);
    txtHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines wrap at the width of the box, so there is normally nothing to scroll sideways.
    // Wrapping happens only between words: a single word wider than the box would be cut off.
    txtHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtHelp->setTabChangesFocus(true);
    // A plain-text document breaks lines at LF; each CR LF is one line break.
    txtHelp->setPlainText(platform::withLfLineEnds(text));

    cmdBack = new QPushButton(tr("&Back"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    // Back only asks the window to close; enabling the opener is left to closeEvent, so that no
    // way out can miss it.
    connect(cmdBack, &QPushButton::clicked, this, &QWidget::close);
    // Escape goes back as Back and the close box do.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);

    setTabOrder(txtHelp, cmdBack);
    enterPressesButtons(this);
}

HelpWindow* HelpWindow::forMainWindow(QWidget* opener) {
    // The opener is passed twice, as the owner and as the window to enable again.
    // CustomizeWindowHint drops the default title bar buttons, so only those named here are asked
    // for.
    auto* help = new HelpWindow(opener,
                                Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint,
                                opener, mainHelpText());
    help->setObjectName(QStringLiteral("frmVornMainHelp"));
    // The text box inherits this font from the window; Back is given its own below.
    help->setFont(verdana());
    // A twip is 1/1440 inch, so at 96 DPI 15 twips make a pixel and the window is 464 by 248
    // pixels.
    help->setFixedSize(platform::twipsToPixels(6960, help), platform::twipsToPixels(3720, help));
    platform::placeTwips(help->txtHelp, 0, 120, 6975, 3015);
    platform::placeTwips(help->cmdBack, 5880, 3240, 975, 375);
    help->cmdBack->setFont(pointFont(QStringLiteral("MS Sans Serif"), 8.25));
    help->cmdBack->setToolTip(HelpWindow::tr("Return to main program"));
    help->txtHelp->setFocus();
    return help;
}

HelpWindow* HelpWindow::forMapNames(QWidget* opener) {
    // With no parent to own it, this window is freed by its own closing.
    auto* help = new HelpWindow(nullptr, Qt::Window, opener, mapHelpText());
    help->setObjectName(QStringLiteral("frmMapHelp"));
    help->resize(platform::twipsToPixels(4680, help), platform::twipsToPixels(3195, help));
    help->txtHelp->setFont(verdana());
    QPalette palette = help->txtHelp->palette();
    // Background and text colour are set together: with only the background white, a dark colour
    // scheme could leave light text on it.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    help->txtHelp->setPalette(palette);
    platform::placeTwips(help->txtHelp, 0, 120, 4695, 2535);
    platform::placeTwips(help->cmdBack, 3480, 2760, 1095, 375);
    // Read only in closeEvent, so it can be set after construction.
    help->raiseOpener_ = true;
    return help;
}

void HelpWindow::closeEvent(QCloseEvent* event) {
    // Back and the title bar's close box alike: the opener takes input again.
    if (opener_) {
        // Enabled before it is brought forward, so that it can take input as soon as it is active.
        // If the opener is already gone, there is nothing to hand back and the window just closes.
        opener_->setEnabled(true);
        if (raiseOpener_) {
            opener_->raise();
            opener_->activateWindow();
        }
    }
    // Accepting lets the close go on to the deletion; ignoring the event would keep this window
    // open beside an opener that is already enabled.
    event->accept();
}

}  // namespace ui
