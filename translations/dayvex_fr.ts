<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Backup</name>
    <message>
        <source>Appointments Processed:</source>
        <translation>Rendez-vous traités :</translation>
    </message>
    <message>
        <source>Appointments Purged:</source>
        <translation>Rendez-vous purgés :</translation>
    </message>
    <message>
        <source>Appointments Backed Up:</source>
        <translation>Rendez-vous sauvegardés :</translation>
    </message>
    <message>
        <source>To Do Items Processed:</source>
        <translation>Tâches traitées :</translation>
    </message>
    <message>
        <source>To Do Items Purged:</source>
        <translation>Tâches purgées :</translation>
    </message>
    <message>
        <source>To Do Items Backed Up:</source>
        <translation>Tâches sauvegardées :</translation>
    </message>
    <message>
        <source>Appointments Restored:</source>
        <translation>Rendez-vous restaurés :</translation>
    </message>
    <message>
        <source>To Do Items Restored:</source>
        <translation>Tâches restaurées :</translation>
    </message>
    <message>
        <source>There are no backup files to restore!</source>
        <translation>Il n&apos;y a aucun fichier de sauvegarde à restaurer !</translation>
    </message>
    <message>
        <source>The backup file %1 is damaged: its size is not a whole number of records</source>
        <translation>Le fichier de sauvegarde %1 est endommagé : sa taille n&apos;est pas un nombre entier d&apos;enregistrements</translation>
    </message>
    <message>
        <source>The backup file %1 is damaged: it holds %2 records, more than the %3 a data file can number</source>
        <translation>Le fichier de sauvegarde %1 est endommagé : il contient %2 enregistrements, plus que les %3 qu&apos;un fichier de données peut numéroter</translation>
    </message>
    <message>
        <source>The backup file %1 changed while it was read</source>
        <translation>Le fichier de sauvegarde %1 a changé pendant sa lecture</translation>
    </message>
</context>
<context>
    <name>CalendarFiles</name>
    <message>
        <source>Import iCalendar</source>
        <translation>Importer un iCalendar</translation>
    </message>
    <message>
        <source>Importing %1...</source>
        <translation>Importation de %1...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The import was cancelled; nothing was added.</source>
        <translation>L&apos;importation a été annulée ; rien n&apos;a été ajouté.</translation>
    </message>
    <message>
        <source>Export iCalendar</source>
        <translation>Exporter en iCalendar</translation>
    </message>
    <message>
        <source>Exported to %1:<byte value="xd"/>%2.</source>
        <translation>Exporté vers %1 :<byte value="xd"/>%2.</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics *.ical *.ifb);;All files (*)</source>
        <translation>Fichiers iCalendar (*.ics *.ical *.ifb);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>DateEdit</name>
    <message>
        <source>Choose a date</source>
        <translation>Choisir une date</translation>
    </message>
    <message>
        <source>Choose Date</source>
        <translation>Choisir la date</translation>
    </message>
</context>
<context>
    <name>DayListModel</name>
    <message>
        <source>Repeats</source>
        <translation>Se répète</translation>
    </message>
</context>
<context>
    <name>DayLists</name>
    <message numerus="yes">
        <source>%n appointment(s)</source>
        <translation>
            <numerusform>%n rendez-vous</numerusform>
            <numerusform>%n rendez-vous</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to-do item(s)</source>
        <translation>
            <numerusform>%n tâche</numerusform>
            <numerusform>%n tâches</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Appointment(s)</source>
        <translation>
            <numerusform>%n rendez-vous</numerusform>
            <numerusform>%n rendez-vous</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n To Do Item(s)</source>
        <translation>
            <numerusform>%n tâche</numerusform>
            <numerusform>%n tâches</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Show Dayvex</source>
        <translation>Afficher Dayvex</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>&amp;Color...</source>
        <translation>&amp;Couleur...</translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Mot &amp;entier seulement</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>Respecter la &amp;casse</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>Vers le &amp;haut</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>Vers le &amp;bas</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Rechercher :</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
</context>
<context>
    <name>FolderLock</name>
    <message>
        <source>Dayvex is already open on the folder %1. Use that window, or close it before starting another</source>
        <translation>Dayvex est déjà ouvert sur le dossier %1. Utilisez cette fenêtre ou fermez-la avant d&apos;en ouvrir une autre</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Dayvex Help</source>
        <translation>Aide de Dayvex</translation>
    </message>
    <message>
        <source>Type a word to look for</source>
        <translation>Tapez un mot à rechercher</translation>
    </message>
    <message>
        <source>an unknown amount</source>
        <translation>une quantité inconnue</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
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
        <translation>Ajouté : %1.</translation>
    </message>
    <message>
        <source>Series kept whole, with their rules and exceptions: %1.</source>
        <translation>Séries gardées entières, avec leurs règles et exceptions : %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n appointment(s)</source>
        <translation>
            <numerusform>%n rendez-vous</numerusform>
            <numerusform>%n rendez-vous</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already in Dayvex</source>
        <translation>
            <numerusform>%n déjà dans Dayvex</numerusform>
            <numerusform>%n déjà dans Dayvex</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cancelled</source>
        <translation>
            <numerusform>%n annulé</numerusform>
            <numerusform>%n annulés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n journal text too long for its day</source>
        <translation>
            <numerusform>%n texte de journal trop long pour son jour</numerusform>
            <numerusform>%n textes de journal trop longs pour leur jour</numerusform>
        </translation>
    </message>
    <message>
        <source>Skipped: %1.</source>
        <translation>Ignoré : %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n title(s) to 50 characters</source>
        <translation>
            <numerusform>%n titre à 50 caractères</numerusform>
            <numerusform>%n titres à 50 caractères</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n note(s) to 255 characters</source>
        <translation>
            <numerusform>%n note à 255 caractères</numerusform>
            <numerusform>%n notes à 255 caractères</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) replaced that Dayvex files cannot hold</source>
        <translation>
            <numerusform>%n caractère remplacé que les fichiers Dayvex ne peuvent pas contenir</numerusform>
            <numerusform>%n caractères remplacés que les fichiers Dayvex ne peuvent pas contenir</numerusform>
        </translation>
    </message>
    <message>
        <source>Cut: %1.</source>
        <translation>Raccourci : %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n to-do item(s)</source>
        <translation>
            <numerusform>%n tâche</numerusform>
            <numerusform>%n tâches</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n journal day(s)</source>
        <translation>
            <numerusform>%n jour de journal</numerusform>
            <numerusform>%n jours de journal</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ItemEditor</name>
    <message>
        <source>&amp;Date - Time</source>
        <translation>&amp;Date - heure</translation>
    </message>
    <message>
        <source>Date - time stamp appointment notes</source>
        <translation>Insérer la date et l&apos;heure dans les notes du rendez-vous</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Cancel changes and return to Dayvex</source>
        <translation>Annuler les modifications et revenir à Dayvex</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save changes and return to Dayvex</source>
        <translation>Enregistrer les modifications et revenir à Dayvex</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>File menu...</source>
        <translation>Menu Fichier...</translation>
    </message>
    <message>
        <source>&amp;Tool Bar</source>
        <translation>&amp;Barre d&apos;outils</translation>
    </message>
    <message>
        <source>Tool bar menu...</source>
        <translation>Menu Barre d&apos;outils...</translation>
    </message>
    <message>
        <source>Date - Time Stamp</source>
        <translation>Insérer date - heure</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>New - </source>
        <translation>Nouveau - </translation>
    </message>
    <message>
        <source>Edit - </source>
        <translation>Modifier - </translation>
    </message>
    <message>
        <source>Discard your changes?</source>
        <translation>Abandonner vos modifications ?</translation>
    </message>
</context>
<context>
    <name>ItemHints</name>
    <message>
        <source>Overdue since %1</source>
        <translation>En retard depuis le %1</translation>
    </message>
    <message>
        <source>Due %1</source>
        <translation>Échéance le %1</translation>
    </message>
    <message>
        <source>%1 %2 time</source>
        <translation>%1 heure de %2</translation>
    </message>
</context>
<context>
    <name>ListPrint</name>
    <message>
        <source>Appointments for %1</source>
        <translation>Rendez-vous du %1</translation>
    </message>
    <message>
        <source>To Do List for %1</source>
        <translation>Tâches du %1</translation>
    </message>
</context>
<context>
    <name>OccurrenceQuestion</name>
    <message>
        <source>Which occurrences does the change apply to?</source>
        <translation>À quelles occurrences la modification s&apos;applique-t-elle ?</translation>
    </message>
    <message>
        <source>Which occurrences are done?</source>
        <translation>Quelles occurrences sont faites ?</translation>
    </message>
    <message>
        <source>Which occurrences do you want to delete?</source>
        <translation>Quelles occurrences voulez-vous supprimer ?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; repeats.</source>
        <translation>« %1 » se répète.</translation>
    </message>
</context>
<context>
    <name>PrintPreviewDialog</name>
    <message>
        <source>Print Preview</source>
        <translation>Aperçu avant impression</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print these pages</source>
        <translation>Imprimer ces pages</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close without printing</source>
        <translation>Fermer sans imprimer</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>Première page</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Dernière page</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Fit Width</source>
        <translation>Largeur de page</translation>
    </message>
    <message>
        <source>Fit the page width</source>
        <translation>Ajuster à la largeur de la page</translation>
    </message>
    <message>
        <source>Whole Page</source>
        <translation>Page entière</translation>
    </message>
    <message>
        <source>Show the whole page</source>
        <translation>Afficher la page entière</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>A character Dayvex cannot store was replaced</source>
        <translation>Un caractère que Dayvex ne peut pas enregistrer a été remplacé</translation>
    </message>
    <message>
        <source>&amp;Snooze 10 minutes</source>
        <translation>&amp;Répéter dans 10 minutes</translation>
    </message>
    <message>
        <source>&amp;Only this one</source>
        <translation>&amp;Uniquement celle-ci</translation>
    </message>
    <message>
        <source>This and the &amp;following</source>
        <translation>Celle-ci et les &amp;suivantes</translation>
    </message>
    <message>
        <source>&amp;All of them</source>
        <translation>&amp;Toutes</translation>
    </message>
</context>
<context>
    <name>ReminderService</name>
    <message>
        <source>Open Dayvex</source>
        <translation>Ouvrir Dayvex</translation>
    </message>
    <message>
        <source>Snooze 10 minutes</source>
        <translation>Rappeler dans 10 minutes</translation>
    </message>
    <message>
        <source>Your appointment with %1 is due at %2</source>
        <translation>Votre rendez-vous « %1 » est prévu à %2</translation>
    </message>
</context>
<context>
    <name>RepeatControl</name>
    <message>
        <source>&amp;Repeat:</source>
        <translation>&amp;Répéter :</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Chaque jour</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Chaque semaine</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Chaque mois</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Chaque année</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Personnalisée...</translation>
    </message>
</context>
<context>
    <name>RepeatDialog</name>
    <message>
        <source>Repeat</source>
        <translation>Répétition</translation>
    </message>
    <message>
        <source>Repeat &amp;every</source>
        <translation>Répéter &amp;tous les</translation>
    </message>
    <message>
        <source>days</source>
        <translation>jours</translation>
    </message>
    <message>
        <source>weeks</source>
        <translation>semaines</translation>
    </message>
    <message>
        <source>months</source>
        <translation>mois</translation>
    </message>
    <message>
        <source>years</source>
        <translation>ans</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Période</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Le</translation>
    </message>
    <message>
        <source>On &amp;day</source>
        <translation>Le j&amp;our</translation>
    </message>
    <message>
        <source>Day of the month</source>
        <translation>Jour du mois</translation>
    </message>
    <message>
        <source>On t&amp;he</source>
        <translation>&amp;Le</translation>
    </message>
    <message>
        <source>first</source>
        <translation>premier</translation>
    </message>
    <message>
        <source>second</source>
        <translation>deuxième</translation>
    </message>
    <message>
        <source>third</source>
        <translation>troisième</translation>
    </message>
    <message>
        <source>fourth</source>
        <translation>quatrième</translation>
    </message>
    <message>
        <source>last</source>
        <translation>dernier</translation>
    </message>
    <message>
        <source>Week of the month</source>
        <translation>Semaine du mois</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Jour de la semaine</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Ends</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>&amp;Never</source>
        <translation>&amp;Jamais</translation>
    </message>
    <message>
        <source>&amp;On</source>
        <translation>L&amp;e</translation>
    </message>
    <message>
        <source>End date</source>
        <translation>Date de fin</translation>
    </message>
    <message>
        <source>&amp;After</source>
        <translation>&amp;Après</translation>
    </message>
    <message>
        <source>Number of times</source>
        <translation>Nombre de fois</translation>
    </message>
    <message>
        <source>times</source>
        <translation>fois</translation>
    </message>
    <message>
        <source>Choose the days of the week.</source>
        <translation>Choisissez les jours de la semaine.</translation>
    </message>
</context>
<context>
    <name>RepeatRule</name>
    <message>
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <source> and </source>
        <translation> et </translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Chaque jour</translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <translation>
            <numerusform>Tous les %n jours</numerusform>
            <numerusform>Tous les %n jours</numerusform>
        </translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Chaque semaine</translation>
    </message>
    <message numerus="yes">
        <source>Every %n weeks</source>
        <translation>
            <numerusform>Toutes les %n semaines</numerusform>
            <numerusform>Toutes les %n semaines</numerusform>
        </translation>
    </message>
    <message>
        <source>Every month</source>
        <translation>Chaque mois</translation>
    </message>
    <message numerus="yes">
        <source>Every %n months</source>
        <translation>
            <numerusform>Tous les %n mois</numerusform>
            <numerusform>Tous les %n mois</numerusform>
        </translation>
    </message>
    <message>
        <source>Every year</source>
        <translation>Chaque année</translation>
    </message>
    <message numerus="yes">
        <source>Every %n years</source>
        <translation>
            <numerusform>Tous les %n ans</numerusform>
            <numerusform>Tous les %n ans</numerusform>
        </translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>dimanche</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>lundi</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>mardi</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>mercredi</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>jeudi</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>vendredi</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>samedi</translation>
    </message>
    <message>
        <source>January</source>
        <translation>janvier</translation>
    </message>
    <message>
        <source>February</source>
        <translation>février</translation>
    </message>
    <message>
        <source>March</source>
        <translation>mars</translation>
    </message>
    <message>
        <source>April</source>
        <translation>avril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>juin</translation>
    </message>
    <message>
        <source>July</source>
        <translation>juillet</translation>
    </message>
    <message>
        <source>August</source>
        <translation>août</translation>
    </message>
    <message>
        <source>September</source>
        <translation>septembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>octobre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>novembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>décembre</translation>
    </message>
    <message>
        <source>first</source>
        <translation>premier</translation>
    </message>
    <message>
        <source>second</source>
        <translation>deuxième</translation>
    </message>
    <message>
        <source>third</source>
        <translation>troisième</translation>
    </message>
    <message>
        <source>fourth</source>
        <translation>quatrième</translation>
    </message>
    <message>
        <source>last</source>
        <translation>dernier</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisée</translation>
    </message>
    <message>
        <source> on %1</source>
        <translation> le %1</translation>
    </message>
    <message>
        <source> on the %1 %2</source>
        <translation> le %1 %2</translation>
    </message>
    <message>
        <source> on day %1</source>
        <translation> le %1</translation>
    </message>
    <message>
        <source> on %1 %2</source>
        <translation> le %1 %2</translation>
    </message>
    <message>
        <source>, until %1</source>
        <translation>, jusqu&apos;au %1</translation>
    </message>
    <message>
        <source>, once</source>
        <translation>, une fois</translation>
    </message>
    <message numerus="yes">
        <source>, %n times</source>
        <translation>
            <numerusform>, %n fois</numerusform>
            <numerusform>, %n fois</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunTimeError</name>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Accès au fichier refusé</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lecture au-delà de la fin du fichier</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disque plein</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Erreur inattendue</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Erreur d&apos;E/S %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>« %1 » n&apos;est pas une date valide</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>« %1 » n&apos;est pas un nombre entier valide</translation>
    </message>
</context>
<context>
    <name>SearchResultsModel</name>
    <message>
        <source>Appointment</source>
        <translation>Rendez-vous</translation>
    </message>
    <message>
        <source>To Do</source>
        <translation>Tâche</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Repeating appointment</source>
        <translation>Rendez-vous périodique</translation>
    </message>
    <message>
        <source>Repeating To Do</source>
        <translation>Tâche périodique</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Text in a title or in the notes</source>
        <translation>Texte dans un titre ou dans les notes</translation>
    </message>
    <message>
        <source>Type the text to find.</source>
        <translation>Tapez le texte à rechercher.</translation>
    </message>
    <message>
        <source>No item holds this text.</source>
        <translation>Aucun élément ne contient ce texte.</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 élément</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 éléments</translation>
    </message>
</context>
<context>
    <name>SyncWindow</name>
    <message>
        <source>Sync Settings</source>
        <translation>Paramètres de synchronisation</translation>
    </message>
    <message>
        <source>(unchanged)</source>
        <translation>(inchangé)</translation>
    </message>
    <message>
        <source>The password is kept in the desktop&apos;s secret store, never in a file. Plain http:// is refused except to this computer.</source>
        <translation>Le mot de passe est gardé dans le trousseau du bureau, jamais dans un fichier. Le http:// simple est refusé, sauf vers cet ordinateur.</translation>
    </message>
    <message>
        <source>The server address, the user name and the calendar are all needed.</source>
        <translation>L&apos;adresse du serveur, le nom d&apos;utilisateur et le calendrier sont tous nécessaires.</translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store cannot keep the password (%1).<byte value="xd"/>Dayvex keeps it until it closes; dayvex --sync takes it from a file named by --password-file.</source>
        <translation>Le trousseau du bureau ne peut pas garder le mot de passe (%1).<byte value="xd"/>Dayvex le garde jusqu&apos;à sa fermeture ; dayvex --sync le lit dans le fichier donné par --password-file.</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Connexion...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Synchroniser</translation>
    </message>
    <message>
        <source>The sync did not finish:<byte value="xd"/>%1</source>
        <translation>La synchronisation n&apos;a pas abouti :<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>&amp;Server address:</source>
        <translation>Adresse du &amp;serveur :</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Nom d&apos;&amp;utilisateur :</translation>
    </message>
    <message>
        <source>&amp;Calendar:</source>
        <translation>&amp;Calendrier :</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Mot de &amp;passe :</translation>
    </message>
</context>
<context>
    <name>TPlannerCalendar</name>
    <message>
        <source>Last Year</source>
        <translation>Année précédente</translation>
    </message>
    <message>
        <source>Last Month</source>
        <translation>Mois précédent</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>Mois suivant</translation>
    </message>
    <message>
        <source>Next Year</source>
        <translation>Année suivante</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>Personnaliser la barre d&apos;outils</translation>
    </message>
    <message>
        <source>&amp;Categories:</source>
        <translation>&amp;Catégories :</translation>
    </message>
    <message>
        <source>&amp;Available buttons:</source>
        <translation>&amp;Boutons disponibles :</translation>
    </message>
    <message>
        <source>To add command buttons, drag and drop buttons onto the SpeedBar. To remove command buttons, drag them off of the SpeedBar.
A check box beside a button shows or hides it, too.</source>
        <translation>Pour ajouter des boutons, faites-les glisser sur la barre d&apos;outils. Pour en retirer, faites-les glisser hors de la barre.
La case à côté d&apos;un bouton l&apos;affiche ou le masque aussi.</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>About Dayvex</source>
        <translation>À propos de Dayvex</translation>
    </message>
    <message>
        <source>Resources:</source>
        <translation>Ressources :</translation>
    </message>
    <message>
        <source>Free Memory:</source>
        <translation>Mémoire libre :</translation>
    </message>
    <message>
        <source>Free Disk Space:</source>
        <translation>Espace disque libre :</translation>
    </message>
    <message>
        <source>Free File Handles:</source>
        <translation>Descripteurs libres :</translation>
    </message>
    <message>
        <source>Memory: available of all memory.
Disk space: free on the data folder&apos;s disk.
File handles: left of this program&apos;s limit.</source>
        <translation>Mémoire : part libre du total.
Disque : libre sur le disque des données.
Descripteurs : reste permis au programme.</translation>
    </message>
    <message>
        <source>Close About Dayvex</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close about Dayvex...</source>
        <translation>Fermer À propos de Dayvex...</translation>
    </message>
    <message>
        <source>Version %1 for %2 %3</source>
        <translation>Version %1 pour %2 %3</translation>
    </message>
</context>
<context>
    <name>TfrmApptItem</name>
    <message>
        <source>Date - time stamp appointment notes</source>
        <translation>Insérer la date et l&apos;heure dans les notes du rendez-vous</translation>
    </message>
    <message>
        <source>Cancel Appointment Edit</source>
        <translation>Annuler la modification du rendez-vous</translation>
    </message>
    <message>
        <source>Cancel changes and return to Dayvex</source>
        <translation>Annuler les modifications et revenir à Dayvex</translation>
    </message>
    <message>
        <source>Save Appointment Edit</source>
        <translation>Enregistrer la modification du rendez-vous</translation>
    </message>
    <message>
        <source>Save changes and return to Dayvex</source>
        <translation>Enregistrer les modifications et revenir à Dayvex</translation>
    </message>
    <message>
        <source>Appointment:</source>
        <translation>Rendez-vous :</translation>
    </message>
    <message>
        <source>Enter Appointment</source>
        <translation>Saisir le rendez-vous</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Date :</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Heure :</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Actif</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fait</translation>
    </message>
    <message>
        <source>Appointment</source>
        <translation>Rendez-vous</translation>
    </message>
    <message>
        <source>&amp;Ends:</source>
        <translation>&amp;Fin :</translation>
    </message>
    <message>
        <source>The time the appointment ends, blank for none; a time before the start ends on the next day</source>
        <translation>L’heure de fin du rendez-vous, vide pour aucune ; une heure avant le début finit le lendemain</translation>
    </message>
    <message>
        <source>E&amp;nd date:</source>
        <translation>Date de fi&amp;n :</translation>
    </message>
    <message>
        <source>The last day of an appointment without a time; blank for a single day</source>
        <translation>Le dernier jour d’un rendez-vous sans heure ; vide pour un seul jour</translation>
    </message>
    <message>
        <source>End date</source>
        <translation>Date de fin</translation>
    </message>
    <message>
        <source>&amp;Ends (%1):</source>
        <translation>&amp;Fin (%1) :</translation>
    </message>
    <message>
        <source>&amp;Ends (next day):</source>
        <translation>&amp;Fin (le lendemain) :</translation>
    </message>
    <message>
        <source>The end date is before the start date.</source>
        <translation>La date de fin est antérieure à la date de début.</translation>
    </message>
    <message>
        <source>The end time must be a time of day, such as %1, or blank.</source>
        <translation>L’heure de fin doit être une heure de la journée, comme %1, ou vide.</translation>
    </message>
</context>
<context>
    <name>TfrmCalendar</name>
    <message>
        <source>Print Calendar</source>
        <translation>Imprimer le calendrier</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>File menu...</source>
        <translation>Menu Fichier...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Tool bar menu...</source>
        <translation>Menu Barre d&apos;outils...</translation>
    </message>
    <message>
        <source>Your calendar has been printed.</source>
        <translation>Votre calendrier a été imprimé.</translation>
    </message>
</context>
<context>
    <name>TfrmDisplayAll</name>
    <message>
        <source>Display All</source>
        <translation>Tout afficher</translation>
    </message>
    <message>
        <source>Delete Appointment</source>
        <translation>Supprimer le rendez-vous</translation>
    </message>
    <message>
        <source>Delete highlighted appointment</source>
        <translation>Supprimer le rendez-vous sélectionné</translation>
    </message>
    <message>
        <source>Undelete highlighted appointment</source>
        <translation>Annuler la suppression du rendez-vous sélectionné</translation>
    </message>
    <message>
        <source>Delete To Do Item</source>
        <translation>Supprimer la tâche</translation>
    </message>
    <message>
        <source>Delete highlighted to do item</source>
        <translation>Supprimer la tâche sélectionnée</translation>
    </message>
    <message>
        <source>Undelete highlighted to do item</source>
        <translation>Annuler la suppression de la tâche sélectionnée</translation>
    </message>
    <message>
        <source>Close display all</source>
        <translation>Fermer Tout afficher</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>File menu...</source>
        <translation>Menu Fichier...</translation>
    </message>
    <message>
        <source>Tool Bar</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>Tool bar menu...</source>
        <translation>Menu Barre d&apos;outils...</translation>
    </message>
    <message>
        <source>Close Display All</source>
        <translation>Fermer Tout afficher</translation>
    </message>
    <message>
        <source>Undo Delete</source>
        <translation>Annuler la suppression</translation>
    </message>
    <message>
        <source>&amp;Delete Appointment</source>
        <translation>&amp;Supprimer le rendez-vous</translation>
    </message>
    <message>
        <source>&amp;Restore Appointment</source>
        <translation>&amp;Restaurer le rendez-vous</translation>
    </message>
    <message>
        <source>D&amp;elete To Do Item</source>
        <translation>&amp;Supprimer la tâche</translation>
    </message>
    <message>
        <source>Re&amp;store To Do Item</source>
        <translation>&amp;Restaurer la tâche</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Appointments</source>
        <translation>Rendez-vous</translation>
    </message>
    <message>
        <source>To Do Items</source>
        <translation>Tâches</translation>
    </message>
</context>
<context>
    <name>TfrmEdit</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save Daily Journal</source>
        <translation>Enregistrer le journal</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>Save Daily Journal As...</source>
        <translation>Enregistrer le journal sous...</translation>
    </message>
    <message>
        <source>Customize Tool Bar...</source>
        <translation>Personnaliser la barre d&apos;outils...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimer...</translation>
    </message>
    <message>
        <source>Print Daily Journal...</source>
        <translation>Imprimer le journal...</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Close Daily Journal</source>
        <translation>Fermer le journal</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>Cut current selection</source>
        <translation>Couper la sélection</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Copy current selection to clipboard</source>
        <translation>Copier la sélection dans le presse-papiers</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>Paste selection from clipboard</source>
        <translation>Coller depuis le presse-papiers</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Delete current selection</source>
        <translation>Supprimer la sélection</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>Select all text</source>
        <translation>Sélectionner tout le texte</translation>
    </message>
    <message>
        <source>&amp;Date - Time</source>
        <translation>&amp;Date - heure</translation>
    </message>
    <message>
        <source>Insert date - time into current document</source>
        <translation>Insérer la date et l&apos;heure dans le document</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>À &amp;gauche</translation>
    </message>
    <message>
        <source>Left align daily journal</source>
        <translation>Aligner le journal à gauche</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>À &amp;droite</translation>
    </message>
    <message>
        <source>Right align daily journal</source>
        <translation>Aligner le journal à droite</translation>
    </message>
    <message>
        <source>&amp;Center</source>
        <translation>&amp;Centré</translation>
    </message>
    <message>
        <source>Center daily journal</source>
        <translation>Centrer le journal</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Police...</translation>
    </message>
    <message>
        <source>Change font in daily journal...</source>
        <translation>Changer la police du journal...</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Rechercher...</translation>
    </message>
    <message>
        <source>Find text in daily journal...</source>
        <translation>Rechercher du texte dans le journal...</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>Rechercher le &amp;suivant</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Rechercher le suivant</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>File menu...</source>
        <translation>Menu Fichier...</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>Edit menu...</source>
        <translation>Menu Édition...</translation>
    </message>
    <message>
        <source>&amp;Character</source>
        <translation>&amp;Caractère</translation>
    </message>
    <message>
        <source>Character menu...</source>
        <translation>Menu Caractère...</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Recherche</translation>
    </message>
    <message>
        <source>Search menu...</source>
        <translation>Menu Recherche...</translation>
    </message>
    <message>
        <source>&amp;Tool Bar</source>
        <translation>&amp;Barre d&apos;outils</translation>
    </message>
    <message>
        <source>Tool bar menu...</source>
        <translation>Menu Barre d&apos;outils...</translation>
    </message>
    <message>
        <source>Save daily journal</source>
        <translation>Enregistrer le journal</translation>
    </message>
    <message>
        <source>Save Daily Journal As</source>
        <translation>Enregistrer le journal sous</translation>
    </message>
    <message>
        <source>Save daily journal under a new name...</source>
        <translation>Enregistrer le journal sous un nouveau nom...</translation>
    </message>
    <message>
        <source>Print Daily Journal</source>
        <translation>Imprimer le journal</translation>
    </message>
    <message>
        <source>Print daily journal...</source>
        <translation>Imprimer le journal...</translation>
    </message>
    <message>
        <source>Close daily journal</source>
        <translation>Fermer le journal</translation>
    </message>
    <message>
        <source>Cut To Clipboard</source>
        <translation>Couper vers le presse-papiers</translation>
    </message>
    <message>
        <source>Cut selected text to clipboard</source>
        <translation>Couper le texte sélectionné vers le presse-papiers</translation>
    </message>
    <message>
        <source>Copy To Clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Copy selected text to clipboard</source>
        <translation>Copier le texte sélectionné dans le presse-papiers</translation>
    </message>
    <message>
        <source>Paste From Clipboard</source>
        <translation>Coller depuis le presse-papiers</translation>
    </message>
    <message>
        <source>Paste text from clipboard</source>
        <translation>Coller le texte du presse-papiers</translation>
    </message>
    <message>
        <source>Delete Selected Text</source>
        <translation>Supprimer le texte sélectionné</translation>
    </message>
    <message>
        <source>Delete selected text</source>
        <translation>Supprimer le texte sélectionné</translation>
    </message>
    <message>
        <source>Select All Text</source>
        <translation>Sélectionner tout le texte</translation>
    </message>
    <message>
        <source>Date &amp; Time Stamp</source>
        <translation>Insérer date &amp; heure</translation>
    </message>
    <message>
        <source>Date - time stamp daily journal</source>
        <translation>Insérer la date et l&apos;heure dans le journal</translation>
    </message>
    <message>
        <source>Left Alignment</source>
        <translation>Aligné à gauche</translation>
    </message>
    <message>
        <source>Left align text</source>
        <translation>Aligner le texte à gauche</translation>
    </message>
    <message>
        <source>Right Alignment</source>
        <translation>Aligné à droite</translation>
    </message>
    <message>
        <source>Right alignment text</source>
        <translation>Aligner le texte à droite</translation>
    </message>
    <message>
        <source>Center Alignment</source>
        <translation>Centré</translation>
    </message>
    <message>
        <source>Center text</source>
        <translation>Centrer le texte</translation>
    </message>
    <message>
        <source>Change Font</source>
        <translation>Changer la police</translation>
    </message>
    <message>
        <source>Change daily journal font...</source>
        <translation>Changer la police du journal...</translation>
    </message>
    <message>
        <source>Find Text  </source>
        <translation>Rechercher du texte  </translation>
    </message>
    <message>
        <source>Find selected text in daily journal</source>
        <translation>Rechercher le texte sélectionné dans le journal</translation>
    </message>
    <message>
        <source>Find Next Match</source>
        <translation>Rechercher l&apos;occurrence suivante</translation>
    </message>
    <message>
        <source>Find next occurence of selected text</source>
        <translation>Rechercher l&apos;occurrence suivante du texte sélectionné</translation>
    </message>
    <message>
        <source>Text Edit</source>
        <translation>Éditeur de texte</translation>
    </message>
    <message>
        <source> (read only)</source>
        <translation> (lecture seule)</translation>
    </message>
    <message>
        <source> bytes</source>
        <translation> octets</translation>
    </message>
    <message>
        <source> Modified</source>
        <translation> Modifié</translation>
    </message>
    <message>
        <source>Text Files (*.TXT *.txt);;All Files (*)</source>
        <translation>Fichiers texte (*.TXT *.txt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Save Changes to &quot;%1&quot;?</source>
        <translation>Enregistrer les modifications de « %1 » ?</translation>
    </message>
    <message>
        <source>Cannot find &quot;%1&quot;.</source>
        <translation>« %1 » est introuvable.</translation>
    </message>
    <message>
        <source>File Menu</source>
        <translation>Menu Fichier</translation>
    </message>
    <message>
        <source>Edit Menu</source>
        <translation>Menu Édition</translation>
    </message>
    <message>
        <source>Character Menu</source>
        <translation>Menu Caractère</translation>
    </message>
    <message>
        <source>Search Menu</source>
        <translation>Menu Recherche</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Cannot load the day-mark bitmap %1: File not found</source>
        <translation>Impossible de charger l&apos;image de marque du jour %1 : fichier introuvable</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>&amp;Backup...</source>
        <translation>&amp;Sauvegarder...</translation>
    </message>
    <message>
        <source>Backup Dayvex database...</source>
        <translation>Sauvegarder la base de données Dayvex...</translation>
    </message>
    <message>
        <source>&amp;Restore...</source>
        <translation>&amp;Restaurer...</translation>
    </message>
    <message>
        <source>Restore Dayvex database...</source>
        <translation>Restaurer la base de données Dayvex...</translation>
    </message>
    <message>
        <source>Customize tool bar...</source>
        <translation>Personnaliser la barre d&apos;outils...</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>&amp;Configuration de l&apos;impression...</translation>
    </message>
    <message>
        <source>Setup Win 3.x Printer...</source>
        <translation>Configurer l&apos;imprimante...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Exit Dayvex</source>
        <translation>Quitter Dayvex</translation>
    </message>
    <message>
        <source>&amp;Import iCalendar...</source>
        <translation>&amp;Importer un iCalendar...</translation>
    </message>
    <message>
        <source>Add the items of a calendar file...</source>
        <translation>Ajouter les éléments d&apos;un fichier de calendrier...</translation>
    </message>
    <message>
        <source>&amp;Export iCalendar...</source>
        <translation>E&amp;xporter en iCalendar...</translation>
    </message>
    <message>
        <source>Write every item to a calendar file...</source>
        <translation>Écrire tous les éléments dans un fichier de calendrier...</translation>
    </message>
    <message>
        <source>S&amp;ynchronize</source>
        <translation>S&amp;ynchroniser</translation>
    </message>
    <message>
        <source>Synchronize with the calendar server</source>
        <translation>Synchroniser avec le serveur de calendrier</translation>
    </message>
    <message>
        <source>Sync Se&amp;ttings...</source>
        <translation>Paramètres de synchroni&amp;sation...</translation>
    </message>
    <message>
        <source>Calendar server, user name and password...</source>
        <translation>Serveur de calendrier, nom d&apos;utilisateur et mot de passe...</translation>
    </message>
    <message>
        <source>Appointments</source>
        <translation>Rendez-vous</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Nouveau...</translation>
    </message>
    <message>
        <source>Add new appointment...</source>
        <translation>Ajouter un rendez-vous...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Modifier...</translation>
    </message>
    <message>
        <source>Edit highlighted appointment...</source>
        <translation>Modifier le rendez-vous sélectionné...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Delete highlighted appointment</source>
        <translation>Supprimer le rendez-vous sélectionné</translation>
    </message>
    <message>
        <source>No&amp;tes...</source>
        <translation>No&amp;tes...</translation>
    </message>
    <message>
        <source>Display appointment notes...</source>
        <translation>Afficher les notes du rendez-vous...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimer...</translation>
    </message>
    <message>
        <source>Print appointment list...</source>
        <translation>Imprimer la liste des rendez-vous...</translation>
    </message>
    <message>
        <source>D&amp;one</source>
        <translation>&amp;Fait</translation>
    </message>
    <message>
        <source>Mark appointment as done</source>
        <translation>Marquer le rendez-vous comme fait</translation>
    </message>
    <message>
        <source>To Do Items</source>
        <translation>Tâches</translation>
    </message>
    <message>
        <source>Add new to do item...</source>
        <translation>Ajouter une tâche...</translation>
    </message>
    <message>
        <source>Edit highlighted to do item...</source>
        <translation>Modifier la tâche sélectionnée...</translation>
    </message>
    <message>
        <source>Delete highlighted to do item</source>
        <translation>Supprimer la tâche sélectionnée</translation>
    </message>
    <message>
        <source>Display to do item notes...</source>
        <translation>Afficher les notes de la tâche...</translation>
    </message>
    <message>
        <source>Print current to do items...</source>
        <translation>Imprimer les tâches en cours...</translation>
    </message>
    <message>
        <source>Mark to do item as done</source>
        <translation>Marquer la tâche comme faite</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Today&apos;s Date</source>
        <translation>Date du jour</translation>
    </message>
    <message>
        <source>Return to today&apos;s date</source>
        <translation>Revenir à la date du jour</translation>
    </message>
    <message>
        <source>Display daily journal...</source>
        <translation>Afficher le journal quotidien...</translation>
    </message>
    <message>
        <source>Display all appts and to do items...</source>
        <translation>Afficher tous les rendez-vous et toutes les tâches...</translation>
    </message>
    <message>
        <source>Print calendar...</source>
        <translation>Imprimer le calendrier...</translation>
    </message>
    <message>
        <source>Dayvex preferences...</source>
        <translation>Préférences de Dayvex...</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Rechercher...</translation>
    </message>
    <message>
        <source>Find appointments and to do items...</source>
        <translation>Rechercher des rendez-vous et des tâches...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>&amp;Contents...</source>
        <translation>&amp;Sommaire...</translation>
    </message>
    <message>
        <source>Help contents...</source>
        <translation>Sommaire de l&apos;aide...</translation>
    </message>
    <message>
        <source>&amp;Search For Help On...</source>
        <translation>&amp;Rechercher de l&apos;aide sur...</translation>
    </message>
    <message>
        <source>Search for help on...</source>
        <translation>Rechercher de l&apos;aide sur...</translation>
    </message>
    <message>
        <source>&amp;How to Use Help...</source>
        <translation>&amp;Utilisation de l&apos;aide...</translation>
    </message>
    <message>
        <source>How to use help...</source>
        <translation>Comment utiliser l&apos;aide...</translation>
    </message>
    <message>
        <source>About Dayvex...</source>
        <translation>À propos de Dayvex...</translation>
    </message>
    <message>
        <source>Tool Bars</source>
        <translation>Barres d&apos;outils</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>File menu</source>
        <translation>Menu Fichier</translation>
    </message>
    <message>
        <source>&amp;Appointments</source>
        <translation>&amp;Rendez-vous</translation>
    </message>
    <message>
        <source>Appointments menu</source>
        <translation>Menu Rendez-vous</translation>
    </message>
    <message>
        <source>&amp;To Do Items</source>
        <translation>&amp;Tâches</translation>
    </message>
    <message>
        <source>To do items menu</source>
        <translation>Menu Tâches</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Options menu</source>
        <translation>Menu Options</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;ide</translation>
    </message>
    <message>
        <source>Help menu</source>
        <translation>Menu Aide</translation>
    </message>
    <message>
        <source>Tool &amp;Bars</source>
        <translation>&amp;Barres</translation>
    </message>
    <message>
        <source>Tool bars menu</source>
        <translation>Menu Barres d&apos;outils</translation>
    </message>
    <message>
        <source>New Appointment</source>
        <translation>Nouveau rendez-vous</translation>
    </message>
    <message>
        <source>Edit Highlighted Appointment</source>
        <translation>Modifier le rendez-vous sélectionné</translation>
    </message>
    <message>
        <source>Delete Appointment</source>
        <translation>Supprimer le rendez-vous</translation>
    </message>
    <message>
        <source>View Appointment Notes</source>
        <translation>Voir les notes du rendez-vous</translation>
    </message>
    <message>
        <source>Print Appointments</source>
        <translation>Imprimer les rendez-vous</translation>
    </message>
    <message>
        <source>Mark Appointment as Done</source>
        <translation>Marquer le rendez-vous comme fait</translation>
    </message>
    <message>
        <source>New To Do Item</source>
        <translation>Nouvelle tâche</translation>
    </message>
    <message>
        <source>Edit Highlighted To Do Item</source>
        <translation>Modifier la tâche sélectionnée</translation>
    </message>
    <message>
        <source>Delete To Do Item</source>
        <translation>Supprimer la tâche</translation>
    </message>
    <message>
        <source>View To Do Item Notes</source>
        <translation>Voir les notes de la tâche</translation>
    </message>
    <message>
        <source>Print To Do Items</source>
        <translation>Imprimer les tâches</translation>
    </message>
    <message>
        <source>Mark To Do Item as Done</source>
        <translation>Marquer la tâche comme faite</translation>
    </message>
    <message>
        <source>Are you sure you wish to delete this Appointment?</source>
        <translation>Voulez-vous vraiment supprimer ce rendez-vous ?</translation>
    </message>
    <message>
        <source>Are you sure you wish to delete this To Do Item?</source>
        <translation>Voulez-vous vraiment supprimer cette tâche ?</translation>
    </message>
    <message>
        <source>Your appointment with %1 is due at %2</source>
        <translation>Votre rendez-vous « %1 » est prévu à %2</translation>
    </message>
    <message>
        <source>&amp;Customize Tool Bar...</source>
        <translation>&amp;Personnaliser la barre d&apos;outils...</translation>
    </message>
    <message>
        <source>&amp;Today&apos;s Date</source>
        <translation>&amp;Date du jour</translation>
    </message>
    <message>
        <source>Daily &amp;Journal...</source>
        <translation>&amp;Journal quotidien...</translation>
    </message>
    <message>
        <source>&amp;Display All...</source>
        <translation>&amp;Tout afficher...</translation>
    </message>
    <message>
        <source>&amp;Print Calendar...</source>
        <translation>&amp;Imprimer le calendrier...</translation>
    </message>
    <message>
        <source>Pr&amp;eferences...</source>
        <translation>&amp;Préférences...</translation>
    </message>
    <message>
        <source>&amp;About Dayvex...</source>
        <translation>&amp;À propos de Dayvex...</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Undo the last Done or Delete</source>
        <translation>Annuler le dernier Fait ou Supprimer</translation>
    </message>
    <message>
        <source>File Menu</source>
        <translation>Menu Fichier</translation>
    </message>
    <message>
        <source>Options Menu</source>
        <translation>Menu Options</translation>
    </message>
    <message>
        <source>Help Menu</source>
        <translation>Menu Aide</translation>
    </message>
    <message>
        <source>Backup Dayvex</source>
        <translation>Sauvegarder Dayvex</translation>
    </message>
    <message>
        <source>Restore Dayvex</source>
        <translation>Restaurer Dayvex</translation>
    </message>
    <message>
        <source>Customize Tool Bar</source>
        <translation>Personnaliser la barre d&apos;outils</translation>
    </message>
    <message>
        <source>Setup Printer</source>
        <translation>Configurer l&apos;imprimante</translation>
    </message>
    <message>
        <source>Daily Journal</source>
        <translation>Journal quotidien</translation>
    </message>
    <message>
        <source>Find Items</source>
        <translation>Rechercher des éléments</translation>
    </message>
    <message>
        <source>Display All</source>
        <translation>Tout afficher</translation>
    </message>
    <message>
        <source>Print Calendar</source>
        <translation>Imprimer le calendrier</translation>
    </message>
    <message>
        <source>Dayvex Preferences</source>
        <translation>Préférences de Dayvex</translation>
    </message>
    <message>
        <source>Help Contents</source>
        <translation>Sommaire de l&apos;aide</translation>
    </message>
    <message>
        <source>Search For Help On</source>
        <translation>Rechercher de l&apos;aide sur</translation>
    </message>
    <message>
        <source>How to Use Help</source>
        <translation>Utilisation de l&apos;aide</translation>
    </message>
    <message>
        <source>About Dayvex</source>
        <translation>À propos de Dayvex</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>Cal</source>
        <translation>Cal</translation>
    </message>
    <message>
        <source>Change calendar color...</source>
        <translation>Changer la couleur du calendrier...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Fond</translation>
    </message>
    <message>
        <source>Change background color...</source>
        <translation>Changer la couleur de fond...</translation>
    </message>
    <message>
        <source>Fore</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Change foreground color...</source>
        <translation>Changer la couleur du texte...</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Surbr.</translation>
    </message>
    <message>
        <source>Change highlight color...</source>
        <translation>Changer la couleur de surbrillance...</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Bordure</translation>
    </message>
    <message>
        <source>Change border color...</source>
        <translation>Changer la couleur de la bordure...</translation>
    </message>
    <message>
        <source>M Back</source>
        <translation>M Fond</translation>
    </message>
    <message>
        <source>Change marked back color...</source>
        <translation>Changer la couleur de fond des jours marqués...</translation>
    </message>
    <message>
        <source>Nav</source>
        <translation>Nav</translation>
    </message>
    <message>
        <source>Change navigation keys color...</source>
        <translation>Changer la couleur des touches de navigation...</translation>
    </message>
    <message>
        <source>3D L</source>
        <translation>3D C</translation>
    </message>
    <message>
        <source>Change 3D light color...</source>
        <translation>Changer la couleur claire du relief...</translation>
    </message>
    <message>
        <source>3D S</source>
        <translation>3D O</translation>
    </message>
    <message>
        <source>Change 3D shadow color...</source>
        <translation>Changer la couleur d&apos;ombre du relief...</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Change calendar month font...</source>
        <translation>Changer la police du mois...</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>Change calendar year font...</source>
        <translation>Changer la police de l&apos;année...</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Change calendar day font...</source>
        <translation>Changer la police des jours...</translation>
    </message>
    <message>
        <source>N Key</source>
        <translation>Tch N</translation>
    </message>
    <message>
        <source>Change navigation keys font...</source>
        <translation>Changer la police des touches de navigation...</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Change day title font...</source>
        <translation>Changer la police des titres des jours...</translation>
    </message>
    <message>
        <source>Change highlighted day font...</source>
        <translation>Changer la police du jour en surbrillance...</translation>
    </message>
    <message>
        <source>M Days</source>
        <translation>J marq.</translation>
    </message>
    <message>
        <source>Change marked days font...</source>
        <translation>Changer la police des jours marqués...</translation>
    </message>
    <message>
        <source>Dayvex Preferences</source>
        <translation>Préférences de Dayvex</translation>
    </message>
    <message>
        <source>Close Preferences</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close preferences - return to Dayvex</source>
        <translation>Fermer les préférences - revenir à Dayvex</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation>&amp;Général</translation>
    </message>
    <message>
        <source>General preferences</source>
        <translation>Préférences générales</translation>
    </message>
    <message>
        <source>Control &amp;Bar</source>
        <translation>&amp;Contrôle</translation>
    </message>
    <message>
        <source>Change calendar control bar</source>
        <translation>Changer la barre de contrôle du calendrier</translation>
    </message>
    <message>
        <source>Color &amp;Fonts</source>
        <translation>Co&amp;uleurs/polices</translation>
    </message>
    <message>
        <source>Change calendar colors and fonts</source>
        <translation>Changer les couleurs et les polices du calendrier</translation>
    </message>
    <message>
        <source>&amp;Miscellaneous</source>
        <translation>&amp;Divers</translation>
    </message>
    <message>
        <source>Change miscellaneous preferences</source>
        <translation>Changer les préférences diverses</translation>
    </message>
    <message>
        <source>&amp;Languages</source>
        <translation>&amp;Langues</translation>
    </message>
    <message>
        <source>Change calendar display languages</source>
        <translation>Changer la langue d&apos;affichage du calendrier</translation>
    </message>
    <message>
        <source>&amp;Title Bar</source>
        <translation>&amp;Titre</translation>
    </message>
    <message>
        <source>Change calendar title bar</source>
        <translation>Changer la barre de titre du calendrier</translation>
    </message>
    <message>
        <source>&amp;Day Text</source>
        <translation>Te&amp;xte du jour</translation>
    </message>
    <message>
        <source>Change calendar day text display</source>
        <translation>Changer l&apos;affichage du texte des jours</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Close Dayvex preferences</source>
        <translation>Fermer les préférences de Dayvex</translation>
    </message>
    <message>
        <source>Tool Bar</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>File menu...</source>
        <translation>Menu Fichier...</translation>
    </message>
    <message>
        <source>Tool bar menu...</source>
        <translation>Menu Barre d&apos;outils...</translation>
    </message>
    <message>
        <source>12 Hour</source>
        <translation>12 heures</translation>
    </message>
    <message>
        <source>Set time to a 12 hour clock</source>
        <translation>Heure au format 12 heures</translation>
    </message>
    <message>
        <source>24 Hour</source>
        <translation>24 heures</translation>
    </message>
    <message>
        <source>Set time to a 24 hour clock</source>
        <translation>Heure au format 24 heures</translation>
    </message>
    <message>
        <source>Turned On</source>
        <translation>Activées</translation>
    </message>
    <message>
        <source>Turn button hints on</source>
        <translation>Activer les bulles d&apos;aide des boutons</translation>
    </message>
    <message>
        <source>Turned Off</source>
        <translation>Désactivées</translation>
    </message>
    <message>
        <source>Turn button hints off</source>
        <translation>Désactiver les bulles d&apos;aide des boutons</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Set alarm before appointment:</source>
        <translation>Alarme avant le rendez-vous :</translation>
    </message>
    <message>
        <source>Hours:</source>
        <translation>Heures :</translation>
    </message>
    <message>
        <source>Minutes:</source>
        <translation>Minutes :</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Button Hints</source>
        <translation>Bulles d&apos;aide</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Display a normal calendar control bar</source>
        <translation>Afficher une barre de contrôle normale</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancée</translation>
    </message>
    <message>
        <source>Display advanced calendar control bar</source>
        <translation>Afficher une barre de contrôle avancée</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Remove control bar from calendar</source>
        <translation>Retirer la barre de contrôle du calendrier</translation>
    </message>
    <message>
        <source>Control Bar Style</source>
        <translation>Style de la barre de contrôle</translation>
    </message>
    <message>
        <source>Determine number of advance buttons in calendar control bar</source>
        <translation>Nombre de boutons d&apos;avance dans la barre de contrôle</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Boutons</translation>
    </message>
    <message>
        <source>Control Bar Hints</source>
        <translation>Bulles d&apos;aide de la barre</translation>
    </message>
    <message>
        <source>Turn calendar control bar hints on or off</source>
        <translation>Activer ou désactiver les bulles d&apos;aide de la barre de contrôle</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Position control bar at top of calendar</source>
        <translation>Barre de contrôle en haut du calendrier</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Position control bar at bottom of calendar</source>
        <translation>Barre de contrôle en bas du calendrier</translation>
    </message>
    <message>
        <source>Set calendar control bar height</source>
        <translation>Hauteur de la barre de contrôle</translation>
    </message>
    <message>
        <source>Control Bar Position</source>
        <translation>Position de la barre de contrôle</translation>
    </message>
    <message>
        <source>Control Bar Height</source>
        <translation>Hauteur de la barre de contrôle</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Polices</translation>
    </message>
    <message>
        <source>Three D</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>Display calendar as 2 or 3-D</source>
        <translation>Afficher le calendrier à plat ou en relief</translation>
    </message>
    <message>
        <source>Display border around calendar</source>
        <translation>Afficher une bordure autour du calendrier</translation>
    </message>
    <message>
        <source>Day Titles</source>
        <translation>Titres des jours</translation>
    </message>
    <message>
        <source>Show day titles on calendar</source>
        <translation>Afficher les titres des jours dans le calendrier</translation>
    </message>
    <message>
        <source>Day Border</source>
        <translation>Bordure des jours</translation>
    </message>
    <message>
        <source>Show border around day titles</source>
        <translation>Afficher une bordure autour des titres des jours</translation>
    </message>
    <message>
        <source>Choose number of letters in day titles</source>
        <translation>Nombre de lettres des titres des jours</translation>
    </message>
    <message>
        <source>Choose which day of the week to start calendar on</source>
        <translation>Premier jour de la semaine du calendrier</translation>
    </message>
    <message>
        <source>Letters in Day Title:</source>
        <translation>Lettres du titre des jours :</translation>
    </message>
    <message>
        <source>Start week on (0-6):</source>
        <translation>La semaine commence le (0-6) :</translation>
    </message>
    <message>
        <source>&amp;Misc</source>
        <translation>&amp;Divers</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>Change calendar to English</source>
        <translation>Calendrier en anglais</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Espagnol</translation>
    </message>
    <message>
        <source>Change calendar to Spanish</source>
        <translation>Calendrier en espagnol</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Change Calendar to French</source>
        <translation>Calendrier en français</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisée</translation>
    </message>
    <message>
        <source>Change calendar to custom language</source>
        <translation>Calendrier avec des noms personnalisés</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Janvier</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Février</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Avril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juin</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juillet</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Août</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Septembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Octobre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Novembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Décembre</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>Month 1</source>
        <translation>Mois 1</translation>
    </message>
    <message>
        <source>Month 2</source>
        <translation>Mois 2</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>No calendar title bar</source>
        <translation>Pas de barre de titre</translation>
    </message>
    <message>
        <source>Month &amp;&amp; Year</source>
        <translation>Mois &amp;&amp; année</translation>
    </message>
    <message>
        <source>Month and year in calendar title bar</source>
        <translation>Mois et année dans la barre de titre</translation>
    </message>
    <message>
        <source>Month Only</source>
        <translation>Mois seul</translation>
    </message>
    <message>
        <source>Month only in calendar title bar</source>
        <translation>Le mois seul dans la barre de titre</translation>
    </message>
    <message>
        <source>Year Only</source>
        <translation>Année seule</translation>
    </message>
    <message>
        <source>Year only in calendar title bar</source>
        <translation>L&apos;année seule dans la barre de titre</translation>
    </message>
    <message>
        <source>Formatted</source>
        <translation>Formatée</translation>
    </message>
    <message>
        <source>Use formatted date as calendar title bar display</source>
        <translation>Date formatée dans la barre de titre</translation>
    </message>
    <message>
        <source>Date Format</source>
        <translation>Format de date</translation>
    </message>
    <message>
        <source>Custom:</source>
        <translation>Personnalisé :</translation>
    </message>
    <message>
        <source>Change calendar title bar height</source>
        <translation>Changer la hauteur de la barre de titre</translation>
    </message>
    <message>
        <source>Title Bar Style</source>
        <translation>Style de la barre de titre</translation>
    </message>
    <message>
        <source>Title Bar Height:</source>
        <translation>Hauteur de la barre de titre :</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontale</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Verticale</translation>
    </message>
    <message>
        <source>Remind me when Dayvex is closed</source>
        <translation>Me rappeler quand Dayvex est fermé</translation>
    </message>
    <message>
        <source>Show reminders as desktop notifications while no Dayvex window is open</source>
        <translation>Afficher les rappels en notifications du bureau quand aucune fenêtre de Dayvex n&apos;est ouverte</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Allemand</translation>
    </message>
    <message>
        <source>Change calendar to German</source>
        <translation>Passer le calendrier en allemand</translation>
    </message>
</context>
<context>
    <name>TfrmToDoList</name>
    <message>
        <source>Date - time stamp to do item notes</source>
        <translation>Insérer la date et l&apos;heure dans les notes de la tâche</translation>
    </message>
    <message>
        <source>Cancel/Exit To Do Item Edit|</source>
        <translation>Annuler/quitter la modification de la tâche|</translation>
    </message>
    <message>
        <source>Cancel and exit to do item edit</source>
        <translation>Annuler et quitter la modification de la tâche</translation>
    </message>
    <message>
        <source>Save/Exit To Do Item Edit</source>
        <translation>Enregistrer/quitter la modification de la tâche</translation>
    </message>
    <message>
        <source>Save and exit to do item edit</source>
        <translation>Enregistrer et quitter la modification de la tâche</translation>
    </message>
    <message>
        <source>To Do Item:</source>
        <translation>Tâche :</translation>
    </message>
    <message>
        <source>Enter To Do Item</source>
        <translation>Saisir la tâche</translation>
    </message>
    <message>
        <source>Date Started:</source>
        <translation>Commencée le :</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorité</translation>
    </message>
    <message>
        <source>To Do Item</source>
        <translation>Tâche</translation>
    </message>
    <message>
        <source>Due:</source>
        <translation>Échéance :</translation>
    </message>
    <message>
        <source>The day the item is due; blank for none</source>
        <translation>Le jour d’échéance de la tâche ; vide pour aucun</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Échéance</translation>
    </message>
</context>
<context>
    <name>ToDoPriority</name>
    <message>
        <source>Critical</source>
        <translation>Critique</translation>
    </message>
    <message>
        <source>Important</source>
        <translation>Important</translation>
    </message>
    <message>
        <source>Should be done</source>
        <translation>À faire</translation>
    </message>
    <message>
        <source>Get around to it</source>
        <translation>Quand j&apos;aurai le temps</translation>
    </message>
    <message>
        <source>Telephone</source>
        <translation>Téléphoner</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fait</translation>
    </message>
</context>
<context>
    <name>dayvex::ToolBarMenu</name>
    <message>
        <source>I&amp;Explorer Style</source>
        <translation>Style &amp;Explorer</translation>
    </message>
    <message>
        <source>Display tool bar with flat buttons</source>
        <translation>Afficher la barre d&apos;outils avec des boutons plats</translation>
    </message>
    <message>
        <source>&amp;Standard</source>
        <translation>&amp;Standard</translation>
    </message>
    <message>
        <source>Display tool bar with raised buttons</source>
        <translation>Afficher la barre d&apos;outils avec des boutons en relief</translation>
    </message>
</context>
</TS>
