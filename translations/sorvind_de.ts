<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FrmUninstall</name>
    <message>
        <source>Uninstaller</source>
        <translation>Deinstallation</translation>
    </message>
    <message>
        <source>Registry settings removed!</source>
        <translation>Registrierungseinstellungen entfernt!</translation>
    </message>
    <message>
        <source>Registry setting does not exist.</source>
        <translation>Die Registrierungseinstellung ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>Registry settings could not be removed.</source>
        <translation>Die Registrierungseinstellungen konnten nicht entfernt werden.</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>Gathers game screenshots (map name + four digits + .bmp or .jpg, such as
harbor0012.jpg) from the folders DIR... into the output folder and numbers
the copies of each chosen map from 0000 again, in folder-then-file order.
The files in DIR... are only read, never changed; the output folder is made
when it is missing, and nothing in it is ever overwritten.</source>
        <translation>Sammelt Screenshots eines Spiels (Kartenname + vier Ziffern + .bmp oder .jpg,
etwa harbor0012.jpg) aus den Ordnern DIR... in den Ausgabeordner und
nummeriert die Kopien jeder gewählten Karte wieder ab 0000, Ordner für Ordner
und Datei für Datei. Die Dateien in DIR... werden nur gelesen, nie geändert;
der Ausgabeordner wird angelegt, wenn er fehlt, und nichts darin wird je
überschrieben.</translation>
    </message>
    <message>
        <source>The maps to rename, separated by commas (may be given more than once).</source>
        <translation>Die umzubenennenden Karten, durch Kommas getrennt (darf mehrfach angegeben werden).</translation>
    </message>
    <message>
        <source>Read the maps from a hand-off file as the map-name window writes it (temp.dat: the count, then one name per line). Instead of --maps. Each open window keeps its list in %1, where PID is the window&apos;s process id.</source>
        <translation>Die Karten aus einer Übergabedatei lesen, wie das Kartennamen-Fenster sie schreibt (temp.dat: die Anzahl, dann ein Name je Zeile). Statt --maps. Jedes offene Fenster hält seine Liste in %1, wobei PID die Prozessnummer des Fensters ist.</translation>
    </message>
    <message>
        <source>The output folder (required). Made when missing; its parent must exist.</source>
        <translation>Der Ausgabeordner (erforderlich). Wird angelegt, wenn er fehlt; der Ordner darüber muss vorhanden sein.</translation>
    </message>
    <message>
        <source>Which files to take: bmp, jpg or both (default).</source>
        <translation>Welche Dateien genommen werden: bmp, jpg oder both (beide, Vorgabe).</translation>
    </message>
    <message>
        <source>no folder given: name at least one DIR.</source>
        <translation>kein Ordner angegeben: mindestens einen DIR nennen.</translation>
    </message>
    <message>
        <source>no output folder given: use --output OUT.</source>
        <translation>kein Ausgabeordner angegeben: --output OUT verwenden.</translation>
    </message>
    <message>
        <source>unknown --filter &apos;%1&apos;: use bmp, jpg or both.</source>
        <translation>unbekannter --filter „%1“: bmp, jpg oder both verwenden.</translation>
    </message>
    <message>
        <source>give the maps either with --maps or with --map-file.</source>
        <translation>die Karten entweder mit --maps oder mit --map-file angeben.</translation>
    </message>
    <message>
        <source>no maps given: use --maps NAMES or --map-file FILE.</source>
        <translation>keine Karten angegeben: --maps NAMES oder --map-file FILE verwenden.</translation>
    </message>
    <message>
        <source>Give --continue to number them on.</source>
        <translation>Mit --continue wird weiternummeriert.</translation>
    </message>
    <message>
        <source>writing to disk</source>
        <translation>wird auf die Platte geschrieben</translation>
    </message>
    <message>
        <source>writing to disk: %1 MiB left</source>
        <translation>wird auf die Platte geschrieben: noch %1 MiB</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>kann nicht in die Standardausgabe schreiben: %1</translation>
    </message>
    <message>
        <source>Try &apos;sorvind-cli --help&apos; for more information.</source>
        <translation>„sorvind-cli --help“ gibt weitere Auskunft.</translation>
    </message>
    <message>
        <source>no screenshot of map %1 in the selected folders</source>
        <translation>kein Screenshot der Karte %1 in den ausgewählten Ordnern</translation>
    </message>
    <message>
        <source>cannot open the folder %1: %2</source>
        <translation>kann den Ordner %1 nicht öffnen: %2</translation>
    </message>
    <message>
        <source>cannot make a temporary folder for the map list: %1</source>
        <translation>kann keinen temporären Ordner für die Kartenliste anlegen: %1</translation>
    </message>
    <message>
        <source>cannot write the map list %1: %2</source>
        <translation>kann die Kartenliste %1 nicht schreiben: %2</translation>
    </message>
    <message>
        <source>cannot write the map list: %1</source>
        <translation>kann die Kartenliste nicht schreiben: %1</translation>
    </message>
    <message>
        <source>interrupted; the copies this run had made were removed, and %1 is as it was.</source>
        <translation>unterbrochen; die Kopien dieses Sammellaufs wurden entfernt, und %1 ist, wie er war.</translation>
    </message>
    <message>
        <source>Print every copy and its final name (&quot;DIR/harbor0003.jpg -&gt; OUT/harbor0000.jpg&quot;), and every shot left out with the copy it matches, and change nothing: no folder is made, nothing copied or renamed.</source>
        <translation>Jede Kopie und ihren endgültigen Namen ausgeben („DIR/harbor0003.jpg -&gt; OUT/harbor0000.jpg“) sowie jeden ausgelassenen Screenshot mit der Kopie, der er gleicht, und nichts ändern: kein Ordner wird angelegt, nichts kopiert oder umbenannt.</translation>
    </message>
    <message>
        <source>Take back the last gathering into the output folder (sorvind-cli --undo OUT): remove each copy it made that is still exactly as it was made, and the folder when the gathering made it and it is empty again. A copy changed, moved or replaced since is named and left as it is. With --dry-run, list what would be removed.</source>
        <translation>Den letzten Sammellauf in den Ausgabeordner zurücknehmen (sorvind-cli --undo OUT): jede Kopie entfernen, die er gemacht hat und die noch genau so ist, wie sie gemacht wurde, und den Ordner, wenn der Sammellauf ihn angelegt hat und er wieder leer ist. Eine seither geänderte, verschobene oder ersetzte Kopie wird genannt und bleibt, wie sie ist. Mit --dry-run auflisten, was entfernt würde.</translation>
    </message>
    <message>
        <source>When the output folder already holds shots of the chosen maps, leave out those whose bytes it holds already (and those a copy from an earlier DIR makes) and number the others of each map on after the highest number there, instead of refusing the run. Nothing in the folder is touched either way.</source>
        <translation>Wenn der Ausgabeordner schon Screenshots der gewählten Karten enthält, die auslassen, deren Bytes er schon enthält (und die, die eine Kopie aus einem früheren DIR schon liefert), und die anderen jeder Karte nach der höchsten Nummer dort weiternummerieren, statt den Sammellauf abzulehnen. Im Ordner wird so oder so nichts angerührt.</translation>
    </message>
    <message>
        <source>The folders to take screenshots from, in the order to number them; each once.</source>
        <translation>Die Ordner, aus denen Screenshots genommen werden, in der Reihenfolge der Nummerierung; jeder einmal.</translation>
    </message>
    <message>
        <source>comparing with the collection</source>
        <translation>wird mit der Sammlung verglichen</translation>
    </message>
    <message>
        <source>cannot gather from the folder %1 twice: it is given twice</source>
        <translation>kann aus dem Ordner %1 nicht zweimal sammeln: er ist zweimal angegeben</translation>
    </message>
    <message>
        <source>cannot gather from the folder %1 twice: it is given already, as %2</source>
        <translation>kann aus dem Ordner %1 nicht zweimal sammeln: er ist schon als %2 angegeben</translation>
    </message>
    <message>
        <source>checking the copies</source>
        <translation>die Kopien werden geprüft</translation>
    </message>
    <message>
        <source>would leave %1</source>
        <translation>würde stehen lassen: %1</translation>
    </message>
    <message>
        <source>interrupted while checking the copies; nothing was removed from %1.</source>
        <translation>beim Prüfen der Kopien unterbrochen; aus %1 wurde nichts entfernt.</translation>
    </message>
    <message numerus="yes">
        <source>Dry run: %n of the %1 copies of the last gathering into %2 would be removed; nothing was changed.
</source>
        <translation>
            <numerusform>Probelauf: %n der %1 Kopien des letzten Sammellaufs nach %2 würde entfernt; nichts wurde geändert.
</numerusform>
            <numerusform>Probelauf: %n der %1 Kopien des letzten Sammellaufs nach %2 würden entfernt; nichts wurde geändert.
</numerusform>
        </translation>
    </message>
    <message>
        <source>
Example:
  sorvind-cli --maps harbor,mill --output shots/all shots/day1 shots/day2
  copies every harbor and mill shot of day1, then of day2, into shots/all as
  harbor0000.jpg, harbor0001.jpg, ..., mill0000.bmp, ...
  sorvind-cli --again shots/all
  next month: the same folders and maps again, only the new shots copied
  sorvind-cli --history shots/all
  lists the gatherings into shots/all, newest first
  sorvind-cli --undo shots/all
  takes the newest back; again, the one before it

Exit codes:
  0  the run completed (the report is printed on standard output); with
     --undo, the last gathering was taken back
  1  the run failed or was refused, or a folder or the map file could not
     be read; the error is printed on standard error. A run that fails
     removes the copies it made: the output folder is left as it was.
     Also when standard output or standard error could not be written,
     or the journal that lets --undo take the run back could not be
     written; a completed run then keeps its copies. With --undo: there
     is no gathering to take back, its journal is not followed, or a copy
     could not be checked or removed (it stays, and the journal keeps it)
  2  the arguments are wrong (see above), or a folder is given twice
  3  the run completed but copied nothing: no file matched a chosen map,
     or every chosen shot is in the output folder already; with --undo,
     nothing was removed: no copy is still as it was made
  128 + a signal&apos;s number (130 for Ctrl+C, 143 for kill, 129 for a logout)
     the program was asked to end: the copies of the run are removed, then
     the program ends by that signal; one it was started with ignored (nohup)
     stays ignored; --undo removes nothing when the signal comes while it
     checks the copies
</source>
        <translation>
Beispiel:
  sorvind-cli --maps harbor,mill --output shots/all shots/day1 shots/day2
  kopiert jeden Screenshot von harbor und mill aus day1, dann aus day2, nach
  shots/all als harbor0000.jpg, harbor0001.jpg, ..., mill0000.bmp, ...
  sorvind-cli --again shots/all
  im nächsten Monat: dieselben Ordner und Karten noch einmal, nur die neuen
  Screenshots werden kopiert
  sorvind-cli --history shots/all
  listet die Sammelläufe nach shots/all auf, den neuesten zuerst
  sorvind-cli --undo shots/all
  nimmt den neuesten zurück; noch einmal, den davor

Rückgabewerte:
  0  der Lauf ist vollständig (der Bericht steht in der Standardausgabe); mit
     --undo wurde der letzte Sammellauf zurückgenommen
  1  der Lauf ist fehlgeschlagen oder wurde abgelehnt, oder ein Ordner oder
     die Kartendatei konnte nicht gelesen werden; der Fehler steht in der
     Standardfehlerausgabe. Ein fehlgeschlagener Lauf entfernt die Kopien,
     die er gemacht hat: der Ausgabeordner bleibt, wie er war.
     Auch wenn die Standardausgabe oder die Standardfehlerausgabe nicht
     geschrieben werden konnte oder das Protokoll, mit dem --undo den Lauf
     zurücknimmt; ein vollständiger Lauf behält dann seine Kopien. Mit
     --undo: es gibt keinen Sammellauf zum Zurücknehmen, sein Protokoll wird
     nicht befolgt, oder eine Kopie konnte nicht geprüft oder entfernt werden
     (sie bleibt, und das Protokoll behält sie)
  2  die Argumente sind falsch (siehe oben), oder ein Ordner ist zweimal
     angegeben
  3  der Lauf ist vollständig, hat aber nichts kopiert: keine Datei passte zu
     einer gewählten Karte, oder jeder gewählte Screenshot ist schon im
     Ausgabeordner; mit --undo wurde nichts entfernt: keine Kopie ist noch so,
     wie sie gemacht wurde
  128 + die Nummer eines Signals (130 für Strg+C, 143 für kill, 129 für eine
     Abmeldung) das Programm sollte enden: die Kopien des Laufs werden
     entfernt, dann endet das Programm durch dieses Signal; eines, das beim
     Start ignoriert wurde (nohup), bleibt ignoriert; --undo entfernt nichts,
     wenn das Signal kommt, während es die Kopien prüft
</translation>
    </message>
    <message>
        <source>Gather again into the output folder (sorvind-cli --again OUT): the last gathering there, from the same folders, with the same maps and file types, numbering on, so that only what is new is copied. A folder that is gone or is another folder now is named, and nothing is gathered, unless --continue goes on without it. With --dry-run, print the plan.</source>
        <translation>Noch einmal in den Ausgabeordner sammeln (sorvind-cli --again OUT): den letzten Sammellauf dorthin, aus denselben Ordnern, mit denselben Karten und Dateitypen, weiternummeriert, so dass nur Neues kopiert wird. Ein Ordner, der fort oder jetzt ein anderer Ordner ist, wird genannt, und nichts wird gesammelt, es sei denn, --continue macht ohne ihn weiter. Mit --dry-run den Plan ausgeben.</translation>
    </message>
    <message>
        <source>List the gatherings the output folder keeps (sorvind-cli --history OUT), newest first: when, how many copies and how many of them are still as they were made, and from which folders. --undo takes them back in that order.</source>
        <translation>Die Sammelläufe auflisten, die der Ausgabeordner behält (sorvind-cli --history OUT), den neuesten zuerst: wann, wie viele Kopien und wie viele davon noch so sind, wie sie gemacht wurden, und aus welchen Ordnern. --undo nimmt sie in dieser Reihenfolge zurück.</translation>
    </message>
    <message>
        <source>After the copies are on the disk, read each one back from the device (not from the system&apos;s cache) and compare it with its source; a copy that reads back otherwise fails the run, and every copy is taken back. The default where the output folder is on a removable or network device (a USB stick, an SD card, a share).</source>
        <translation>Sobald die Kopien auf dem Datenträger sind, jede vom Gerät (nicht aus dem Zwischenspeicher des Systems) zurücklesen und mit ihrer Quelle vergleichen; eine Kopie, die anders zurückkommt, lässt den Sammellauf scheitern, und jede Kopie wird zurückgenommen. Voreinstellung, wo der Ausgabeordner auf einem Wechsel- oder Netzwerkgerät liegt (einem USB-Stick, einer SD-Karte, einer Freigabe).</translation>
    </message>
    <message>
        <source>Do not read the copies back, even on a removable or network device.</source>
        <translation>Die Kopien nicht zurücklesen, auch nicht auf einem Wechsel- oder Netzwerkgerät.</translation>
    </message>
    <message>
        <source>--%1 takes the output folder alone, not --%2.</source>
        <translation>--%1 nimmt allein den Ausgabeordner, nicht --%2.</translation>
    </message>
    <message>
        <source>--%1 takes the output folder alone (and %2), not --%3.</source>
        <translation>--%1 nimmt allein den Ausgabeordner (und %2), nicht --%3.</translation>
    </message>
    <message>
        <source>--%1 takes one output folder: sorvind-cli --%1 OUT.</source>
        <translation>--%1 nimmt einen Ausgabeordner: sorvind-cli --%1 OUT.</translation>
    </message>
    <message>
        <source>give either --verify or --no-verify.</source>
        <translation>entweder --verify oder --no-verify angeben.</translation>
    </message>
    <message>
        <source>Dry run: %1; nothing was changed.
</source>
        <translation>Probelauf: %1; nichts wurde geändert.
</translation>
    </message>
    <message>
        <source>cannot gather again into %1: %2</source>
        <translation>kann nicht noch einmal nach %1 sammeln: %2</translation>
    </message>
    <message>
        <source>cannot gather again into %1: no gathering there is recorded with its folders and maps</source>
        <translation>kann nicht noch einmal nach %1 sammeln: kein Sammellauf dorthin ist mit seinen Ordnern und Karten aufgezeichnet</translation>
    </message>
    <message>
        <source>%1; gathering again without it</source>
        <translation>%1; es wird ohne ihn noch einmal gesammelt</translation>
    </message>
    <message>
        <source>cannot list the gatherings into %1: %2</source>
        <translation>kann die Sammelläufe nach %1 nicht auflisten: %2</translation>
    </message>
    <message>
        <source>cannot list the gatherings into %1: there is none</source>
        <translation>kann die Sammelläufe nach %1 nicht auflisten: es gibt keinen</translation>
    </message>
    <message>
        <source>undone</source>
        <translation>zurückgenommen</translation>
    </message>
    <message numerus="yes">
        <source>%n copies, %1 still as made</source>
        <translation>
            <numerusform>%n Kopie, %1 noch wie gemacht</numerusform>
            <numerusform>%n Kopien, %1 noch wie gemacht</numerusform>
        </translation>
    </message>
    <message>
        <source>(gone)</source>
        <translation>(fort)</translation>
    </message>
    <message>
        <source>(another folder now)</source>
        <translation>(jetzt ein anderer Ordner)</translation>
    </message>
    <message>
        <source>%1  %2</source>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>%1  %2; from %3</source>
        <translation>%1  %2; aus %3</translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 files would be copied to %2</source>
        <translation>
            <numerusform>%n von %1 Dateien würde nach %2 kopiert</numerusform>
            <numerusform>%n von %1 Dateien würden nach %2 kopiert</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>core</name>
    <message>
        <source>it is a link, and the map list is never written through a link</source>
        <translation>sie ist eine Verknüpfung, und die Kartenliste wird nie durch eine Verknüpfung geschrieben</translation>
    </message>
    <message>
        <source>it is a link, and the map list is never read through a link</source>
        <translation>sie ist eine Verknüpfung, und die Kartenliste wird nie durch eine Verknüpfung gelesen</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>The map list could not be read from %1: %2.<byte value="xd"/>
Use Set mapnames to choose the maps again.</source>
        <translation>Die Kartenliste konnte nicht aus %1 gelesen werden: %2.<byte value="xd"/>
Wählen Sie die Karten mit „Kartennamen“ erneut.</translation>
    </message>
    <message>
        <source>line %1 is longer than %2 KiB</source>
        <translation>Zeile %1 ist länger als %2 KiB</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB</source>
        <translation>sie ist größer als %1 MiB</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>die Datei ist nicht vorhanden</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>its first line &quot;%1&quot; holds no count of map names</source>
        <translation>ihre erste Zeile „%1“ enthält keine Anzahl von Kartennamen</translation>
    </message>
    <message>
        <source>line %1 holds bytes the system&apos;s text encoding cannot read: &quot;%2&quot;</source>
        <translation>Zeile %1 enthält Bytes, die die Textkodierung des Systems nicht lesen kann: „%2“</translation>
    </message>
    <message>
        <source>line %1 holds a name that cannot be used.<byte value="xd"/>
%2</source>
        <translation>Zeile %1 enthält einen Namen, der nicht verwendet werden kann.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>it announces %1 map names but holds only %2</source>
        <translation>sie kündigt %1 Kartennamen an, enthält aber nur %2</translation>
    </message>
    <message>
        <source>The map name &quot;%1&quot; cannot be used: it holds %2.</source>
        <translation>Der Kartenname „%1“ kann nicht verwendet werden: er enthält %2.</translation>
    </message>
    <message>
        <source>a line break</source>
        <translation>einen Zeilenumbruch</translation>
    </message>
    <message>
        <source>a tab</source>
        <translation>einen Tabulator</translation>
    </message>
    <message>
        <source>the control character %1</source>
        <translation>das Steuerzeichen %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, which the system&apos;s text encoding cannot store</source>
        <translation>„%1“, das die Textkodierung des Systems nicht speichern kann</translation>
    </message>
    <message>
        <source>characters the system&apos;s text encoding cannot store</source>
        <translation>Zeichen, die die Textkodierung des Systems nicht speichern kann</translation>
    </message>
    <message>
        <source>%1 - Working: %2%</source>
        <translation>%1 - In Arbeit: %2%</translation>
    </message>
    <message numerus="yes">
        <source>%n files renamed successfully and copied to: %1</source>
        <translation>
            <numerusform>%n Datei erfolgreich umbenannt und kopiert nach: %1</numerusform>
            <numerusform>%n Dateien erfolgreich umbenannt und kopiert nach: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1/%n files renamed successfully and copied to: %2</source>
        <translation>
            <numerusform>%1/%n Datei erfolgreich umbenannt und kopiert nach: %2</numerusform>
            <numerusform>%1/%n Dateien erfolgreich umbenannt und kopiert nach: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing had been copied.</source>
        <translation>Es war noch nichts kopiert worden.</translation>
    </message>
    <message>
        <source>The one copy this run had made was removed.</source>
        <translation>Die eine Kopie, die dieser Sammellauf gemacht hatte, wurde entfernt.</translation>
    </message>
    <message>
        <source>The %1 copies this run had made were removed.</source>
        <translation>Die %1 Kopien, die dieser Sammellauf gemacht hatte, wurden entfernt.</translation>
    </message>
    <message>
        <source>The output folder, which this run had made, was removed again.</source>
        <translation>Der Ausgabeordner, den dieser Sammellauf angelegt hatte, wurde wieder entfernt.</translation>
    </message>
    <message>
        <source>The output folder is as it was before the run.</source>
        <translation>Der Ausgabeordner ist, wie er vor dem Sammellauf war.</translation>
    </message>
    <message>
        <source>The gathering was stopped. The copies it had made were removed; the output folder is as it was.</source>
        <translation>Der Sammellauf wurde angehalten. Die Kopien, die er gemacht hatte, wurden entfernt; der Ausgabeordner ist, wie er war.</translation>
    </message>
    <message>
        <source>The gathering was stopped, but not every copy it had made could be removed.</source>
        <translation>Der Sammellauf wurde angehalten, aber nicht jede Kopie, die er gemacht hatte, konnte entfernt werden.</translation>
    </message>
    <message>
        <source>Operation completed!</source>
        <translation>Vorgang abgeschlossen!</translation>
    </message>
    <message>
        <source>The copies are complete, but the output folder %1 could not be shown in the file browser: %2.</source>
        <translation>Die Kopien sind vollständig, aber der Ausgabeordner %1 konnte nicht im Dateimanager gezeigt werden: %2.</translation>
    </message>
    <message>
        <source>The copies are complete.</source>
        <translation>Die Kopien sind vollständig.</translation>
    </message>
    <message>
        <source>An error has occurred while renaming files.</source>
        <translation>Beim Umbenennen der Dateien ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Please check that you have selected the correct maps and directories,</source>
        <translation>Bitte prüfen Sie, ob Sie die richtigen Karten und Ordner gewählt haben,</translation>
    </message>
    <message>
        <source>that the output directory is not the same as an input directory, and that the </source>
        <translation>ob der Ausgabeordner nicht einer der ausgewählten Ordner ist und ob die </translation>
    </message>
    <message>
        <source>files are not being used by any other programs.</source>
        <translation>Dateien nicht von anderen Programmen benutzt werden.</translation>
    </message>
    <message>
        <source>a file of that name is in the way</source>
        <translation>eine Datei dieses Namens steht im Weg</translation>
    </message>
    <message>
        <source>The output folder %1 could not be made: %2.</source>
        <translation>Der Ausgabeordner %1 konnte nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>%1 (which the output folder&apos;s filesystem takes for %2, as it ignores letter case)</source>
        <translation>%1 (das das Dateisystem des Ausgabeordners für %2 hält, da es Groß- und Kleinschreibung nicht unterscheidet)</translation>
    </message>
    <message>
        <source>%1 in %2 is too short for a screenshot name</source>
        <translation>%1 in %2 ist zu kurz für einen Screenshot-Namen</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; in the folder %2 is too short to hold a map name and number.</source>
        <translation>Die Datei „%1“ im Ordner %2 ist zu kurz für einen Kartennamen und eine Nummer.</translation>
    </message>
    <message>
        <source>the file &quot;%1&quot; in the folder %2 is too short to hold a map name and number</source>
        <translation>die Datei „%1“ im Ordner %2 ist zu kurz für einen Kartennamen und eine Nummer</translation>
    </message>
    <message>
        <source>It is also a selected folder: %1</source>
        <translation>Er ist zugleich ein ausgewählter Ordner: %1</translation>
    </message>
    <message>
        <source>it is also one of the folders to gather from: %1</source>
        <translation>er ist zugleich einer der Ordner, aus denen gesammelt wird: %1</translation>
    </message>
    <message>
        <source>the map %1 would be numbered past %2, the highest number this program can count</source>
        <translation>die Karte %1 würde über %2 hinaus nummeriert, die höchste Nummer, die dieses Programm zählen kann</translation>
    </message>
    <message>
        <source>the map name of the file %1 in the folder %2 holds bytes that are not text in the system&apos;s encoding, so no copy can be named after it</source>
        <translation>der Kartenname der Datei %1 im Ordner %2 enthält Bytes, die in der Kodierung des Systems kein Text sind, daher kann keine Kopie nach ihm benannt werden</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the name %1, which this run would give the copy of %2, is longer than the output folder&apos;s filesystem allows (%3 bytes)</source>
        <translation>der Name %1, den dieser Sammellauf der Kopie von %2 geben würde, ist länger, als das Dateisystem des Ausgabeordners erlaubt (%3 Bytes)</translation>
    </message>
    <message>
        <source>the output folder already holds %1, the name this run would give the copy of %2</source>
        <translation>der Ausgabeordner enthält schon %1, den Namen, den dieser Sammellauf der Kopie von %2 geben würde</translation>
    </message>
    <message>
        <source>two copies would get the name %1: those of %2 and %3</source>
        <translation>zwei Kopien bekämen den Namen %1: die von %2 und von %3</translation>
    </message>
    <message>
        <source>%1 from %2</source>
        <translation>%1 ab %2</translation>
    </message>
    <message>
        <source>Nothing was copied to %1: %2.</source>
        <translation>Nach %1 wurde nichts kopiert: %2.</translation>
    </message>
    <message>
        <source>1 more copy meets a problem like this; the details list both.</source>
        <translation>Eine weitere Kopie trifft auf ein solches Problem; die Details nennen beide.</translation>
    </message>
    <message>
        <source>%1 more copies meet a problem like this; the details list them all.</source>
        <translation>%1 weitere Kopien treffen auf ein solches Problem; die Details nennen sie alle.</translation>
    </message>
    <message>
        <source>Numbering the new copies on after the shots already there would not help: %1.</source>
        <translation>Die neuen Kopien nach den vorhandenen Screenshots weiterzunummerieren, hülfe nicht: %1.</translation>
    </message>
    <message>
        <source>Output folder: %1</source>
        <translation>Ausgabeordner: %1</translation>
    </message>
    <message>
        <source>Numbered on after the shots already there:</source>
        <translation>Nach den vorhandenen Screenshots weiternummeriert:</translation>
    </message>
    <message>
        <source>Numbering the new copies on after the shots already there would not help:</source>
        <translation>Die neuen Kopien nach den vorhandenen Screenshots weiterzunummerieren, hülfe nicht:</translation>
    </message>
    <message>
        <source>No map names are chosen.<byte value="xd"/>
Use Set mapnames to choose the maps to rename.</source>
        <translation>Es sind keine Kartennamen gewählt.<byte value="xd"/>
Wählen Sie mit „Kartennamen“ die umzubenennenden Karten.</translation>
    </message>
    <message>
        <source>No files selected!</source>
        <translation>Keine Dateien ausgewählt!</translation>
    </message>
    <message>
        <source>Invalid output path!</source>
        <translation>Ungültiger Ausgabeordner!</translation>
    </message>
    <message>
        <source>Nothing had been copied. The output folder is as it was before the run.</source>
        <translation>Es war noch nichts kopiert worden. Der Ausgabeordner ist, wie er vor dem Sammellauf war.</translation>
    </message>
    <message>
        <source># of screenshots: %1</source>
        <translation>Anzahl Screenshots: %1</translation>
    </message>
    <message>
        <source># of screenshots:</source>
        <translation>Anzahl Screenshots:</translation>
    </message>
    <message>
        <source>Enter the directory where the renamed screenshots will be placed</source>
        <translation>Geben Sie den Ausgabeordner ein, in den die umbenannten Screenshots kommen sollen</translation>
    </message>
    <message>
        <source>Enter output directory</source>
        <translation>Ausgabeordner eingeben</translation>
    </message>
    <message>
        <source>the lock file cannot be made</source>
        <translation>die Sperrdatei kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>the lock file is held by another window</source>
        <translation>die Sperrdatei wird von einem anderen Fenster gehalten</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... und %1 weitere.</translation>
    </message>
    <message>
        <source>it is larger than 64 MiB</source>
        <translation>es ist größer als 64 MiB</translation>
    </message>
    <message>
        <source>it is damaged (%1)</source>
        <translation>es ist beschädigt (%1)</translation>
    </message>
    <message>
        <source>a copy without its name, identity or digest</source>
        <translation>eine Kopie ohne Namen, Identität oder Prüfsumme</translation>
    </message>
    <message>
        <source>it names a file outside its output folder: %1</source>
        <translation>es nennt eine Datei außerhalb seines Ausgabeordners: %1</translation>
    </message>
    <message>
        <source>it is a link, and a journal is never read through a link</source>
        <translation>es ist eine Verknüpfung, und ein Protokoll wird nie durch eine Verknüpfung gelesen</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>es gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>The journal %1 cannot be used: %2.</source>
        <translation>Das Protokoll %1 kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>its journal %1 cannot be used: %2</source>
        <translation>sein Protokoll %1 kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>not a journal of this version</source>
        <translation>kein Protokoll dieser Version</translation>
    </message>
    <message>
        <source>its output folder is not told whole</source>
        <translation>sein Ausgabeordner ist nicht vollständig angegeben</translation>
    </message>
    <message>
        <source>a copy named twice</source>
        <translation>eine Kopie ist zweimal genannt</translation>
    </message>
    <message>
        <source>it is the journal of another folder, %1</source>
        <translation>es ist das Protokoll eines anderen Ordners, %1</translation>
    </message>
    <message>
        <source>%1 is no longer the copy this gathering made.</source>
        <translation>%1 ist nicht mehr die Kopie, die dieser Sammellauf gemacht hat.</translation>
    </message>
    <message>
        <source>The copies are complete, but sorvind-cli --undo cannot take them back.</source>
        <translation>Die Kopien sind vollständig, aber sorvind-cli --undo kann sie nicht zurücknehmen.</translation>
    </message>
    <message>
        <source>To take this gathering back, press Ctrl+Z in the main window, or run sorvind-cli --undo %1. It removes each copy that is still exactly as it was made; a copy changed, moved or replaced since is left as it is.</source>
        <translation>Um diesen Sammellauf zurückzunehmen, drücken Sie Strg+Z im Hauptfenster oder führen Sie sorvind-cli --undo %1 aus. Das entfernt jede Kopie, die noch genau so ist, wie sie gemacht wurde; eine seither geänderte, verschobene oder ersetzte Kopie bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>The copies are complete, but this gathering cannot be taken back: its journal could not be written.</source>
        <translation>Die Kopien sind vollständig, aber dieser Sammellauf kann nicht zurückgenommen werden: sein Protokoll konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>%1: already in the collection as %2</source>
        <translation>%1: schon in der Sammlung als %2</translation>
    </message>
    <message>
        <source>%1: the same as %2, copied as %3</source>
        <translation>%1: gleicht %2, kopiert als %3</translation>
    </message>
    <message>
        <source>%1 of the %2 chosen shots is already in the collection and is left out</source>
        <translation>%1 der %2 gewählten Screenshots ist schon in der Sammlung und wird ausgelassen</translation>
    </message>
    <message>
        <source>%1 of the %2 chosen shots are already in the collection and are left out</source>
        <translation>%1 der %2 gewählten Screenshots sind schon in der Sammlung und werden ausgelassen</translation>
    </message>
    <message>
        <source>%1 of the %2 chosen shots is the same as a shot from an earlier folder and is left out</source>
        <translation>%1 der %2 gewählten Screenshots gleicht einem Screenshot aus einem früheren Ordner und wird ausgelassen</translation>
    </message>
    <message>
        <source>%1 of the %2 chosen shots are the same as a shot from an earlier folder and are left out</source>
        <translation>%1 der %2 gewählten Screenshots gleichen einem Screenshot aus einem früheren Ordner und werden ausgelassen</translation>
    </message>
    <message>
        <source>%1 is already in the collection</source>
        <translation>%1 ist schon in der Sammlung</translation>
    </message>
    <message>
        <source>%1 are already in the collection</source>
        <translation>%1 sind schon in der Sammlung</translation>
    </message>
    <message>
        <source>%1 is the same as a shot from an earlier folder</source>
        <translation>%1 gleicht einem Screenshot aus einem früheren Ordner</translation>
    </message>
    <message>
        <source>%1 are the same as a shot from an earlier folder</source>
        <translation>%1 gleichen einem Screenshot aus einem früheren Ordner</translation>
    </message>
    <message>
        <source>The chosen shot is not in the collection yet</source>
        <translation>Der gewählte Screenshot ist noch nicht in der Sammlung</translation>
    </message>
    <message>
        <source>None of the %1 chosen shots is in the collection yet</source>
        <translation>Keiner der %1 gewählten Screenshots ist schon in der Sammlung</translation>
    </message>
    <message>
        <source>%1; number it on after the shots already there (%2)?</source>
        <translation>%1; ihn nach den vorhandenen Screenshots weiternummerieren (%2)?</translation>
    </message>
    <message>
        <source>%1; number them on after the shots already there (%2)?</source>
        <translation>%1; sie nach den vorhandenen Screenshots weiternummerieren (%2)?</translation>
    </message>
    <message>
        <source>%1; number the other one on after the shots already there (%2)?</source>
        <translation>%1; den anderen nach den vorhandenen Screenshots weiternummerieren (%2)?</translation>
    </message>
    <message>
        <source>%1; number the other %2 on after the shots already there (%3)?</source>
        <translation>%1; die anderen %2 nach den vorhandenen Screenshots weiternummerieren (%3)?</translation>
    </message>
    <message>
        <source>The chosen shot is already in the collection %1; nothing was copied.</source>
        <translation>Der gewählte Screenshot ist schon in der Sammlung %1; nichts wurde kopiert.</translation>
    </message>
    <message>
        <source>All %1 chosen shots are already in the collection %2; nothing was copied.</source>
        <translation>Alle %1 gewählten Screenshots sind schon in der Sammlung %2; nichts wurde kopiert.</translation>
    </message>
    <message>
        <source>The folder %1 is already selected.</source>
        <translation>Der Ordner %1 ist schon ausgewählt.</translation>
    </message>
    <message>
        <source>The folder %1 is already selected, as %2.</source>
        <translation>Der Ordner %1 ist schon ausgewählt, als %2.</translation>
    </message>
    <message>
        <source>Nothing was removed.</source>
        <translation>Nichts wurde entfernt.</translation>
    </message>
    <message>
        <source>no longer there (moved, renamed or deleted since)</source>
        <translation>nicht mehr da (seither verschoben, umbenannt oder gelöscht)</translation>
    </message>
    <message>
        <source>something else stands under its name now (a link, a folder or a device)</source>
        <translation>unter ihrem Namen steht jetzt etwas anderes (eine Verknüpfung, ein Ordner oder ein Gerät)</translation>
    </message>
    <message>
        <source>another file stands under its name now</source>
        <translation>unter ihrem Namen steht jetzt eine andere Datei</translation>
    </message>
    <message>
        <source>changed or replaced since the gathering made it</source>
        <translation>geändert oder ersetzt, seit der Sammellauf sie gemacht hat</translation>
    </message>
    <message>
        <source>The last gathering into %1 was taken back: the one copy it had made was removed.</source>
        <translation>Der letzte Sammellauf nach %1 wurde zurückgenommen: die eine Kopie, die er gemacht hatte, wurde entfernt.</translation>
    </message>
    <message>
        <source>The last gathering into %1 was taken back: the %2 copies it had made were removed.</source>
        <translation>Der letzte Sammellauf nach %1 wurde zurückgenommen: die %2 Kopien, die er gemacht hatte, wurden entfernt.</translation>
    </message>
    <message>
        <source>The folder, which the gathering had made, was removed too, as it was empty again.</source>
        <translation>Der Ordner, den der Sammellauf angelegt hatte, wurde ebenfalls entfernt, da er wieder leer war.</translation>
    </message>
    <message>
        <source>%1 stays as %2: %3</source>
        <translation>%1 bleibt als %2: %3</translation>
    </message>
    <message numerus="yes">
        <source>Take back the last gathering into %1 (%n copies)?</source>
        <translation>
            <numerusform>Den letzten Sammellauf nach %1 zurücknehmen (%n Kopie)?</numerusform>
            <numerusform>Den letzten Sammellauf nach %1 zurücknehmen (%n Kopien)?</numerusform>
        </translation>
    </message>
    <message>
        <source>There is no gathering to take back.</source>
        <translation>Es gibt keinen Sammellauf, der zurückgenommen werden könnte.</translation>
    </message>
    <message>
        <source>There is no gathering into %1 to take back.</source>
        <translation>Es gibt keinen Sammellauf nach %1, der zurückgenommen werden könnte.</translation>
    </message>
    <message>
        <source>The last gathering is not taken back, and nothing was removed. %1</source>
        <translation>Der letzte Sammellauf wird nicht zurückgenommen, und nichts wurde entfernt. %1</translation>
    </message>
    <message>
        <source>The last gathering into %1 is not taken back, and nothing was removed. %2</source>
        <translation>Der letzte Sammellauf nach %1 wird nicht zurückgenommen, und nichts wurde entfernt. %2</translation>
    </message>
    <message>
        <source>The last gathering into %1 could not be checked, and nothing was removed.</source>
        <translation>Der letzte Sammellauf nach %1 konnte nicht geprüft werden, und nichts wurde entfernt.</translation>
    </message>
    <message>
        <source>The last gathering into %1 is not taken back, and nothing was removed: these of its copies could not be checked:</source>
        <translation>Der letzte Sammellauf nach %1 wird nicht zurückgenommen, und nichts wurde entfernt: diese seiner Kopien konnten nicht geprüft werden:</translation>
    </message>
    <message>
        <source>The last gathering into %1 is not taken back, and nothing was removed: a copy could not be moved.</source>
        <translation>Der letzte Sammellauf nach %1 wird nicht zurückgenommen, und nichts wurde entfernt: eine Kopie konnte nicht verschoben werden.</translation>
    </message>
    <message>
        <source>But its journal could not be removed, so it may be offered again.</source>
        <translation>Aber sein Protokoll konnte nicht entfernt werden, daher wird er vielleicht noch einmal angeboten.</translation>
    </message>
    <message>
        <source>The journal may offer the gathering again.</source>
        <translation>Das Protokoll bietet den Sammellauf vielleicht noch einmal an.</translation>
    </message>
    <message>
        <source>Its journal keeps them, so taking the gathering back again tries them once more.</source>
        <translation>Sein Protokoll behält sie, daher versucht ein neues Zurücknehmen des Sammellaufs sie noch einmal.</translation>
    </message>
    <message>
        <source>Its journal could not be kept for them: %1</source>
        <translation>Sein Protokoll konnte für sie nicht behalten werden: %1</translation>
    </message>
    <message>
        <source>Left as they are, since they are no longer the copies it made:</source>
        <translation>Geblieben, wie sie sind, da sie nicht mehr die Kopien sind, die er gemacht hat:</translation>
    </message>
    <message>
        <source>Its journal keeps the copies that stay, so sorvind-cli --undo tries them once more.</source>
        <translation>Sein Protokoll behält die verbliebenen Kopien, daher versucht sorvind-cli --undo sie noch einmal.</translation>
    </message>
    <message>
        <source>No shot of the chosen maps was found in the selected folders. Nothing was copied, and %1 was not made.</source>
        <translation>In den ausgewählten Ordnern wurde kein Screenshot der gewählten Karten gefunden. Es wurde nichts kopiert, und %1 wurde nicht angelegt.</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be used: %2.</source>
        <translation>Der Ausgabeordner %1 kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>cannot use the output folder %1: %2</source>
        <translation>kann den Ausgabeordner %1 nicht verwenden: %2</translation>
    </message>
    <message>
        <source>The cache of digests %1 was not used, as it is not yours alone (%2): every file compared was read.</source>
        <translation>Der Zwischenspeicher der Prüfsummen %1 wurde nicht verwendet, da er nicht allein Ihnen gehört (%2): Jede verglichene Datei wurde gelesen.</translation>
    </message>
    <message>
        <source>The last gathering into %1 is not taken back, and nothing was removed: its journal could not be written.</source>
        <translation>Der letzte Sammellauf nach %1 wird nicht zurückgenommen, und nichts wurde entfernt: sein Protokoll konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>cannot read the map list %1: %2</source>
        <translation>kann die Kartenliste %1 nicht lesen: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n of the %1 copies this run had made could not be removed:<byte value="xd"/>
%2</source>
        <translation>
            <numerusform>%n der %1 Kopien, die dieser Sammellauf gemacht hatte, konnte nicht entfernt werden:<byte value="xd"/>
%2</numerusform>
            <numerusform>%n der %1 Kopien, die dieser Sammellauf gemacht hatte, konnten nicht entfernt werden:<byte value="xd"/>
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot show %1 in the file browser: %2</source>
        <translation>kann %1 nicht im Dateimanager zeigen: %2</translation>
    </message>
    <message>
        <source>cannot write the journal of the gathering into %1: %2</source>
        <translation>kann das Protokoll des Sammellaufs nach %1 nicht schreiben: %2</translation>
    </message>
    <message>
        <source>cannot make the output folder %1: %2</source>
        <translation>kann den Ausgabeordner %1 nicht anlegen: %2</translation>
    </message>
    <message>
        <source>cannot gather into %1: %2</source>
        <translation>kann nicht nach %1 sammeln: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n of the %1 chosen shots are left out: %2, %3</source>
        <translation>
            <numerusform>%n der %1 gewählten Screenshots wird ausgelassen: %2, %3</numerusform>
            <numerusform>%n der %1 gewählten Screenshots werden ausgelassen: %2, %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>it already holds shots of the chosen maps (%n of the names this run would give are taken)</source>
        <translation>
            <numerusform>er enthält schon Screenshots der gewählten Karten (%n der Namen, die dieser Sammellauf vergeben würde, ist belegt)</numerusform>
            <numerusform>er enthält schon Screenshots der gewählten Karten (%n der Namen, die dieser Sammellauf vergeben würde, sind belegt)</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot read the map list: %1</source>
        <translation>kann die Kartenliste nicht lesen: %1</translation>
    </message>
    <message>
        <source>cannot gather: the map list names no map</source>
        <translation>kann nicht sammeln: die Kartenliste nennt keine Karte</translation>
    </message>
    <message>
        <source>cannot gather: the folders given hold no file of the chosen type</source>
        <translation>kann nicht sammeln: die angegebenen Ordner enthalten keine Datei des gewählten Typs</translation>
    </message>
    <message>
        <source>cannot gather: no output folder is given</source>
        <translation>kann nicht sammeln: kein Ausgabeordner angegeben</translation>
    </message>
    <message>
        <source>cannot check the copies of the last gathering into %1: %2</source>
        <translation>kann die Kopien des letzten Sammellaufs nach %1 nicht prüfen: %2</translation>
    </message>
    <message numerus="yes">
        <source>The last gathering into %1 was taken back: %n of the %2 copies it had made were removed. These are no longer the copies it made and were left as they are:</source>
        <translation>
            <numerusform>Der letzte Sammellauf nach %1 wurde zurückgenommen: %n der %2 Kopien, die er gemacht hatte, wurde entfernt. Die folgenden sind nicht mehr die Kopien, die er gemacht hat, und blieben, wie sie sind:</numerusform>
            <numerusform>Der letzte Sammellauf nach %1 wurde zurückgenommen: %n der %2 Kopien, die er gemacht hatte, wurden entfernt. Die folgenden sind nicht mehr die Kopien, die er gemacht hat, und blieben, wie sie sind:</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot take back the last gathering into %1: there is none</source>
        <translation>kann den letzten Sammellauf nach %1 nicht zurücknehmen: es gibt keinen</translation>
    </message>
    <message>
        <source>cannot take back the last gathering into %1: %2</source>
        <translation>kann den letzten Sammellauf nach %1 nicht zurücknehmen: %2</translation>
    </message>
    <message>
        <source>cannot remove the journal of the gathering into %1: %2</source>
        <translation>kann das Protokoll des Sammellaufs nach %1 nicht entfernen: %2</translation>
    </message>
    <message numerus="yes">
        <source>The last gathering into %1 was taken back only in part: %n of its %2 copies were removed, but these could not be removed and are still there:</source>
        <translation>
            <numerusform>Der letzte Sammellauf nach %1 wurde nur zum Teil zurückgenommen: %n seiner %2 Kopien wurde entfernt, aber die folgenden konnten nicht entfernt werden und sind noch da:</numerusform>
            <numerusform>Der letzte Sammellauf nach %1 wurde nur zum Teil zurückgenommen: %n seiner %2 Kopien wurden entfernt, aber die folgenden konnten nicht entfernt werden und sind noch da:</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot remove every copy of the last gathering into %1: %2</source>
        <translation>kann nicht jede Kopie des letzten Sammellaufs nach %1 entfernen: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n of its %1 copies were removed.</source>
        <translation>
            <numerusform>%n seiner %1 Kopien wurde entfernt.</numerusform>
            <numerusform>%n seiner %1 Kopien wurden entfernt.</numerusform>
        </translation>
    </message>
    <message>
        <source>the copy %1 could not be read back: %2</source>
        <translation>die Kopie %1 konnte nicht zurückgelesen werden: %2</translation>
    </message>
    <message>
        <source>the device returned other bytes than were written for the copy %1</source>
        <translation>das Gerät gab für die Kopie %1 andere Bytes zurück, als geschrieben wurden</translation>
    </message>
    <message>
        <source>the folder %1 is gone</source>
        <translation>der Ordner %1 ist fort</translation>
    </message>
    <message>
        <source>the folder %1 is another folder now</source>
        <translation>der Ordner %1 ist jetzt ein anderer Ordner</translation>
    </message>
    <message numerus="yes">
        <source>Gather again into %1 from the same %n folders (%2)?</source>
        <translation>
            <numerusform>Noch einmal nach %1 sammeln, aus demselben Ordner (%2)?</numerusform>
            <numerusform>Noch einmal nach %1 sammeln, aus denselben %n Ordnern (%2)?</numerusform>
        </translation>
    </message>
    <message>
        <source>The last gathering into %1 cannot be run again: none of its folders is there as it was.</source>
        <translation>Der letzte Sammellauf nach %1 kann nicht noch einmal laufen: keiner seiner Ordner ist mehr so da, wie er war.</translation>
    </message>
    <message>
        <source>The last gathering into %1 cannot be run again as it was: some of its folders are not there as they were:</source>
        <translation>Der letzte Sammellauf nach %1 kann nicht so noch einmal laufen, wie er war: einige seiner Ordner sind nicht mehr so da, wie sie waren:</translation>
    </message>
    <message>
        <source>Give --continue to gather from the other folders alone.</source>
        <translation>Mit --continue wird allein aus den anderen Ordnern gesammelt.</translation>
    </message>
    <message>
        <source>%1 - Checking: %2%</source>
        <translation>%1 - Prüfung: %2%</translation>
    </message>
    <message numerus="yes">
        <source>%n new shots would be copied to %1</source>
        <translation>
            <numerusform>%n neuer Screenshot würde nach %1 kopiert</numerusform>
            <numerusform>%n neue Screenshots würden nach %1 kopiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new shots copied to %1</source>
        <translation>
            <numerusform>%n neuer Screenshot nach %1 kopiert</numerusform>
            <numerusform>%n neue Screenshots nach %1 kopiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already in the collection would be left out</source>
        <translation>
            <numerusform>%n schon in der Sammlung würde ausgelassen</numerusform>
            <numerusform>%n schon in der Sammlung würden ausgelassen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already in the collection were left out.</source>
        <translation>
            <numerusform>%n schon in der Sammlung wurde ausgelassen.</numerusform>
            <numerusform>%n schon in der Sammlung wurden ausgelassen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n the same as a shot from an earlier folder would be left out</source>
        <translation>
            <numerusform>%n, gleich einem Screenshot aus einem früheren Ordner, würde ausgelassen</numerusform>
            <numerusform>%n, gleich einem Screenshot aus einem früheren Ordner, würden ausgelassen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n the same as a shot from an earlier folder were left out.</source>
        <translation>
            <numerusform>%n, gleich einem Screenshot aus einem früheren Ordner, wurde ausgelassen.</numerusform>
            <numerusform>%n, gleich einem Screenshot aus einem früheren Ordner, wurden ausgelassen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n would be left out: %1 already in the collection, %2 the same as a shot from an earlier folder</source>
        <translation>
            <numerusform>%n würde ausgelassen: %1 schon in der Sammlung, %2 gleich einem Screenshot aus einem früheren Ordner</numerusform>
            <numerusform>%n würden ausgelassen: %1 schon in der Sammlung, %2 gleich einem Screenshot aus einem früheren Ordner</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n were left out: %1 already in the collection, %2 the same as a shot from an earlier folder.</source>
        <translation>
            <numerusform>%n wurde ausgelassen: %1 schon in der Sammlung, %2 gleich einem Screenshot aus einem früheren Ordner.</numerusform>
            <numerusform>%n wurden ausgelassen: %1 schon in der Sammlung, %2 gleich einem Screenshot aus einem früheren Ordner.</numerusform>
        </translation>
    </message>
    <message>
        <source>its request is not told whole</source>
        <translation>sein Auftrag ist nicht vollständig angegeben</translation>
    </message>
    <message numerus="yes">
        <source>Nothing was removed from %1: none of the %n copies the last gathering made there is still as it made it, so each was left as it is:</source>
        <translation>
            <numerusform>Aus %1 wurde nichts entfernt: die eine Kopie, die der letzte Sammellauf dort gemacht hat, ist nicht mehr so, wie er sie gemacht hat, daher blieb sie, wie sie ist:</numerusform>
            <numerusform>Aus %1 wurde nichts entfernt: keine der %n Kopien, die der letzte Sammellauf dort gemacht hat, ist noch so, wie er sie gemacht hat, daher blieb jede, wie sie ist:</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot gather again into %1: %2</source>
        <translation>kann nicht noch einmal nach %1 sammeln: %2</translation>
    </message>
    <message>
        <source>cannot gather again into %1: none of its folders is there as it was</source>
        <translation>kann nicht noch einmal nach %1 sammeln: keiner seiner Ordner ist mehr so da, wie er war</translation>
    </message>
    <message>
        <source>No answer came from a read of %1: its copy was left unfinished, and nothing of it is kept.</source>
        <translation>Beim Lesen von %1 kam keine Antwort: seine Kopie blieb unfertig, und nichts davon wird behalten.</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Make directory</source>
        <translation>Ordner anlegen</translation>
    </message>
    <message>
        <source>The folder could not be made</source>
        <translation>Der Ordner konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Write file</source>
        <translation>Datei schreiben</translation>
    </message>
    <message>
        <source>Rename run</source>
        <translation>Sammellauf</translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation>Unterbrochen</translation>
    </message>
    <message>
        <source>Check output folder</source>
        <translation>Ausgabeordner prüfen</translation>
    </message>
    <message>
        <source>Lock file</source>
        <translation>Datei sperren</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>„%1 --help“ gibt weitere Auskunft.</translation>
    </message>
    <message>
        <source>Read file</source>
        <translation>Datei lesen</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Kein Speicher mehr frei</translation>
    </message>
    <message>
        <source>no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set); start it on a desktop, or under xvfb-run</source>
        <translation>keine Anzeige, auf der das Fenster erscheinen kann (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt); auf einem Desktop starten oder unter xvfb-run</translation>
    </message>
    <message>
        <source>no display to show the window on (%1 is not set); start it on a desktop, or under xvfb-run</source>
        <translation>keine Anzeige, auf der das Fenster erscheinen kann (%1 ist nicht gesetzt); auf einem Desktop starten oder unter xvfb-run</translation>
    </message>
    <message>
        <source>List folder</source>
        <translation>Ordner auflisten</translation>
    </message>
    <message>
        <source>Rename file</source>
        <translation>Datei umbenennen</translation>
    </message>
    <message>
        <source>Delete file</source>
        <translation>Datei löschen</translation>
    </message>
    <message>
        <source>The folder cannot be read</source>
        <translation>Der Ordner kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>No such folder</source>
        <translation>Kein solcher Ordner</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Keine Berechtigung</translation>
    </message>
    <message>
        <source>Another file stands under this name now</source>
        <translation>Unter diesem Namen steht jetzt eine andere Datei</translation>
    </message>
    <message>
        <source>Copy file</source>
        <translation>Datei kopieren</translation>
    </message>
    <message>
        <source>Remove copy</source>
        <translation>Kopie entfernen</translation>
    </message>
    <message>
        <source>Flush to disk</source>
        <translation>Auf die Platte schreiben</translation>
    </message>
    <message>
        <source>Open output folder</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>Read output folder</source>
        <translation>Ausgabeordner lesen</translation>
    </message>
    <message>
        <source>It is not a regular file (a pipe, a device or a socket stands under its name), so it is not read</source>
        <translation>Das ist keine gewöhnliche Datei (unter diesem Namen steht eine Pipe, ein Gerät oder ein Socket), daher wird sie nicht gelesen</translation>
    </message>
    <message>
        <source>Another file stands under its name than when the run was planned, so it is not copied</source>
        <translation>Unter ihrem Namen steht eine andere Datei als bei der Planung des Sammellaufs, daher wird sie nicht kopiert</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>Open folder in file browser</source>
        <translation>Ordner im Dateimanager öffnen</translation>
    </message>
    <message>
        <source>No file browser could be started</source>
        <translation>Kein Dateimanager konnte gestartet werden</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>Set drive</source>
        <translation>Laufwerk wählen</translation>
    </message>
    <message>
        <source>No such drive</source>
        <translation>Kein solches Laufwerk</translation>
    </message>
    <message>
        <source>No folder given</source>
        <translation>Kein Ordner angegeben</translation>
    </message>
    <message>
        <source>Not a file name</source>
        <translation>Kein Dateiname</translation>
    </message>
    <message>
        <source>Compare with the collection</source>
        <translation>Mit der Sammlung vergleichen</translation>
    </message>
    <message>
        <source>Write journal</source>
        <translation>Protokoll schreiben</translation>
    </message>
    <message>
        <source>Remove journal</source>
        <translation>Protokoll entfernen</translation>
    </message>
    <message>
        <source>It would stand in the output folder itself</source>
        <translation>Es stünde im Ausgabeordner selbst</translation>
    </message>
    <message>
        <source>It would be larger than 64 MiB</source>
        <translation>Es wäre größer als 64 MiB</translation>
    </message>
    <message>
        <source>A link stands in its place, and a journal is never written through a link</source>
        <translation>An seiner Stelle steht eine Verknüpfung, und ein Protokoll wird nie durch eine Verknüpfung geschrieben</translation>
    </message>
    <message>
        <source>Read copy</source>
        <translation>Kopie lesen</translation>
    </message>
    <message>
        <source>The copy got %1 bytes of the file&apos;s %2: the file was not read whole or changed while it was copied</source>
        <translation>Die Kopie erhielt %1 der %2 Bytes der Datei: Die Datei wurde nicht ganz gelesen oder änderte sich beim Kopieren</translation>
    </message>
    <message>
        <source>%1 is a link, not a folder</source>
        <translation>%1 ist eine Verknüpfung, kein Ordner</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>the folder %1 belongs to another user</source>
        <translation>der Ordner %1 gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>other users may open the folder %1; it must be yours alone</source>
        <translation>andere Benutzer dürfen den Ordner %1 öffnen; er muss allein Ihnen gehören</translation>
    </message>
    <message>
        <source>Write the cache of digests</source>
        <translation>Zwischenspeicher der Prüfsummen schreiben</translation>
    </message>
    <message>
        <source>it is a pipe no program wrote to before the program was asked to end</source>
        <translation>sie ist eine Pipe, in die kein Programm schrieb, bevor das Programm beendet werden sollte</translation>
    </message>
    <message>
        <source>it is a pipe no program wrote to within %1 seconds</source>
        <translation>sie ist eine Pipe, in die binnen %1 Sekunden kein Programm schrieb</translation>
    </message>
    <message>
        <source>holds %1, which Windows does not allow in a name</source>
        <translation>enthält %1, das Windows in einem Namen nicht zulässt</translation>
    </message>
    <message>
        <source>ends in a dot or a space, which Windows drops from a name</source>
        <translation>endet auf einen Punkt oder ein Leerzeichen, die Windows aus einem Namen streicht</translation>
    </message>
    <message>
        <source>is the name of a device on Windows</source>
        <translation>ist unter Windows der Name eines Geräts</translation>
    </message>
    <message>
        <source>the file belongs to another user</source>
        <translation>die Datei gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>other users may write the file; it must be yours alone</source>
        <translation>andere Benutzer dürfen die Datei schreiben; sie muss allein Ihnen gehören</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>The first was left out as the same as the second, which changed before it was copied: its copy has other bytes</source>
        <translation>Die erste wurde als gleich der zweiten ausgelassen, die sich vor dem Kopieren änderte: Ihre Kopie hat andere Bytes</translation>
    </message>
    <message>
        <source>Check copy</source>
        <translation>Kopie prüfen</translation>
    </message>
    <message>
        <source>It is no longer the copy this gathering made</source>
        <translation>Es ist nicht mehr die Kopie, die dieser Sammellauf gemacht hat</translation>
    </message>
    <message>
        <source>The device returned other bytes than were written</source>
        <translation>Das Gerät gab andere Bytes zurück, als geschrieben wurden</translation>
    </message>
    <message>
        <source>The gathering is no longer in it</source>
        <translation>Der Sammellauf steht nicht mehr darin</translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>the system gave no reason</source>
        <translation>das System nannte keinen Grund</translation>
    </message>
    <message>
        <source>The settings file %1 is %2 bytes, too large to be a settings file (at most %3 bytes). It was not read and is left as it is.</source>
        <translation>Die Einstellungsdatei %1 ist %2 Bytes groß, zu groß für eine Einstellungsdatei (höchstens %3 Bytes). Sie wurde nicht gelesen und bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file. It was not read and is left as it is.</source>
        <translation>Die Einstellungsdatei %1 ist keine gewöhnliche Datei. Sie wurde nicht gelesen und bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read: %2.</source>
        <translation>Die Einstellungsdatei %1 konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The settings file %1 is not in the settings format and could not be read. It is left as it is.</source>
        <translation>Die Einstellungsdatei %1 ist nicht im Einstellungsformat und konnte nicht gelesen werden. Sie bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>The settings file is locked: its lock %1 could not be taken within %2 seconds. If no other Sorvind or Uninstall is running, remove %1.</source>
        <translation>Die Einstellungsdatei ist gesperrt: ihre Sperre %1 konnte nicht binnen %2 Sekunden genommen werden. Wenn kein anderes Sorvind oder Uninstall läuft, entfernen Sie %1.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be written: %2.</source>
        <translation>Die Einstellungsdatei %1 konnte nicht geschrieben werden: %2.</translation>
    </message>
</context>
<context>
    <name>sorvind</name>
    <message>
        <source>Gathers the screenshots of chosen maps from chosen folders into one output folder and numbers each map&apos;s copies from 0000 again. The program takes no arguments of its own; the window&apos;s Instructions button explains it.</source>
        <translation>Sammelt die Screenshots gewählter Karten aus gewählten Ordnern in einen Ausgabeordner und nummeriert die Kopien jeder Karte wieder ab 0000. Das Programm nimmt keine eigenen Argumente; die Schaltfläche „Anleitung“ im Fenster erklärt es.</translation>
    </message>
</context>
<context>
    <name>ui::FrmMapNames</name>
    <message>
        <source>Select map names</source>
        <translation>Kartennamen wählen</translation>
    </message>
    <message>
        <source>Listing of all mapnames in the selected directories</source>
        <translation>Liste aller Kartennamen in den ausgewählten Ordnern</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Add a map to the list</source>
        <translation>Eine Karte zur Liste hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Remove a map from the list</source>
        <translation>Eine Karte aus der Liste entfernen</translation>
    </message>
    <message>
        <source>&amp;Finished</source>
        <translation>&amp;Fertig</translation>
    </message>
    <message>
        <source>When you have the list the way you want it, click here</source>
        <translation>Wenn die Liste so ist, wie Sie sie haben wollen, klicken Sie hier</translation>
    </message>
    <message>
        <source>Currently 0 maps listed</source>
        <translation>Derzeit 0 Karten aufgeführt</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Maps found:</source>
        <translation>Gefundene Karten:</translation>
    </message>
    <message>
        <source>These selected directories could not be read, so their maps are not listed:</source>
        <translation>Diese ausgewählten Ordner konnten nicht gelesen werden, daher sind ihre Karten nicht aufgeführt:</translation>
    </message>
    <message>
        <source>These map names are not listed:</source>
        <translation>Diese Kartennamen sind nicht aufgeführt:</translation>
    </message>
    <message numerus="yes">
        <source>Currently %n maps listed.</source>
        <translation>
            <numerusform>Derzeit %n Karte aufgeführt.</numerusform>
            <numerusform>Derzeit %n Karten aufgeführt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Enter the name of the map:</source>
        <translation>Geben Sie den Namen der Karte ein:</translation>
    </message>
    <message>
        <source>Add a map</source>
        <translation>Karte hinzufügen</translation>
    </message>
    <message>
        <source>%1 is already on the list.</source>
        <translation>%1 steht schon auf der Liste.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The map list could not be saved: %1.</source>
        <translation>Die Kartenliste konnte nicht gespeichert werden: %1.</translation>
    </message>
    <message>
        <source>The map list could not be saved to %1: %2.</source>
        <translation>Die Kartenliste konnte nicht in %1 gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>The map list could not be saved.</source>
        <translation>Die Kartenliste konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The map list could not be saved to %1.</source>
        <translation>Die Kartenliste konnte nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>It could not be deleted either (%1), so Rename may still find an older list there.</source>
        <translation>Sie konnte auch nicht gelöscht werden (%1), daher findet „Umbenennen“ dort womöglich noch eine ältere Liste.</translation>
    </message>
    <message>
        <source>Use Set mapnames to choose the maps again.</source>
        <translation>Wählen Sie die Karten mit „Kartennamen“ erneut.</translation>
    </message>
</context>
<context>
    <name>ui::FrmVorn</name>
    <message>
        <source>The last folder could not be saved.</source>
        <translation>Der letzte Ordner konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The last folder could not be read.</source>
        <translation>Der letzte Ordner konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Browse to the directories where your screenshots are stored</source>
        <translation>Wechseln Sie zu den Ordnern, in denen Ihre Screenshots liegen</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Start the renaming and copying of files</source>
        <translation>Das Umbenennen und Kopieren der Dateien starten</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Instructions</source>
        <translation>&amp;Anleitung</translation>
    </message>
    <message>
        <source>Display instructions</source>
        <translation>Die Anleitung zeigen</translation>
    </message>
    <message>
        <source>&amp;Select</source>
        <translation>Aus&amp;wählen</translation>
    </message>
    <message>
        <source>When you have browsed to a directory with screenshots in it, click this button to add it to the list</source>
        <translation>Wenn Sie zu einem Ordner mit Screenshots gewechselt sind, klicken Sie auf diese Schaltfläche, um ihn zur Liste hinzuzufügen</translation>
    </message>
    <message>
        <source>The list of directories that contain your screenshots</source>
        <translation>Die Liste der Ordner, die Ihre Screenshots enthalten</translation>
    </message>
    <message>
        <source>Selected directories:</source>
        <translation>Ausgewählte Ordner:</translation>
    </message>
    <message>
        <source>Current path</source>
        <translation>Aktueller Pfad</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Pfad:</translation>
    </message>
    <message>
        <source># of screenshots:</source>
        <translation>Anzahl Screenshots:</translation>
    </message>
    <message>
        <source>R&amp;emove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Remove selected directory in list</source>
        <translation>Den in der Liste markierten Ordner entfernen</translation>
    </message>
    <message>
        <source>Set &amp;output path</source>
        <translation>Ausgabe&amp;ordner</translation>
    </message>
    <message>
        <source>Specify the path where the output files will be placed</source>
        <translation>Den Ausgabeordner angeben, in den die Dateien kommen</translation>
    </message>
    <message>
        <source>Output directory:</source>
        <translation>Ausgabeordner:</translation>
    </message>
    <message>
        <source>The directory where the renamed files will be placed</source>
        <translation>Der Ordner, in den die umbenannten Dateien kommen</translation>
    </message>
    <message>
        <source>Set &amp;mapnames</source>
        <translation>&amp;Kartennamen</translation>
    </message>
    <message>
        <source>Select the names of the maps you want renamed</source>
        <translation>Die Namen der Karten wählen, die umbenannt werden sollen</translation>
    </message>
    <message>
        <source>.bmp and .jpg files</source>
        <translation>.bmp und .jpg</translation>
    </message>
    <message>
        <source>.bmp files only</source>
        <translation>nur .bmp</translation>
    </message>
    <message>
        <source>.jpg files only</source>
        <translation>nur .jpg</translation>
    </message>
    <message>
        <source>Rese&amp;t</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>Clear selected directories and output path</source>
        <translation>Ausgewählte Ordner und Ausgabeordner leeren</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Selected directories</source>
        <translation>Ausgewählte Ordner</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Output directory</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>This folder cannot be opened.</source>
        <translation>Dieser Ordner kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>This is the first time this program has been run. Before you try to<byte value="xd"/>rename any files, it is recommended to read the instructions provided.</source>
        <translation>Dieses Programm wird zum ersten Mal ausgeführt. Bevor Sie Dateien<byte value="xd"/>umbenennen, wird empfohlen, die beigefügte Anleitung zu lesen.</translation>
    </message>
    <message>
        <source>First Run</source>
        <translation>Erster Start</translation>
    </message>
    <message>
        <source>Drive unavailable or no disc inserted.</source>
        <translation>Laufwerk nicht verfügbar oder kein Datenträger eingelegt.</translation>
    </message>
    <message>
        <source>The list of map names could not be read.</source>
        <translation>Die Kartenliste konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Stop the gathering? The copies made so far are taken back.</source>
        <translation>Den Sammellauf anhalten? Die bisher gemachten Kopien werden zurückgenommen.</translation>
    </message>
    <message>
        <source>The last gathering cannot be run again. %1</source>
        <translation>Der letzte Sammellauf kann nicht noch einmal laufen. %1</translation>
    </message>
    <message>
        <source>There is no gathering to run again.</source>
        <translation>Es gibt keinen Sammellauf, der noch einmal laufen könnte.</translation>
    </message>
    <message>
        <source>There is no gathering into %1 to run again.</source>
        <translation>Es gibt keinen Sammellauf nach %1, der noch einmal laufen könnte.</translation>
    </message>
    <message numerus="yes">
        <source>Gather again into %1 from the other %n folders?</source>
        <translation>
            <numerusform>Noch einmal nach %1 sammeln, aus dem anderen Ordner?</numerusform>
            <numerusform>Noch einmal nach %1 sammeln, aus den anderen %n Ordnern?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ui::HelpWindow</name>
    <message>
        <source>Sorvind v%1 Helpfile</source>
        <translation>Sorvind v%1 Hilfedatei</translation>
    </message>
    <message>
        <source>Part 1: General program information</source>
        <translation>Teil 1: Allgemeines zum Programm</translation>
    </message>
    <message>
        <source>Sorvind brings together several sets of screenshots taken in the game or in one of its modifications. The game names every screenshot after the map it was taken on, followed by a four-digit number. If you collect screenshots over a long time, many of them end up with the same names, and they clash as soon as you put them into one folder. Sorvind gathers all of them into one folder under names that no longer clash, so that they are easier to store and can be packed into a single archive file. It handles JPEG (.jpg) and bitmap (.bmp) files. It is a good idea to convert all your screenshots to JPEG, before or after renaming them: bitmaps take up many times more disk space and are slower to copy.</source>
        <translation>Sorvind führt mehrere Sammlungen von Screenshots zusammen, die im Spiel oder in einer seiner Modifikationen aufgenommen wurden. Das Spiel benennt jeden Screenshot nach der Karte, auf der er entstand, gefolgt von einer vierstelligen Nummer. Wer über lange Zeit Screenshots sammelt, hat bald viele mit gleichen Namen, und sie kollidieren, sobald man sie in einen Ordner legt. Sorvind sammelt sie alle in einem Ordner unter Namen, die nicht mehr kollidieren, sodass sie sich leichter aufbewahren und in eine einzige Archivdatei packen lassen. Es verarbeitet JPEG- (.jpg) und Bitmap-Dateien (.bmp). Es ist ratsam, alle Screenshots vor oder nach dem Umbenennen in JPEG umzuwandeln: Bitmaps belegen ein Vielfaches an Speicherplatz und lassen sich langsamer kopieren.</translation>
    </message>
    <message>
        <source>Part 2: Basic use of the program</source>
        <translation>Teil 2: Grundlegende Bedienung</translation>
    </message>
    <message>
        <source>Follow the steps below to rename all the screenshots from several folders and gather them in a new place.</source>
        <translation>Mit den folgenden Schritten benennen Sie alle Screenshots aus mehreren Ordnern um und sammeln sie an einem neuen Ort.</translation>
    </message>
    <message>
        <source>1. Use the boxes on the left of the main window to browse to a folder that holds screenshots, then click &apos;Select&apos; to add it to the list of directories. The total number of screenshots goes up by the number of files in that folder. Do the same for every folder you want to include.</source>
        <translation>1. Wechseln Sie mit den Feldern links im Hauptfenster zu einem Ordner mit Screenshots und klicken Sie dann auf „Auswählen“, um ihn zur Liste der ausgewählten Ordner hinzuzufügen. Die Gesamtzahl der Screenshots wächst um die Zahl der Dateien in diesem Ordner. Tun Sie dasselbe für jeden Ordner, der dazugehören soll.</translation>
    </message>
    <message>
        <source>2. When all your folders are selected, click &apos;Set mapnames&apos;. A window opens that lists every map with screenshots in the chosen folders. To rename everything, just click &apos;Finished&apos;. Then click &apos;Set output path&apos; and choose the folder where the renamed files should go.</source>
        <translation>2. Wenn alle Ordner ausgewählt sind, klicken Sie auf „Kartennamen“. Ein Fenster öffnet sich, das jede Karte mit Screenshots in den ausgewählten Ordnern aufführt. Um alles umzubenennen, klicken Sie einfach auf „Fertig“. Klicken Sie dann auf „Ausgabeordner“ und wählen Sie den Ordner, in den die umbenannten Dateien kommen sollen.</translation>
    </message>
    <message>
        <source>3. Click &apos;Rename&apos; and wait. How long this takes depends on the number of files to copy and rename. When it is done, a message tells you how many files were copied, and a window showing the output folder opens.</source>
        <translation>3. Klicken Sie auf „Umbenennen“ und warten Sie. Wie lange das dauert, hängt von der Zahl der zu kopierenden und umzubenennenden Dateien ab. Am Ende nennt eine Meldung die Zahl der kopierten Dateien, und ein Fenster mit dem Ausgabeordner öffnet sich.</translation>
    </message>
    <message>
        <source>Part 3: Other information</source>
        <translation>Teil 3: Weitere Informationen</translation>
    </message>
    <message>
        <source>You do not have to rename all of your screenshots: you can also rename a limited selection of them. To find out how to do this for a selection of maps, click &apos;Set mapnames&apos; and then &apos;Help&apos;.</source>
        <translation>Sie müssen nicht alle Ihre Screenshots umbenennen: Sie können auch nur eine Auswahl umbenennen. Wie das für eine Auswahl von Karten geht, erfahren Sie, wenn Sie auf „Kartennamen“ und dann auf „Hilfe“ klicken.</translation>
    </message>
    <message>
        <source>This list should hold the name of every map that you have screenshots of. The name of a map is the part of a screenshot&apos;s file name in front of its four-digit number and its extension: the file harbor0010.jpg, for example, belongs to the map harbor.</source>
        <translation>Diese Liste sollte den Namen jeder Karte enthalten, von der Sie Screenshots haben. Der Name einer Karte ist der Teil des Dateinamens eines Screenshots vor seiner vierstelligen Nummer und seiner Endung: Die Datei harbor0010.jpg gehört zum Beispiel zur Karte harbor.</translation>
    </message>
    <message>
        <source>All the maps found in the directories you selected should be listed already. If one is missing, you can add it by hand with the &apos;Add&apos; button.</source>
        <translation>Alle Karten, die in den ausgewählten Ordnern gefunden wurden, sollten schon aufgeführt sein. Fehlt eine, können Sie sie mit der Schaltfläche „Neu“ von Hand ergänzen.</translation>
    </message>
    <message>
        <source>The list also decides which files are renamed: only the screenshots of the maps that are on the list when you click &apos;Finished&apos; are copied and renamed. Say your screenshots show four maps, two made for one modification of the game and two for another. If you delete the two maps of the first modification from the list, only the screenshots of the other two maps are renamed.</source>
        <translation>Die Liste entscheidet auch, welche Dateien umbenannt werden: Nur die Screenshots der Karten, die auf der Liste stehen, wenn Sie auf „Fertig“ klicken, werden kopiert und umbenannt. Angenommen, Ihre Screenshots zeigen vier Karten, zwei für eine Modifikation des Spiels und zwei für eine andere. Löschen Sie die beiden Karten der ersten Modifikation aus der Liste, werden nur die Screenshots der anderen beiden Karten umbenannt.</translation>
    </message>
    <message>
        <source>The file type setting of the main program narrows the selection further: choose &apos;.jpg files only&apos; there, for example, to rename only the .jpg files of a map and leave its .bmp files as they are.</source>
        <translation>Die Einstellung des Dateityps im Hauptprogramm schränkt die Auswahl weiter ein: Wählen Sie dort zum Beispiel „nur .jpg“, um nur die .jpg-Dateien einer Karte umzubenennen und ihre .bmp-Dateien zu lassen, wie sie sind.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Hilfetext</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Return to main program</source>
        <translation>Zurück zum Hauptprogramm</translation>
    </message>
    <message>
        <source>Part 4: A collection month after month</source>
        <translation>Teil 4: Eine Sammlung Monat für Monat</translation>
    </message>
    <message>
        <source>To add new screenshots to a collection, gather the same folders into the same output folder again. The screenshots whose files the collection holds already are left out, and Sorvind asks whether to number the new ones on after the highest numbers already there: &apos;Yes&apos; copies only what is new and leaves every file in the folder as it is. The message at the end says how many new screenshots were copied and how many were left out. Next time, press Ctrl+G in the main window: Sorvind asks whether to gather again into the same output folder from the same folders, with the same maps and file types, and &apos;Yes&apos; copies only what is new. A folder that is gone since is named first.</source>
        <translation>Um einer Sammlung neue Screenshots hinzuzufügen, sammeln Sie dieselben Ordner noch einmal in denselben Ausgabeordner. Die Screenshots, deren Dateien die Sammlung schon enthält, werden ausgelassen, und Sorvind fragt, ob die neuen nach den höchsten schon vorhandenen Nummern weiternummeriert werden sollen: „Ja“ kopiert nur, was neu ist, und lässt jede Datei im Ordner, wie sie ist. Die Meldung am Ende nennt, wie viele neue Screenshots kopiert und wie viele ausgelassen wurden. Beim nächsten Mal drücken Sie im Hauptfenster Strg+G: Sorvind fragt, ob noch einmal in denselben Ausgabeordner aus denselben Ordnern, mit denselben Karten und Dateitypen, gesammelt werden soll, und „Ja“ kopiert nur, was neu ist. Ein Ordner, der seither fort ist, wird zuerst genannt.</translation>
    </message>
    <message>
        <source>To stop a long run, press Escape or click the window&apos;s close box, and answer &apos;Yes&apos;: the copies made so far are taken back, and the output folder is as it was.</source>
        <translation>Um einen langen Sammellauf anzuhalten, drücken Sie Escape oder klicken Sie auf das Schließfeld des Fensters und antworten Sie mit „Ja“: Die bisher gemachten Kopien werden zurückgenommen, und der Ausgabeordner ist, wie er war.</translation>
    </message>
    <message>
        <source>To take a gathering back, press Ctrl+Z in the main window and answer &apos;Yes&apos;: every copy it made that is still exactly as it was made is removed, and a copy you have changed since is left as it is. Each output folder keeps its last 20 gatherings: press Ctrl+Z again to take back the one before, and so on, newest first.</source>
        <translation>Um einen Sammellauf zurückzunehmen, drücken Sie im Hauptfenster Strg+Z und antworten Sie mit „Ja“: Jede Kopie, die er gemacht hat und die noch genau so ist, wie sie gemacht wurde, wird entfernt, und eine Kopie, die Sie seither geändert haben, bleibt, wie sie ist. Jeder Ausgabeordner behält seine letzten 20 Sammelläufe: Drücken Sie noch einmal Strg+Z, um den davor zurückzunehmen, und so fort, den neuesten zuerst.</translation>
    </message>
    <message>
        <source>Where the output folder is on a USB stick, an SD card or a network share, Sorvind reads every copy back from the device before its message and compares it with its screenshot; the title bar shows &apos;Checking&apos; meanwhile. A copy that does not read back as it was written makes the gathering fail: every copy is taken back, and the message names the copy.</source>
        <translation>Liegt der Ausgabeordner auf einem USB-Stick, einer SD-Karte oder einer Netzwerkfreigabe, liest Sorvind vor seiner Meldung jede Kopie vom Gerät zurück und vergleicht sie mit ihrem Screenshot; die Titelleiste zeigt derweil „Prüfung“. Eine Kopie, die nicht so zurückkommt, wie sie geschrieben wurde, lässt den Sammellauf scheitern: Jede Kopie wird zurückgenommen, und die Meldung nennt die Kopie.</translation>
    </message>
</context>
<context>
    <name>uninstall</name>
    <message>
        <source>Usage: %1 [--help | --version]</source>
        <translation>Aufruf: %1 [--help | --version]</translation>
    </message>
    <message>
        <source>%1: too many arguments</source>
        <translation>%1: zu viele Argumente</translation>
    </message>
    <message>
        <source>%1: unknown argument &apos;%2&apos;</source>
        <translation>%1: unbekanntes Argument „%2“</translation>
    </message>
    <message>
        <source>Removes the one setting Sorvind keeps for this user (the last folder it
browsed), says in a message box whether there was one, and ends.
The setting is the file ~/.config/Vantrel.conf, which it deletes (a link
there stays, the file it points to emptied); it deletes no other file.
</source>
        <translation>Entfernt die eine Einstellung, die Sorvind für diesen Benutzer speichert (den
zuletzt besuchten Ordner), sagt in einem Meldungsfenster, ob es eine gab, und
endet. Die Einstellung ist die Datei ~/.config/Vantrel.conf, die es löscht
(eine Verknüpfung dort bleibt, die Datei, auf die sie zeigt, wird geleert);
es löscht keine andere Datei.
</translation>
    </message>
    <message>
        <source>Removes the one setting Sorvind keeps for this user (the last folder it
browsed), says in a message box whether there was one, and ends.
It deletes no file.
</source>
        <translation>Entfernt die eine Einstellung, die Sorvind für diesen Benutzer speichert (den
zuletzt besuchten Ordner), sagt in einem Meldungsfenster, ob es eine gab, und
endet. Es löscht keine Datei.
</translation>
    </message>
    <message>
        <source>
Options:
  -h, --help     Show this help and end.
  -v, --version  Show the version and end.
</source>
        <translation>
Optionen:
  -h, --help     Diese Hilfe zeigen und enden.
  -v, --version  Die Version zeigen und enden.
</translation>
    </message>
</context>
</TS>
