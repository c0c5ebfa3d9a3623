<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Backup</name>
    <message>
        <source>Appointments Processed:</source>
        <translation>Termine verarbeitet:</translation>
    </message>
    <message>
        <source>Appointments Purged:</source>
        <translation>Termine entfernt:</translation>
    </message>
    <message>
        <source>Appointments Backed Up:</source>
        <translation>Termine gesichert:</translation>
    </message>
    <message>
        <source>To Do Items Processed:</source>
        <translation>Aufgaben verarbeitet:</translation>
    </message>
    <message>
        <source>To Do Items Purged:</source>
        <translation>Aufgaben entfernt:</translation>
    </message>
    <message>
        <source>To Do Items Backed Up:</source>
        <translation>Aufgaben gesichert:</translation>
    </message>
    <message>
        <source>Appointments Restored:</source>
        <translation>Termine wiederhergestellt:</translation>
    </message>
    <message>
        <source>To Do Items Restored:</source>
        <translation>Aufgaben wiederhergestellt:</translation>
    </message>
    <message>
        <source>There are no backup files to restore!</source>
        <translation>Es gibt keine Sicherungsdateien zum Wiederherstellen!</translation>
    </message>
    <message>
        <source>The backup file %1 is damaged: its size is not a whole number of records</source>
        <translation>Die Sicherungsdatei %1 ist beschädigt: Ihre Größe ist keine ganze Zahl von Datensätzen</translation>
    </message>
    <message>
        <source>The backup file %1 is damaged: it holds %2 records, more than the %3 a data file can number</source>
        <translation>Die Sicherungsdatei %1 ist beschädigt: Sie enthält %2 Datensätze, mehr als die %3, die eine Datendatei zählen kann</translation>
    </message>
    <message>
        <source>The backup file %1 changed while it was read</source>
        <translation>Die Sicherungsdatei %1 wurde verändert, während sie gelesen wurde</translation>
    </message>
</context>
<context>
    <name>CalendarFiles</name>
    <message>
        <source>Import iCalendar</source>
        <translation>iCalendar importieren</translation>
    </message>
    <message>
        <source>Importing %1...</source>
        <translation>%1 wird importiert...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The import was cancelled; nothing was added.</source>
        <translation>Der Import wurde abgebrochen; nichts wurde hinzugefügt.</translation>
    </message>
    <message>
        <source>Export iCalendar</source>
        <translation>iCalendar exportieren</translation>
    </message>
    <message>
        <source>Exported to %1:<byte value="xd"/>%2.</source>
        <translation>Exportiert nach %1:<byte value="xd"/>%2.</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics *.ical *.ifb);;All files (*)</source>
        <translation>iCalendar-Dateien (*.ics *.ical *.ifb);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>DateEdit</name>
    <message>
        <source>Choose a date</source>
        <translation>Datum wählen</translation>
    </message>
    <message>
        <source>Choose Date</source>
        <translation>Datum wählen</translation>
    </message>
</context>
<context>
    <name>DayListModel</name>
    <message>
        <source>Repeats</source>
        <translation>Wiederholt sich</translation>
    </message>
</context>
<context>
    <name>DayLists</name>
    <message numerus="yes">
        <source>%n appointment(s)</source>
        <translation>
            <numerusform>%n Termin</numerusform>
            <numerusform>%n Termine</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to-do item(s)</source>
        <translation>
            <numerusform>%n Aufgabe</numerusform>
            <numerusform>%n Aufgaben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Appointment(s)</source>
        <translation>
            <numerusform>%n Termin</numerusform>
            <numerusform>%n Termine</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n To Do Item(s)</source>
        <translation>
            <numerusform>%n Aufgabe</numerusform>
            <numerusform>%n Aufgaben</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Show Dayvex</source>
        <translation>Dayvex anzeigen</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>&amp;Color...</source>
        <translation>&amp;Farbe...</translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Nur &amp;ganzes Wort</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Aufwärts</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>A&amp;bwärts</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
</context>
<context>
    <name>FolderLock</name>
    <message>
        <source>Dayvex is already open on the folder %1. Use that window, or close it before starting another</source>
        <translation>Dayvex ist bereits für den Ordner %1 geöffnet. Verwenden Sie dieses Fenster oder schließen Sie es, bevor Sie ein weiteres starten</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Dayvex Help</source>
        <translation>Dayvex-Hilfe</translation>
    </message>
    <message>
        <source>Type a word to look for</source>
        <translation>Geben Sie ein Suchwort ein</translation>
    </message>
    <message>
        <source>an unknown amount</source>
        <translation>eine unbekannte Menge</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>&amp;Index</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>Added: %1.</source>
        <translation>Hinzugefügt: %1.</translation>
    </message>
    <message>
        <source>Series kept whole, with their rules and exceptions: %1.</source>
        <translation>Serien ganz übernommen, mit ihren Regeln und Ausnahmen: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n appointment(s)</source>
        <translation>
            <numerusform>%n Termin</numerusform>
            <numerusform>%n Termine</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already in Dayvex</source>
        <translation>
            <numerusform>%n schon in Dayvex</numerusform>
            <numerusform>%n schon in Dayvex</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cancelled</source>
        <translation>
            <numerusform>%n abgesagt</numerusform>
            <numerusform>%n abgesagt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n journal text too long for its day</source>
        <translation>
            <numerusform>%n Tagebuchtext zu lang für seinen Tag</numerusform>
            <numerusform>%n Tagebuchtexte zu lang für ihren Tag</numerusform>
        </translation>
    </message>
    <message>
        <source>Skipped: %1.</source>
        <translation>Übersprungen: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n title(s) to 50 characters</source>
        <translation>
            <numerusform>%n Titel auf 50 Zeichen</numerusform>
            <numerusform>%n Titel auf 50 Zeichen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n note(s) to 255 characters</source>
        <translation>
            <numerusform>%n Notiz auf 255 Zeichen</numerusform>
            <numerusform>%n Notizen auf 255 Zeichen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) replaced that Dayvex files cannot hold</source>
        <translation>
            <numerusform>%n Zeichen ersetzt, das Dayvex-Dateien nicht speichern können</numerusform>
            <numerusform>%n Zeichen ersetzt, die Dayvex-Dateien nicht speichern können</numerusform>
        </translation>
    </message>
    <message>
        <source>Cut: %1.</source>
        <translation>Gekürzt: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n to-do item(s)</source>
        <translation>
            <numerusform>%n Aufgabe</numerusform>
            <numerusform>%n Aufgaben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n journal day(s)</source>
        <translation>
            <numerusform>%n Tagebuchtag</numerusform>
            <numerusform>%n Tagebuchtage</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ItemEditor</name>
    <message>
        <source>&amp;Date - Time</source>
        <translation>&amp;Datum - Uhrzeit</translation>
    </message>
    <message>
        <source>Date - time stamp appointment notes</source>
        <translation>Datum und Uhrzeit in die Terminnotizen einfügen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Cancel changes and return to Dayvex</source>
        <translation>Änderungen verwerfen und zu Dayvex zurückkehren</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save changes and return to Dayvex</source>
        <translation>Änderungen speichern und zu Dayvex zurückkehren</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>File menu...</source>
        <translation>Menü Datei...</translation>
    </message>
    <message>
        <source>&amp;Tool Bar</source>
        <translation>&amp;Symbolleiste</translation>
    </message>
    <message>
        <source>Tool bar menu...</source>
        <translation>Menü Symbolleiste...</translation>
    </message>
    <message>
        <source>Date - Time Stamp</source>
        <translation>Datum - Uhrzeit einfügen</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>New - </source>
        <translation>Neu - </translation>
    </message>
    <message>
        <source>Edit - </source>
        <translation>Bearbeiten - </translation>
    </message>
    <message>
        <source>Discard your changes?</source>
        <translation>Ihre Änderungen verwerfen?</translation>
    </message>
</context>
<context>
    <name>ItemHints</name>
    <message>
        <source>Overdue since %1</source>
        <translation>Überfällig seit %1</translation>
    </message>
    <message>
        <source>Due %1</source>
        <translation>Fällig am %1</translation>
    </message>
    <message>
        <source>%1 %2 time</source>
        <translation>%1 Ortszeit %2</translation>
    </message>
</context>
<context>
    <name>ListPrint</name>
    <message>
        <source>Appointments for %1</source>
        <translation>Termine am %1</translation>
    </message>
    <message>
        <source>To Do List for %1</source>
        <translation>Aufgaben am %1</translation>
    </message>
</context>
<context>
    <name>OccurrenceQuestion</name>
    <message>
        <source>Which occurrences does the change apply to?</source>
        <translation>Für welche Wiederholungen gilt die Änderung?</translation>
    </message>
    <message>
        <source>Which occurrences are done?</source>
        <translation>Welche Wiederholungen sind erledigt?</translation>
    </message>
    <message>
        <source>Which occurrences do you want to delete?</source>
        <translation>Welche Wiederholungen möchten Sie löschen?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; repeats.</source>
        <translation>„%1“ wiederholt sich.</translation>
    </message>
</context>
<context>
    <name>PrintPreviewDialog</name>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print these pages</source>
        <translation>Diese Seiten drucken</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close without printing</source>
        <translation>Schließen, ohne zu drucken</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>Erste Seite</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Vorige Seite</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Letzte Seite</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Fit Width</source>
        <translation>Seitenbreite</translation>
    </message>
    <message>
        <source>Fit the page width</source>
        <translation>An die Seitenbreite anpassen</translation>
    </message>
    <message>
        <source>Whole Page</source>
        <translation>Ganze Seite</translation>
    </message>
    <message>
        <source>Show the whole page</source>
        <translation>Die ganze Seite anzeigen</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>A character Dayvex cannot store was replaced</source>
        <translation>Ein Zeichen, das Dayvex nicht speichern kann, wurde ersetzt</translation>
    </message>
    <message>
        <source>&amp;Snooze 10 minutes</source>
        <translation>In 10 Minuten &amp;erneut</translation>
    </message>
    <message>
        <source>&amp;Only this one</source>
        <translation>&amp;Nur diese</translation>
    </message>
    <message>
        <source>This and the &amp;following</source>
        <translation>Diese und die &amp;folgenden</translation>
    </message>
    <message>
        <source>&amp;All of them</source>
        <translation>&amp;Alle</translation>
    </message>
</context>
<context>
    <name>ReminderService</name>
    <message>
        <source>Open Dayvex</source>
        <translation>Dayvex öffnen</translation>
    </message>
    <message>
        <source>Snooze 10 minutes</source>
        <translation>In 10 Minuten erinnern</translation>
    </message>
    <message>
        <source>Your appointment with %1 is due at %2</source>
        <translation>Ihr Termin „%1“ ist um %2 fällig</translation>
    </message>
</context>
<context>
    <name>RepeatControl</name>
    <message>
        <source>&amp;Repeat:</source>
        <translation>&amp;Wiederholen:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Jährlich</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Benutzerdefiniert...</translation>
    </message>
</context>
<context>
    <name>RepeatDialog</name>
    <message>
        <source>Repeat</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Repeat &amp;every</source>
        <translation>Wiederholen a&amp;lle</translation>
    </message>
    <message>
        <source>days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>weeks</source>
        <translation>Wochen</translation>
    </message>
    <message>
        <source>months</source>
        <translation>Monate</translation>
    </message>
    <message>
        <source>years</source>
        <translation>Jahre</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Am</translation>
    </message>
    <message>
        <source>On &amp;day</source>
        <translation>Am &amp;Tag</translation>
    </message>
    <message>
        <source>Day of the month</source>
        <translation>Tag des Monats</translation>
    </message>
    <message>
        <source>On t&amp;he</source>
        <translation>&amp;Am</translation>
    </message>
    <message>
        <source>first</source>
        <translation>ersten</translation>
    </message>
    <message>
        <source>second</source>
        <translation>zweiten</translation>
    </message>
    <message>
        <source>third</source>
        <translation>dritten</translation>
    </message>
    <message>
        <source>fourth</source>
        <translation>vierten</translation>
    </message>
    <message>
        <source>last</source>
        <translation>letzten</translation>
    </message>
    <message>
        <source>Week of the month</source>
        <translation>Woche des Monats</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Wochentag</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Ends</source>
        <translation>Endet</translation>
    </message>
    <message>
        <source>&amp;Never</source>
        <translation>N&amp;ie</translation>
    </message>
    <message>
        <source>&amp;On</source>
        <translation>A&amp;m</translation>
    </message>
    <message>
        <source>End date</source>
        <translation>Enddatum</translation>
    </message>
    <message>
        <source>&amp;After</source>
        <translation>&amp;Nach</translation>
    </message>
    <message>
        <source>Number of times</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>times</source>
        <translation>Mal</translation>
    </message>
    <message>
        <source>Choose the days of the week.</source>
        <translation>Wählen Sie die Wochentage.</translation>
    </message>
</context>
<context>
    <name>RepeatRule</name>
    <message>
        <source>%1 %2 %3</source>
        <translation>%1. %2 %3</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Jeden Tag</translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <translation>
            <numerusform>Alle %n Tage</numerusform>
            <numerusform>Alle %n Tage</numerusform>
        </translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Jede Woche</translation>
    </message>
    <message numerus="yes">
        <source>Every %n weeks</source>
        <translation>
            <numerusform>Alle %n Wochen</numerusform>
            <numerusform>Alle %n Wochen</numerusform>
        </translation>
    </message>
    <message>
        <source>Every month</source>
        <translation>Jeden Monat</translation>
    </message>
    <message numerus="yes">
        <source>Every %n months</source>
        <translation>
            <numerusform>Alle %n Monate</numerusform>
            <numerusform>Alle %n Monate</numerusform>
        </translation>
    </message>
    <message>
        <source>Every year</source>
        <translation>Jedes Jahr</translation>
    </message>
    <message numerus="yes">
        <source>Every %n years</source>
        <translation>
            <numerusform>Alle %n Jahre</numerusform>
            <numerusform>Alle %n Jahre</numerusform>
        </translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>first</source>
        <translation>ersten</translation>
    </message>
    <message>
        <source>second</source>
        <translation>zweiten</translation>
    </message>
    <message>
        <source>third</source>
        <translation>dritten</translation>
    </message>
    <message>
        <source>fourth</source>
        <translation>vierten</translation>
    </message>
    <message>
        <source>last</source>
        <translation>letzten</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source> on %1</source>
        <translation> am %1</translation>
    </message>
    <message>
        <source> on the %1 %2</source>
        <translation> am %1 %2</translation>
    </message>
    <message>
        <source> on day %1</source>
        <translation> am %1. Tag</translation>
    </message>
    <message>
        <source> on %1 %2</source>
        <translation> am %1. %2</translation>
    </message>
    <message>
        <source>, until %1</source>
        <translation>, bis %1</translation>
    </message>
    <message>
        <source>, once</source>
        <translation>, einmal</translation>
    </message>
    <message numerus="yes">
        <source>, %n times</source>
        <translation>
            <numerusform>, %n-mal</numerusform>
            <numerusform>, %n-mal</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunTimeError</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Zugriff auf die Datei verweigert</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lesen über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Unerwarteter Fehler</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>E/A-Fehler %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>„%1“ ist kein gültiges Datum</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist kein gültiger Ganzzahlwert</translation>
    </message>
</context>
<context>
    <name>SearchResultsModel</name>
    <message>
        <source>Appointment</source>
        <translation>Termin</translation>
    </message>
    <message>
        <source>To Do</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Repeating appointment</source>
        <translation>Wiederkehrender Termin</translation>
    </message>
    <message>
        <source>Repeating To Do</source>
        <translation>Wiederkehrende Aufgabe</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Text in a title or in the notes</source>
        <translation>Text in einem Titel oder in den Notizen</translation>
    </message>
    <message>
        <source>Type the text to find.</source>
        <translation>Geben Sie den zu suchenden Text ein.</translation>
    </message>
    <message>
        <source>No item holds this text.</source>
        <translation>Kein Eintrag enthält diesen Text.</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 Eintrag</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 Einträge</translation>
    </message>
</context>
<context>
    <name>SyncWindow</name>
    <message>
        <source>Sync Settings</source>
        <translation>Synchronisierungseinstellungen</translation>
    </message>
    <message>
        <source>(unchanged)</source>
        <translation>(unverändert)</translation>
    </message>
    <message>
        <source>The password is kept in the desktop&apos;s secret store, never in a file. Plain http:// is refused except to this computer.</source>
        <translation>Das Passwort wird im Schlüsselbund der Arbeitsumgebung aufbewahrt, nie in einer Datei. Unverschlüsseltes http:// wird abgelehnt, außer zu diesem Computer.</translation>
    </message>
    <message>
        <source>The server address, the user name and the calendar are all needed.</source>
        <translation>Serveradresse, Benutzername und Kalender werden alle benötigt.</translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store cannot keep the password (%1).<byte value="xd"/>Dayvex keeps it until it closes; dayvex --sync takes it from a file named by --password-file.</source>
        <translation>Der Schlüsselbund der Arbeitsumgebung kann das Passwort nicht speichern (%1).<byte value="xd"/>Dayvex behält es, bis es beendet wird; dayvex --sync liest es aus der mit --password-file genannten Datei.</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Verbindung wird hergestellt...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Synchronisieren</translation>
    </message>
    <message>
        <source>The sync did not finish:<byte value="xd"/>%1</source>
        <translation>Die Synchronisierung wurde nicht abgeschlossen:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>&amp;Server address:</source>
        <translation>&amp;Serveradresse:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Calendar:</source>
        <translation>&amp;Kalender:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
</context>
<context>
    <name>TPlannerCalendar</name>
    <message>
        <source>Last Year</source>
        <translation>Voriges Jahr</translation>
    </message>
    <message>
        <source>Last Month</source>
        <translation>Voriger Monat</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>Nächster Monat</translation>
    </message>
    <message>
        <source>Next Year</source>
        <translation>Nächstes Jahr</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TSpeedBar</name>
    <message>
        <source>Customize Speedbar</source>
        <translation>Symbolleiste anpassen</translation>
    </message>
    <message>
        <source>&amp;Categories:</source>
        <translation>&amp;Kategorien:</translation>
    </message>
    <message>
        <source>&amp;Available buttons:</source>
        <translation>&amp;Verfügbare Schaltflächen:</translation>
    </message>
    <message>
        <source>To add command buttons, drag and drop buttons onto the SpeedBar. To remove command buttons, drag them off of the SpeedBar.
A check box beside a button shows or hides it, too.</source>
        <translation>Ziehen Sie Schaltflächen auf die Symbolleiste, um sie hinzuzufügen, und von ihr herunter, um sie zu entfernen.
Auch das Kästchen neben einer Schaltfläche zeigt oder verbirgt sie.</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>About Dayvex</source>
        <translation>Über Dayvex</translation>
    </message>
    <message>
        <source>Resources:</source>
        <translation>Ressourcen:</translation>
    </message>
    <message>
        <source>Free Memory:</source>
        <translation>Freier Arbeitsspeicher:</translation>
    </message>
    <message>
        <source>Free Disk Space:</source>
        <translation>Freier Speicherplatz:</translation>
    </message>
    <message>
        <source>Free File Handles:</source>
        <translation>Freie Dateihandles:</translation>
    </message>
    <message>
        <source>Memory: available of all memory.
Disk space: free on the data folder&apos;s disk.
File handles: left of this program&apos;s limit.</source>
        <translation>Speicher: frei vom gesamten Speicher.
Speicherplatz: frei auf der Datenplatte.
Dateihandles: Rest des Programmlimits.</translation>
    </message>
    <message>
        <source>Close About Dayvex</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close about Dayvex...</source>
        <translation>Über Dayvex schließen...</translation>
    </message>
    <message>
        <source>Version %1 for %2 %3</source>
        <translation>Version %1 für %2 %3</translation>
    </message>
</context>
<context>
    <name>TfrmApptItem</name>
    <message>
        <source>Date - time stamp appointment notes</source>
        <translation>Datum und Uhrzeit in die Terminnotizen einfügen</translation>
    </message>
    <message>
        <source>Cancel Appointment Edit</source>
        <translation>Terminbearbeitung abbrechen</translation>
    </message>
    <message>
        <source>Cancel changes and return to Dayvex</source>
        <translation>Änderungen verwerfen und zu Dayvex zurückkehren</translation>
    </message>
    <message>
        <source>Save Appointment Edit</source>
        <translation>Terminbearbeitung speichern</translation>
    </message>
    <message>
        <source>Save changes and return to Dayvex</source>
        <translation>Änderungen speichern und zu Dayvex zurückkehren</translation>
    </message>
    <message>
        <source>Appointment:</source>
        <translation>Termin:</translation>
    </message>
    <message>
        <source>Enter Appointment</source>
        <translation>Termin eingeben</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Uhrzeit:</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Appointment</source>
        <translation>Termin</translation>
    </message>
    <message>
        <source>&amp;Ends:</source>
        <translation>&amp;Ende:</translation>
    </message>
    <message>
        <source>The time the appointment ends, blank for none; a time before the start ends on the next day</source>
        <translation>Die Uhrzeit, zu der der Termin endet, leer für keine; eine Uhrzeit vor dem Beginn endet am nächsten Tag</translation>
    </message>
    <message>
        <source>E&amp;nd date:</source>
        <translation>E&amp;nddatum:</translation>
    </message>
    <message>
        <source>The last day of an appointment without a time; blank for a single day</source>
        <translation>Der letzte Tag eines Termins ohne Uhrzeit; leer für einen einzelnen Tag</translation>
    </message>
    <message>
        <source>End date</source>
        <translation>Enddatum</translation>
    </message>
    <message>
        <source>&amp;Ends (%1):</source>
        <translation>&amp;Ende (%1):</translation>
    </message>
    <message>
        <source>&amp;Ends (next day):</source>
        <translation>&amp;Ende (nächster Tag):</translation>
    </message>
    <message>
        <source>The end date is before the start date.</source>
        <translation>Das Enddatum liegt vor dem Anfangsdatum.</translation>
    </message>
    <message>
        <source>The end time must be a time of day, such as %1, or blank.</source>
        <translation>Die Endzeit muss eine Uhrzeit sein, etwa %1, oder leer.</translation>
    </message>
</context>
<context>
    <name>TfrmCalendar</name>
    <message>
        <source>Print Calendar</source>
        <translation>Kalender drucken</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>File menu...</source>
        <translation>Menü Datei...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Tool bar menu...</source>
        <translation>Menü Symbolleiste...</translation>
    </message>
    <message>
        <source>Your calendar has been printed.</source>
        <translation>Ihr Kalender wurde gedruckt.</translation>
    </message>
</context>
<context>
    <name>TfrmDisplayAll</name>
    <message>
        <source>Display All</source>
        <translation>Alle anzeigen</translation>
    </message>
    <message>
        <source>Delete Appointment</source>
        <translation>Termin löschen</translation>
    </message>
    <message>
        <source>Delete highlighted appointment</source>
        <translation>Markierten Termin löschen</translation>
    </message>
    <message>
        <source>Undelete highlighted appointment</source>
        <translation>Löschen des markierten Termins aufheben</translation>
    </message>
    <message>
        <source>Delete To Do Item</source>
        <translation>Aufgabe löschen</translation>
    </message>
    <message>
        <source>Delete highlighted to do item</source>
        <translation>Markierte Aufgabe löschen</translation>
    </message>
    <message>
        <source>Undelete highlighted to do item</source>
        <translation>Löschen der markierten Aufgabe aufheben</translation>
    </message>
    <message>
        <source>Close display all</source>
        <translation>Alle anzeigen schließen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>File menu...</source>
        <translation>Menü Datei...</translation>
    </message>
    <message>
        <source>Tool Bar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>Tool bar menu...</source>
        <translation>Menü Symbolleiste...</translation>
    </message>
    <message>
        <source>Close Display All</source>
        <translation>Alle anzeigen schließen</translation>
    </message>
    <message>
        <source>Undo Delete</source>
        <translation>Löschen rückgängig</translation>
    </message>
    <message>
        <source>&amp;Delete Appointment</source>
        <translation>&amp;Termin löschen</translation>
    </message>
    <message>
        <source>&amp;Restore Appointment</source>
        <translation>&amp;Termin wiederherstellen</translation>
    </message>
    <message>
        <source>D&amp;elete To Do Item</source>
        <translation>&amp;Aufgabe löschen</translation>
    </message>
    <message>
        <source>Re&amp;store To Do Item</source>
        <translation>&amp;Aufgabe wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Appointments</source>
        <translation>Termine</translation>
    </message>
    <message>
        <source>To Do Items</source>
        <translation>Aufgaben</translation>
    </message>
</context>
<context>
    <name>TfrmEdit</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save Daily Journal</source>
        <translation>Tagebuch speichern</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save Daily Journal As...</source>
        <translation>Tagebuch speichern unter...</translation>
    </message>
    <message>
        <source>Customize Tool Bar...</source>
        <translation>Symbolleiste anpassen...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print Daily Journal...</source>
        <translation>Tagebuch drucken...</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close Daily Journal</source>
        <translation>Tagebuch schließen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Cut current selection</source>
        <translation>Aktuelle Auswahl ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy current selection to clipboard</source>
        <translation>Aktuelle Auswahl in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Paste selection from clipboard</source>
        <translation>Aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete current selection</source>
        <translation>Aktuelle Auswahl löschen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles markieren</translation>
    </message>
    <message>
        <source>Select all text</source>
        <translation>Den ganzen Text markieren</translation>
    </message>
    <message>
        <source>&amp;Date - Time</source>
        <translation>&amp;Datum - Uhrzeit</translation>
    </message>
    <message>
        <source>Insert date - time into current document</source>
        <translation>Datum und Uhrzeit in das Dokument einfügen</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>&amp;Links</translation>
    </message>
    <message>
        <source>Left align daily journal</source>
        <translation>Tagebuch linksbündig ausrichten</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>&amp;Rechts</translation>
    </message>
    <message>
        <source>Right align daily journal</source>
        <translation>Tagebuch rechtsbündig ausrichten</translation>
    </message>
    <message>
        <source>&amp;Center</source>
        <translation>&amp;Zentriert</translation>
    </message>
    <message>
        <source>Center daily journal</source>
        <translation>Tagebuch zentrieren</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Schriftart...</translation>
    </message>
    <message>
        <source>Change font in daily journal...</source>
        <translation>Schriftart im Tagebuch ändern...</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Find text in daily journal...</source>
        <translation>Text im Tagebuch suchen...</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>File menu...</source>
        <translation>Menü Datei...</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Edit menu...</source>
        <translation>Menü Bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Character</source>
        <translation>&amp;Zeichen</translation>
    </message>
    <message>
        <source>Character menu...</source>
        <translation>Menü Zeichen...</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Search menu...</source>
        <translation>Menü Suchen...</translation>
    </message>
    <message>
        <source>&amp;Tool Bar</source>
        <translation>&amp;Symbolleiste</translation>
    </message>
    <message>
        <source>Tool bar menu...</source>
        <translation>Menü Symbolleiste...</translation>
    </message>
    <message>
        <source>Save daily journal</source>
        <translation>Tagebuch speichern</translation>
    </message>
    <message>
        <source>Save Daily Journal As</source>
        <translation>Tagebuch speichern unter</translation>
    </message>
    <message>
        <source>Save daily journal under a new name...</source>
        <translation>Tagebuch unter neuem Namen speichern...</translation>
    </message>
    <message>
        <source>Print Daily Journal</source>
        <translation>Tagebuch drucken</translation>
    </message>
    <message>
        <source>Print daily journal...</source>
        <translation>Tagebuch drucken...</translation>
    </message>
    <message>
        <source>Close daily journal</source>
        <translation>Tagebuch schließen</translation>
    </message>
    <message>
        <source>Cut To Clipboard</source>
        <translation>In die Zwischenablage ausschneiden</translation>
    </message>
    <message>
        <source>Cut selected text to clipboard</source>
        <translation>Markierten Text in die Zwischenablage ausschneiden</translation>
    </message>
    <message>
        <source>Copy To Clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Copy selected text to clipboard</source>
        <translation>Markierten Text in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Paste From Clipboard</source>
        <translation>Aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Paste text from clipboard</source>
        <translation>Text aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Delete Selected Text</source>
        <translation>Markierten Text löschen</translation>
    </message>
    <message>
        <source>Delete selected text</source>
        <translation>Markierten Text löschen</translation>
    </message>
    <message>
        <source>Select All Text</source>
        <translation>Den ganzen Text markieren</translation>
    </message>
    <message>
        <source>Date &amp; Time Stamp</source>
        <translation>Datum &amp; Uhrzeit einfügen</translation>
    </message>
    <message>
        <source>Date - time stamp daily journal</source>
        <translation>Datum und Uhrzeit ins Tagebuch einfügen</translation>
    </message>
    <message>
        <source>Left Alignment</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Left align text</source>
        <translation>Text linksbündig ausrichten</translation>
    </message>
    <message>
        <source>Right Alignment</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Right alignment text</source>
        <translation>Text rechtsbündig ausrichten</translation>
    </message>
    <message>
        <source>Center Alignment</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Center text</source>
        <translation>Text zentrieren</translation>
    </message>
    <message>
        <source>Change Font</source>
        <translation>Schriftart ändern</translation>
    </message>
    <message>
        <source>Change daily journal font...</source>
        <translation>Schriftart des Tagebuchs ändern...</translation>
    </message>
    <message>
        <source>Find Text  </source>
        <translation>Text suchen  </translation>
    </message>
    <message>
        <source>Find selected text in daily journal</source>
        <translation>Markierten Text im Tagebuch suchen</translation>
    </message>
    <message>
        <source>Find Next Match</source>
        <translation>Nächsten Treffer suchen</translation>
    </message>
    <message>
        <source>Find next occurence of selected text</source>
        <translation>Nächstes Vorkommen des markierten Texts suchen</translation>
    </message>
    <message>
        <source>Text Edit</source>
        <translation>Texteditor</translation>
    </message>
    <message>
        <source> (read only)</source>
        <translation> (schreibgeschützt)</translation>
    </message>
    <message>
        <source> bytes</source>
        <translation> Bytes</translation>
    </message>
    <message>
        <source> Modified</source>
        <translation> Geändert</translation>
    </message>
    <message>
        <source>Text Files (*.TXT *.txt);;All Files (*)</source>
        <translation>Textdateien (*.TXT *.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save Changes to &quot;%1&quot;?</source>
        <translation>Änderungen an „%1“ speichern?</translation>
    </message>
    <message>
        <source>Cannot find &quot;%1&quot;.</source>
        <translation>„%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>File Menu</source>
        <translation>Menü Datei</translation>
    </message>
    <message>
        <source>Edit Menu</source>
        <translation>Menü Bearbeiten</translation>
    </message>
    <message>
        <source>Character Menu</source>
        <translation>Menü Zeichen</translation>
    </message>
    <message>
        <source>Search Menu</source>
        <translation>Menü Suchen</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Cannot load the day-mark bitmap %1: File not found</source>
        <translation>Die Tagesmarken-Grafik %1 kann nicht geladen werden: Datei nicht gefunden</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>&amp;Backup...</source>
        <translation>&amp;Sichern...</translation>
    </message>
    <message>
        <source>Backup Dayvex database...</source>
        <translation>Dayvex-Datenbank sichern...</translation>
    </message>
    <message>
        <source>&amp;Restore...</source>
        <translation>&amp;Wiederherstellen...</translation>
    </message>
    <message>
        <source>Restore Dayvex database...</source>
        <translation>Dayvex-Datenbank wiederherstellen...</translation>
    </message>
    <message>
        <source>Customize tool bar...</source>
        <translation>Symbolleiste anpassen...</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Drucker&amp;einrichtung...</translation>
    </message>
    <message>
        <source>Setup Win 3.x Printer...</source>
        <translation>Drucker einrichten...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit Dayvex</source>
        <translation>Dayvex beenden</translation>
    </message>
    <message>
        <source>&amp;Import iCalendar...</source>
        <translation>iCalendar &amp;importieren...</translation>
    </message>
    <message>
        <source>Add the items of a calendar file...</source>
        <translation>Die Einträge einer Kalenderdatei hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Export iCalendar...</source>
        <translation>iCalendar e&amp;xportieren...</translation>
    </message>
    <message>
        <source>Write every item to a calendar file...</source>
        <translation>Alle Einträge in eine Kalenderdatei schreiben...</translation>
    </message>
    <message>
        <source>S&amp;ynchronize</source>
        <translation>S&amp;ynchronisieren</translation>
    </message>
    <message>
        <source>Synchronize with the calendar server</source>
        <translation>Mit dem Kalenderserver synchronisieren</translation>
    </message>
    <message>
        <source>Sync Se&amp;ttings...</source>
        <translation>Synchronisierungs&amp;einstellungen...</translation>
    </message>
    <message>
        <source>Calendar server, user name and password...</source>
        <translation>Kalenderserver, Benutzername und Passwort...</translation>
    </message>
    <message>
        <source>Appointments</source>
        <translation>Termine</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <source>Add new appointment...</source>
        <translation>Neuen Termin hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>Edit highlighted appointment...</source>
        <translation>Markierten Termin bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete highlighted appointment</source>
        <translation>Markierten Termin löschen</translation>
    </message>
    <message>
        <source>No&amp;tes...</source>
        <translation>No&amp;tizen...</translation>
    </message>
    <message>
        <source>Display appointment notes...</source>
        <translation>Notizen des Termins anzeigen...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print appointment list...</source>
        <translation>Terminliste drucken...</translation>
    </message>
    <message>
        <source>D&amp;one</source>
        <translation>&amp;Erledigt</translation>
    </message>
    <message>
        <source>Mark appointment as done</source>
        <translation>Termin als erledigt markieren</translation>
    </message>
    <message>
        <source>To Do Items</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>Add new to do item...</source>
        <translation>Neue Aufgabe hinzufügen...</translation>
    </message>
    <message>
        <source>Edit highlighted to do item...</source>
        <translation>Markierte Aufgabe bearbeiten...</translation>
    </message>
    <message>
        <source>Delete highlighted to do item</source>
        <translation>Markierte Aufgabe löschen</translation>
    </message>
    <message>
        <source>Display to do item notes...</source>
        <translation>Notizen der Aufgabe anzeigen...</translation>
    </message>
    <message>
        <source>Print current to do items...</source>
        <translation>Aktuelle Aufgaben drucken...</translation>
    </message>
    <message>
        <source>Mark to do item as done</source>
        <translation>Aufgabe als erledigt markieren</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Today&apos;s Date</source>
        <translation>Heutiges Datum</translation>
    </message>
    <message>
        <source>Return to today&apos;s date</source>
        <translation>Zum heutigen Datum zurückkehren</translation>
    </message>
    <message>
        <source>Display daily journal...</source>
        <translation>Tagebuch anzeigen...</translation>
    </message>
    <message>
        <source>Display all appts and to do items...</source>
        <translation>Alle Termine und Aufgaben anzeigen...</translation>
    </message>
    <message>
        <source>Print calendar...</source>
        <translation>Kalender drucken...</translation>
    </message>
    <message>
        <source>Dayvex preferences...</source>
        <translation>Dayvex-Einstellungen...</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Find appointments and to do items...</source>
        <translation>Termine und Aufgaben suchen...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents...</source>
        <translation>&amp;Inhalt...</translation>
    </message>
    <message>
        <source>Help contents...</source>
        <translation>Inhalt der Hilfe...</translation>
    </message>
    <message>
        <source>&amp;Search For Help On...</source>
        <translation>&amp;Hilfe suchen zu...</translation>
    </message>
    <message>
        <source>Search for help on...</source>
        <translation>Hilfe suchen zu...</translation>
    </message>
    <message>
        <source>&amp;How to Use Help...</source>
        <translation>&amp;Hilfe verwenden...</translation>
    </message>
    <message>
        <source>How to use help...</source>
        <translation>Wie die Hilfe verwendet wird...</translation>
    </message>
    <message>
        <source>About Dayvex...</source>
        <translation>Über Dayvex...</translation>
    </message>
    <message>
        <source>Tool Bars</source>
        <translation>Symbolleisten</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>File menu</source>
        <translation>Menü Datei</translation>
    </message>
    <message>
        <source>&amp;Appointments</source>
        <translation>&amp;Termine</translation>
    </message>
    <message>
        <source>Appointments menu</source>
        <translation>Menü Termine</translation>
    </message>
    <message>
        <source>&amp;To Do Items</source>
        <translation>&amp;Aufgaben</translation>
    </message>
    <message>
        <source>To do items menu</source>
        <translation>Menü Aufgaben</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Options menu</source>
        <translation>Menü Optionen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Help menu</source>
        <translation>Menü Hilfe</translation>
    </message>
    <message>
        <source>Tool &amp;Bars</source>
        <translation>&amp;Symbolleisten</translation>
    </message>
    <message>
        <source>Tool bars menu</source>
        <translation>Menü Symbolleisten</translation>
    </message>
    <message>
        <source>New Appointment</source>
        <translation>Neuer Termin</translation>
    </message>
    <message>
        <source>Edit Highlighted Appointment</source>
        <translation>Markierten Termin bearbeiten</translation>
    </message>
    <message>
        <source>Delete Appointment</source>
        <translation>Termin löschen</translation>
    </message>
    <message>
        <source>View Appointment Notes</source>
        <translation>Notizen des Termins ansehen</translation>
    </message>
    <message>
        <source>Print Appointments</source>
        <translation>Termine drucken</translation>
    </message>
    <message>
        <source>Mark Appointment as Done</source>
        <translation>Termin als erledigt markieren</translation>
    </message>
    <message>
        <source>New To Do Item</source>
        <translation>Neue Aufgabe</translation>
    </message>
    <message>
        <source>Edit Highlighted To Do Item</source>
        <translation>Markierte Aufgabe bearbeiten</translation>
    </message>
    <message>
        <source>Delete To Do Item</source>
        <translation>Aufgabe löschen</translation>
    </message>
    <message>
        <source>View To Do Item Notes</source>
        <translation>Notizen der Aufgabe ansehen</translation>
    </message>
    <message>
        <source>Print To Do Items</source>
        <translation>Aufgaben drucken</translation>
    </message>
    <message>
        <source>Mark To Do Item as Done</source>
        <translation>Aufgabe als erledigt markieren</translation>
    </message>
    <message>
        <source>Are you sure you wish to delete this Appointment?</source>
        <translation>Möchten Sie diesen Termin wirklich löschen?</translation>
    </message>
    <message>
        <source>Are you sure you wish to delete this To Do Item?</source>
        <translation>Möchten Sie diese Aufgabe wirklich löschen?</translation>
    </message>
    <message>
        <source>Your appointment with %1 is due at %2</source>
        <translation>Ihr Termin „%1“ ist um %2 fällig</translation>
    </message>
    <message>
        <source>&amp;Customize Tool Bar...</source>
        <translation>&amp;Symbolleiste anpassen...</translation>
    </message>
    <message>
        <source>&amp;Today&apos;s Date</source>
        <translation>&amp;Heutiges Datum</translation>
    </message>
    <message>
        <source>Daily &amp;Journal...</source>
        <translation>&amp;Tagebuch...</translation>
    </message>
    <message>
        <source>&amp;Display All...</source>
        <translation>&amp;Alle anzeigen...</translation>
    </message>
    <message>
        <source>&amp;Print Calendar...</source>
        <translation>&amp;Kalender drucken...</translation>
    </message>
    <message>
        <source>Pr&amp;eferences...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>&amp;About Dayvex...</source>
        <translation>&amp;Über Dayvex...</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undo the last Done or Delete</source>
        <translation>Das letzte Erledigt oder Löschen rückgängig machen</translation>
    </message>
    <message>
        <source>File Menu</source>
        <translation>Menü Datei</translation>
    </message>
    <message>
        <source>Options Menu</source>
        <translation>Menü Optionen</translation>
    </message>
    <message>
        <source>Help Menu</source>
        <translation>Menü Hilfe</translation>
    </message>
    <message>
        <source>Backup Dayvex</source>
        <translation>Dayvex sichern</translation>
    </message>
    <message>
        <source>Restore Dayvex</source>
        <translation>Dayvex wiederherstellen</translation>
    </message>
    <message>
        <source>Customize Tool Bar</source>
        <translation>Symbolleiste anpassen</translation>
    </message>
    <message>
        <source>Setup Printer</source>
        <translation>Drucker einrichten</translation>
    </message>
    <message>
        <source>Daily Journal</source>
        <translation>Tagebuch</translation>
    </message>
    <message>
        <source>Find Items</source>
        <translation>Einträge suchen</translation>
    </message>
    <message>
        <source>Display All</source>
        <translation>Alle anzeigen</translation>
    </message>
    <message>
        <source>Print Calendar</source>
        <translation>Kalender drucken</translation>
    </message>
    <message>
        <source>Dayvex Preferences</source>
        <translation>Dayvex-Einstellungen</translation>
    </message>
    <message>
        <source>Help Contents</source>
        <translation>Inhalt der Hilfe</translation>
    </message>
    <message>
        <source>Search For Help On</source>
        <translation>Hilfe suchen zu</translation>
    </message>
    <message>
        <source>How to Use Help</source>
        <translation>Hilfe verwenden</translation>
    </message>
    <message>
        <source>About Dayvex</source>
        <translation>Über Dayvex</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>Cal</source>
        <translation>Kal</translation>
    </message>
    <message>
        <source>Change calendar color...</source>
        <translation>Kalenderfarbe ändern...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Hinterg.</translation>
    </message>
    <message>
        <source>Change background color...</source>
        <translation>Hintergrundfarbe ändern...</translation>
    </message>
    <message>
        <source>Fore</source>
        <translation>Vorderg.</translation>
    </message>
    <message>
        <source>Change foreground color...</source>
        <translation>Vordergrundfarbe ändern...</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hervor.</translation>
    </message>
    <message>
        <source>Change highlight color...</source>
        <translation>Hervorhebungsfarbe ändern...</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Change border color...</source>
        <translation>Rahmenfarbe ändern...</translation>
    </message>
    <message>
        <source>M Back</source>
        <translation>M Hint.</translation>
    </message>
    <message>
        <source>Change marked back color...</source>
        <translation>Hintergrundfarbe markierter Tage ändern...</translation>
    </message>
    <message>
        <source>Nav</source>
        <translation>Nav</translation>
    </message>
    <message>
        <source>Change navigation keys color...</source>
        <translation>Farbe der Navigationstasten ändern...</translation>
    </message>
    <message>
        <source>3D L</source>
        <translation>3D H</translation>
    </message>
    <message>
        <source>Change 3D light color...</source>
        <translation>3D-Lichtfarbe ändern...</translation>
    </message>
    <message>
        <source>3D S</source>
        <translation>3D S</translation>
    </message>
    <message>
        <source>Change 3D shadow color...</source>
        <translation>3D-Schattenfarbe ändern...</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Change calendar month font...</source>
        <translation>Schriftart des Kalendermonats ändern...</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Change calendar year font...</source>
        <translation>Schriftart des Kalenderjahrs ändern...</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Change calendar day font...</source>
        <translation>Schriftart der Kalendertage ändern...</translation>
    </message>
    <message>
        <source>N Key</source>
        <translation>N-Taste</translation>
    </message>
    <message>
        <source>Change navigation keys font...</source>
        <translation>Schriftart der Navigationstasten ändern...</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Change day title font...</source>
        <translation>Schriftart der Tagestitel ändern...</translation>
    </message>
    <message>
        <source>Change highlighted day font...</source>
        <translation>Schriftart des hervorgehobenen Tages ändern...</translation>
    </message>
    <message>
        <source>M Days</source>
        <translation>M Tage</translation>
    </message>
    <message>
        <source>Change marked days font...</source>
        <translation>Schriftart markierter Tage ändern...</translation>
    </message>
    <message>
        <source>Dayvex Preferences</source>
        <translation>Dayvex-Einstellungen</translation>
    </message>
    <message>
        <source>Close Preferences</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close preferences - return to Dayvex</source>
        <translation>Einstellungen schließen - zurück zu Dayvex</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation>&amp;Allgemein</translation>
    </message>
    <message>
        <source>General preferences</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Control &amp;Bar</source>
        <translation>&amp;Steuerung</translation>
    </message>
    <message>
        <source>Change calendar control bar</source>
        <translation>Steuerleiste des Kalenders ändern</translation>
    </message>
    <message>
        <source>Color &amp;Fonts</source>
        <translation>&amp;Farbe/Schrift</translation>
    </message>
    <message>
        <source>Change calendar colors and fonts</source>
        <translation>Farben und Schriftarten des Kalenders ändern</translation>
    </message>
    <message>
        <source>&amp;Miscellaneous</source>
        <translation>&amp;Verschiedenes</translation>
    </message>
    <message>
        <source>Change miscellaneous preferences</source>
        <translation>Verschiedene Einstellungen ändern</translation>
    </message>
    <message>
        <source>&amp;Languages</source>
        <translation>S&amp;prachen</translation>
    </message>
    <message>
        <source>Change calendar display languages</source>
        <translation>Anzeigesprache des Kalenders ändern</translation>
    </message>
    <message>
        <source>&amp;Title Bar</source>
        <translation>&amp;Titel</translation>
    </message>
    <message>
        <source>Change calendar title bar</source>
        <translation>Titelleiste des Kalenders ändern</translation>
    </message>
    <message>
        <source>&amp;Day Text</source>
        <translation>Tages&amp;text</translation>
    </message>
    <message>
        <source>Change calendar day text display</source>
        <translation>Anzeige des Tagestexts ändern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close Dayvex preferences</source>
        <translation>Dayvex-Einstellungen schließen</translation>
    </message>
    <message>
        <source>Tool Bar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>File menu...</source>
        <translation>Menü Datei...</translation>
    </message>
    <message>
        <source>Tool bar menu...</source>
        <translation>Menü Symbolleiste...</translation>
    </message>
    <message>
        <source>12 Hour</source>
        <translation>12 Stunden</translation>
    </message>
    <message>
        <source>Set time to a 12 hour clock</source>
        <translation>Uhrzeit im 12-Stunden-Format</translation>
    </message>
    <message>
        <source>24 Hour</source>
        <translation>24 Stunden</translation>
    </message>
    <message>
        <source>Set time to a 24 hour clock</source>
        <translation>Uhrzeit im 24-Stunden-Format</translation>
    </message>
    <message>
        <source>Turned On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Turn button hints on</source>
        <translation>Schaltflächenhinweise einschalten</translation>
    </message>
    <message>
        <source>Turned Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Turn button hints off</source>
        <translation>Schaltflächenhinweise ausschalten</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>Set alarm before appointment:</source>
        <translation>Erinnerung vor dem Termin:</translation>
    </message>
    <message>
        <source>Hours:</source>
        <translation>Stunden:</translation>
    </message>
    <message>
        <source>Minutes:</source>
        <translation>Minuten:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Button Hints</source>
        <translation>Schaltflächenhinweise</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Display a normal calendar control bar</source>
        <translation>Normale Steuerleiste anzeigen</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Display advanced calendar control bar</source>
        <translation>Erweiterte Steuerleiste anzeigen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Remove control bar from calendar</source>
        <translation>Steuerleiste aus dem Kalender entfernen</translation>
    </message>
    <message>
        <source>Control Bar Style</source>
        <translation>Art der Steuerleiste</translation>
    </message>
    <message>
        <source>Determine number of advance buttons in calendar control bar</source>
        <translation>Anzahl der Sprungschaltflächen in der Steuerleiste festlegen</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Schaltflächen</translation>
    </message>
    <message>
        <source>Control Bar Hints</source>
        <translation>Hinweise der Steuerleiste</translation>
    </message>
    <message>
        <source>Turn calendar control bar hints on or off</source>
        <translation>Hinweise der Steuerleiste ein- oder ausschalten</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Position control bar at top of calendar</source>
        <translation>Steuerleiste oben am Kalender</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Position control bar at bottom of calendar</source>
        <translation>Steuerleiste unten am Kalender</translation>
    </message>
    <message>
        <source>Set calendar control bar height</source>
        <translation>Höhe der Steuerleiste festlegen</translation>
    </message>
    <message>
        <source>Control Bar Position</source>
        <translation>Lage der Steuerleiste</translation>
    </message>
    <message>
        <source>Control Bar Height</source>
        <translation>Höhe der Steuerleiste</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriftarten</translation>
    </message>
    <message>
        <source>Three D</source>
        <translation>Dreidimensional</translation>
    </message>
    <message>
        <source>Display calendar as 2 or 3-D</source>
        <translation>Kalender flach oder dreidimensional anzeigen</translation>
    </message>
    <message>
        <source>Display border around calendar</source>
        <translation>Rahmen um den Kalender anzeigen</translation>
    </message>
    <message>
        <source>Day Titles</source>
        <translation>Tagestitel</translation>
    </message>
    <message>
        <source>Show day titles on calendar</source>
        <translation>Tagestitel im Kalender anzeigen</translation>
    </message>
    <message>
        <source>Day Border</source>
        <translation>Tagesrahmen</translation>
    </message>
    <message>
        <source>Show border around day titles</source>
        <translation>Rahmen um die Tagestitel anzeigen</translation>
    </message>
    <message>
        <source>Choose number of letters in day titles</source>
        <translation>Anzahl der Buchstaben der Tagestitel wählen</translation>
    </message>
    <message>
        <source>Choose which day of the week to start calendar on</source>
        <translation>Ersten Wochentag des Kalenders wählen</translation>
    </message>
    <message>
        <source>Letters in Day Title:</source>
        <translation>Buchstaben im Tagestitel:</translation>
    </message>
    <message>
        <source>Start week on (0-6):</source>
        <translation>Woche beginnt am (0-6):</translation>
    </message>
    <message>
        <source>&amp;Misc</source>
        <translation>S&amp;onstiges</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Change calendar to English</source>
        <translation>Kalender auf Englisch</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Change calendar to Spanish</source>
        <translation>Kalender auf Spanisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Change Calendar to French</source>
        <translation>Kalender auf Französisch</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <source>Change calendar to custom language</source>
        <translation>Kalender mit eigenen Namen</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Month 1</source>
        <translation>Monat 1</translation>
    </message>
    <message>
        <source>Month 2</source>
        <translation>Monat 2</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>No calendar title bar</source>
        <translation>Keine Titelleiste im Kalender</translation>
    </message>
    <message>
        <source>Month &amp;&amp; Year</source>
        <translation>Monat &amp;&amp; Jahr</translation>
    </message>
    <message>
        <source>Month and year in calendar title bar</source>
        <translation>Monat und Jahr in der Titelleiste</translation>
    </message>
    <message>
        <source>Month Only</source>
        <translation>Nur Monat</translation>
    </message>
    <message>
        <source>Month only in calendar title bar</source>
        <translation>Nur der Monat in der Titelleiste</translation>
    </message>
    <message>
        <source>Year Only</source>
        <translation>Nur Jahr</translation>
    </message>
    <message>
        <source>Year only in calendar title bar</source>
        <translation>Nur das Jahr in der Titelleiste</translation>
    </message>
    <message>
        <source>Formatted</source>
        <translation>Formatiert</translation>
    </message>
    <message>
        <source>Use formatted date as calendar title bar display</source>
        <translation>Formatiertes Datum in der Titelleiste anzeigen</translation>
    </message>
    <message>
        <source>Date Format</source>
        <translation>Datumsformat</translation>
    </message>
    <message>
        <source>Custom:</source>
        <translation>Eigenes:</translation>
    </message>
    <message>
        <source>Change calendar title bar height</source>
        <translation>Höhe der Titelleiste ändern</translation>
    </message>
    <message>
        <source>Title Bar Style</source>
        <translation>Art der Titelleiste</translation>
    </message>
    <message>
        <source>Title Bar Height:</source>
        <translation>Höhe der Titelleiste:</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Remind me when Dayvex is closed</source>
        <translation>Erinnern, wenn Dayvex geschlossen ist</translation>
    </message>
    <message>
        <source>Show reminders as desktop notifications while no Dayvex window is open</source>
        <translation>Erinnerungen als Desktop-Benachrichtigungen zeigen, solange kein Dayvex-Fenster offen ist</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Change calendar to German</source>
        <translation>Kalender auf Deutsch umstellen</translation>
    </message>
</context>
<context>
    <name>TfrmToDoList</name>
    <message>
        <source>Date - time stamp to do item notes</source>
        <translation>Datum und Uhrzeit in die Aufgabennotizen einfügen</translation>
    </message>
    <message>
        <source>Cancel/Exit To Do Item Edit|</source>
        <translation>Aufgabenbearbeitung abbrechen/beenden|</translation>
    </message>
    <message>
        <source>Cancel and exit to do item edit</source>
        <translation>Aufgabenbearbeitung abbrechen und beenden</translation>
    </message>
    <message>
        <source>Save/Exit To Do Item Edit</source>
        <translation>Aufgabenbearbeitung speichern/beenden</translation>
    </message>
    <message>
        <source>Save and exit to do item edit</source>
        <translation>Aufgabenbearbeitung speichern und beenden</translation>
    </message>
    <message>
        <source>To Do Item:</source>
        <translation>Aufgabe:</translation>
    </message>
    <message>
        <source>Enter To Do Item</source>
        <translation>Aufgabe eingeben</translation>
    </message>
    <message>
        <source>Date Started:</source>
        <translation>Begonnen am:</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorität</translation>
    </message>
    <message>
        <source>To Do Item</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Due:</source>
        <translation>Fällig am:</translation>
    </message>
    <message>
        <source>The day the item is due; blank for none</source>
        <translation>Der Tag, an dem die Aufgabe fällig ist; leer für keinen</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Fällig</translation>
    </message>
</context>
<context>
    <name>ToDoPriority</name>
    <message>
        <source>Critical</source>
        <translation>Kritisch</translation>
    </message>
    <message>
        <source>Important</source>
        <translation>Wichtig</translation>
    </message>
    <message>
        <source>Should be done</source>
        <translation>Sollte erledigt werden</translation>
    </message>
    <message>
        <source>Get around to it</source>
        <translation>Wenn Zeit ist</translation>
    </message>
    <message>
        <source>Telephone</source>
        <translation>Anrufen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
</context>
<context>
    <name>dayvex::ToolBarMenu</name>
    <message>
        <source>I&amp;Explorer Style</source>
        <translation>&amp;Explorer-Stil</translation>
    </message>
    <message>
        <source>Display tool bar with flat buttons</source>
        <translation>Symbolleiste mit flachen Schaltflächen anzeigen</translation>
    </message>
    <message>
        <source>&amp;Standard</source>
        <translation>&amp;Standard</translation>
    </message>
    <message>
        <source>Display tool bar with raised buttons</source>
        <translation>Symbolleiste mit erhabenen Schaltflächen anzeigen</translation>
    </message>
</context>
</TS>
