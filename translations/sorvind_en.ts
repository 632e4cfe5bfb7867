<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>cli</name>
    <message numerus="yes">
        <source>%n copies, %1 still as made</source>
        <translation>
            <numerusform>%n copy, %1 still as made</numerusform>
            <numerusform>%n copies, %1 still as made</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Dry run: %n of the %1 copies of the last gathering into %2 would be removed; nothing was changed.
</source>
        <translation>
            <numerusform>Dry run: %n of the %1 copies of the last gathering into %2 would be removed; nothing was changed.
</numerusform>
            <numerusform>Dry run: %n of the %1 copies of the last gathering into %2 would be removed; nothing was changed.
</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 files would be copied to %2</source>
        <translation>
            <numerusform>%n of %1 files would be copied to %2</numerusform>
            <numerusform>%n of %1 files would be copied to %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>core</name>
    <message numerus="yes">
        <source>%n files renamed successfully and copied to: %1</source>
        <translation>
            <numerusform>%n file renamed successfully and copied to: %1</numerusform>
            <numerusform>%n files renamed successfully and copied to: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1/%n files renamed successfully and copied to: %2</source>
        <translation>
            <numerusform>%1/%n file renamed successfully and copied to: %2</numerusform>
            <numerusform>%1/%n files renamed successfully and copied to: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new shots would be copied to %1</source>
        <translation>
            <numerusform>%n new shot would be copied to %1</numerusform>
            <numerusform>%n new shots would be copied to %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new shots copied to %1</source>
        <translation>
            <numerusform>%n new shot copied to %1</numerusform>
            <numerusform>%n new shots copied to %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already in the collection would be left out</source>
        <translation>
            <numerusform>%n already in the collection would be left out</numerusform>
            <numerusform>%n already in the collection would be left out</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already in the collection were left out.</source>
        <translation>
            <numerusform>%n already in the collection was left out.</numerusform>
            <numerusform>%n already in the collection were left out.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n the same as a shot from an earlier folder would be left out</source>
        <translation>
            <numerusform>%n the same as a shot from an earlier folder would be left out</numerusform>
            <numerusform>%n the same as a shot from an earlier folder would be left out</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n the same as a shot from an earlier folder were left out.</source>
        <translation>
            <numerusform>%n the same as a shot from an earlier folder was left out.</numerusform>
            <numerusform>%n the same as a shot from an earlier folder were left out.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n would be left out: %1 already in the collection, %2 the same as a shot from an earlier folder</source>
        <translation>
            <numerusform>%n would be left out: %1 already in the collection, %2 the same as a shot from an earlier folder</numerusform>
            <numerusform>%n would be left out: %1 already in the collection, %2 the same as a shot from an earlier folder</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n were left out: %1 already in the collection, %2 the same as a shot from an earlier folder.</source>
        <translation>
            <numerusform>%n was left out: %1 already in the collection, %2 the same as a shot from an earlier folder.</numerusform>
            <numerusform>%n were left out: %1 already in the collection, %2 the same as a shot from an earlier folder.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>it already holds shots of the chosen maps (%n of the names this run would give are taken)</source>
        <translation>
            <numerusform>it already holds shots of the chosen maps (%n of the names this run would give is taken)</numerusform>
            <numerusform>it already holds shots of the chosen maps (%n of the names this run would give are taken)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Take back the last gathering into %1 (%n copies)?</source>
        <translation>
            <numerusform>Take back the last gathering into %1 (%n copy)?</numerusform>
            <numerusform>Take back the last gathering into %1 (%n copies)?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Gather again into %1 from the same %n folders (%2)?</source>
        <translation>
            <numerusform>Gather again into %1 from the same %n folder (%2)?</numerusform>
            <numerusform>Gather again into %1 from the same %n folders (%2)?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing was removed from %1: none of the %n copies the last gathering made there is still as it made it, so each was left as it is:</source>
        <translation>
            <numerusform>Nothing was removed from %1: the one copy the last gathering made there is no longer as it made it, so it was left as it is:</numerusform>
            <numerusform>Nothing was removed from %1: none of the %n copies the last gathering made there is still as it made it, so each was left as it is:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of the %1 copies this run had made could not be removed:<byte value="xd"/>
%2</source>
        <translation>
            <numerusform>%n of the %1 copies this run had made could not be removed:<byte value="xd"/>
%2</numerusform>
            <numerusform>%n of the %1 copies this run had made could not be removed:<byte value="xd"/>
%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of the %1 chosen shots are left out: %2, %3</source>
        <translation>
            <numerusform>%n of the %1 chosen shots is left out: %2, %3</numerusform>
            <numerusform>%n of the %1 chosen shots are left out: %2, %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The last gathering into %1 was taken back: %n of the %2 copies it had made were removed. These are no longer the copies it made and were left as they are:</source>
        <translation>
            <numerusform>The last gathering into %1 was taken back: %n of the %2 copies it had made was removed. These are no longer the copies it made and were left as they are:</numerusform>
            <numerusform>The last gathering into %1 was taken back: %n of the %2 copies it had made were removed. These are no longer the copies it made and were left as they are:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The last gathering into %1 was taken back only in part: %n of its %2 copies were removed, but these could not be removed and are still there:</source>
        <translation>
            <numerusform>The last gathering into %1 was taken back only in part: %n of its %2 copies was removed, but these could not be removed and are still there:</numerusform>
            <numerusform>The last gathering into %1 was taken back only in part: %n of its %2 copies were removed, but these could not be removed and are still there:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of its %1 copies were removed.</source>
        <translation>
            <numerusform>%n of its %1 copies was removed.</numerusform>
            <numerusform>%n of its %1 copies were removed.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ui::FrmMapNames</name>
    <message numerus="yes">
        <source>Currently %n maps listed.</source>
        <translation>
            <numerusform>Currently %n map listed.</numerusform>
            <numerusform>Currently %n maps listed.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ui::FrmVorn</name>
    <message numerus="yes">
        <source>Gather again into %1 from the other %n folders?</source>
        <translation>
            <numerusform>Gather again into %1 from the other folder?</numerusform>
            <numerusform>Gather again into %1 from the other %n folders?</numerusform>
        </translation>
    </message>
</context>
</TS>
