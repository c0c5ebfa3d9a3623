<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Backup</name>
    <message>
        <source>Appointments Processed:</source>
        <translation>Citas procesadas:</translation>
    </message>
    <message>
        <source>Appointments Purged:</source>
        <translation>Citas purgadas:</translation>
    </message>
    <message>
        <source>Appointments Backed Up:</source>
        <translation>Citas copiadas:</translation>
    </message>
    <message>
        <source>To Do Items Processed:</source>
        <translation>Tareas procesadas:</translation>
    </message>
    <message>
        <source>To Do Items Purged:</source>
        <translation>Tareas purgadas:</translation>
    </message>
    <message>
        <source>To Do Items Backed Up:</source>
        <translation>Tareas copiadas:</translation>
    </message>
    <message>
        <source>Appointments Restored:</source>
        <translation>Citas restauradas:</translation>
    </message>
    <message>
        <source>To Do Items Restored:</source>
        <translation>Tareas restauradas:</translation>
    </message>
    <message>
        <source>There are no backup files to restore!</source>
        <translation>¡No hay copias de seguridad que restaurar!</translation>
    </message>
    <message>
        <source>The backup file %1 is damaged: its size is not a whole number of records</source>
        <translation>La copia de seguridad %1 está dañada: su tamaño no es un número entero de registros</translation>
    </message>
    <message>
        <source>The backup file %1 is damaged: it holds %2 records, more than the %3 a data file can number</source>
        <translation>La copia de seguridad %1 está dañada: contiene %2 registros, más que los %3 que puede numerar un archivo de datos</translation>
    </message>
    <message>
        <source>The backup file %1 changed while it was read</source>
        <translation>La copia de seguridad %1 cambió mientras se leía</translation>
    </message>
</context>
<context>
    <name>CalendarFiles</name>
    <message>
        <source>Import iCalendar</source>
        <translation>Importar iCalendar</translation>
    </message>
    <message>
        <source>Importing %1...</source>
        <translation>Importando %1...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The import was cancelled; nothing was added.</source>
        <translation>Se canceló la importación; no se añadió nada.</translation>
    </message>
    <message>
        <source>Export iCalendar</source>
        <translation>Exportar iCalendar</translation>
    </message>
    <message>
        <source>Exported to %1:<byte value="xd"/>%2.</source>
        <translation>Exportado a %1:<byte value="xd"/>%2.</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics *.ical *.ifb);;All files (*)</source>
        <translation>Archivos iCalendar (*.ics *.ical *.ifb);;Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>DateEdit</name>
    <message>
        <source>Choose a date</source>
        <translation>Elegir una fecha</translation>
    </message>
    <message>
        <source>Choose Date</source>
        <translation>Elegir fecha</translation>
    </message>
</context>
<context>
    <name>DayListModel</name>
    <message>
        <source>Repeats</source>
        <translation>Se repite</translation>
    </message>
</context>
<context>
    <name>DayLists</name>
    <message numerus="yes">
        <source>%n appointment(s)</source>
        <translation>
            <numerusform>%n cita</numerusform>
            <numerusform>%n citas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to-do item(s)</source>
        <translation>
            <numerusform>%n tarea</numerusform>
            <numerusform>%n tareas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Appointment(s)</source>
        <translation>
            <numerusform>%n cita</numerusform>
            <numerusform>%n citas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n To Do Item(s)</source>
        <translation>
            <numerusform>%n tarea</numerusform>
            <numerusform>%n tareas</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Show Dayvex</source>
        <translation>Mostrar Dayvex</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>&amp;Color...</source>
        <translation>&amp;Color...</translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Sólo palabra &amp;completa</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Mayúsculas/minúsculas</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Arriba</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>A&amp;bajo</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Buscar siguiente</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>Bu&amp;scar:</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Dirección</translation>
    </message>
</context>
<context>
    <name>FolderLock</name>
    <message>
        <source>Dayvex is already open on the folder %1. Use that window, or close it before starting another</source>
        <translation>Dayvex ya está abierto en la carpeta %1. Use esa ventana o ciérrela antes de abrir otra</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Dayvex Help</source>
        <translation>Ayuda de Dayvex</translation>
    </message>
    <message>
        <source>Type a word to look for</source>
        <translation>Escriba una palabra para buscar</translation>
    </message>
    <message>
        <source>an unknown amount</source>
        <translation>una cantidad desconocida</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Contenido</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>Í&amp;ndice</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>Added: %1.</source>
        <translation>Añadido: %1.</translation>
    </message>
    <message>
        <source>Series kept whole, with their rules and exceptions: %1.</source>
        <translation>Series conservadas enteras, con sus reglas y excepciones: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n appointment(s)</source>
        <translation>
            <numerusform>%n cita</numerusform>
            <numerusform>%n citas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already in Dayvex</source>
        <translation>
            <numerusform>%n ya en Dayvex</numerusform>
            <numerusform>%n ya en Dayvex</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cancelled</source>
        <translation>
            <numerusform>%n cancelado</numerusform>
            <numerusform>%n cancelados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n journal text too long for its day</source>
        <translation>
            <numerusform>%n texto de diario demasiado largo para su día</numerusform>
            <numerusform>%n textos de diario demasiado largos para su día</numerusform>
        </translation>
    </message>
    <message>
        <source>Skipped: %1.</source>
        <translation>Omitido: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n title(s) to 50 characters</source>
        <translation>
            <numerusform>%n título a 50 caracteres</numerusform>
            <numerusform>%n títulos a 50 caracteres</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n note(s) to 255 characters</source>
        <translation>
            <numerusform>%n nota a 255 caracteres</numerusform>
            <numerusform>%n notas a 255 caracteres</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) replaced that Dayvex files cannot hold</source>
        <translation>
            <numerusform>%n carácter sustituido que los archivos de Dayvex no pueden guardar</numerusform>
            <numerusform>%n caracteres sustituidos que los archivos de Dayvex no pueden guardar</numerusform>
        </translation>
    </message>
    <message>
        <source>Cut: %1.</source>
        <translation>Recortado: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n to-do item(s)</source>
        <translation>
            <numerusform>%n tarea</numerusform>
            <numerusform>%n tareas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n journal day(s)</source>
        <translation>
            <numerusform>%n día de diario</numerusform>
            <numerusform>%n días de diario</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ItemEditor</name>
    <message>
        <source>&amp;Date - Time</source>
        <translation>&amp;Fecha - hora</translation>
    </message>
    <message>
        <source>Date - time stamp appointment notes</source>
        <translation>Insertar fecha y hora en las notas de la cita</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Cancel changes and return to Dayvex</source>
        <translation>Descartar los cambios y volver a Dayvex</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Save changes and return to Dayvex</source>
        <translation>Guardar los cambios y volver a Dayvex</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>File menu...</source>
        <translation>Menú Archivo...</translation>
    </message>
    <message>
        <source>&amp;Tool Bar</source>
        <translation>&amp;Barra de herramientas</translation>
    </message>
    <message>
        <source>Tool bar menu...</source>
        <translation>Menú Barra de herramientas...</translation>
    </message>
    <message>
        <source>Date - Time Stamp</source>
        <translation>Insertar fecha - hora</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>New - </source>
        <translation>Nuevo - </translation>
    </message>
    <message>
        <source>Edit - </source>
        <translation>Editar - </translation>
    </message>
    <message>
        <source>Discard your changes?</source>
        <translation>¿Descartar los cambios?</translation>
    </message>
</context>
<context>
    <name>ItemHints</name>
    <message>
        <source>Overdue since %1</source>
        <translation>Vencida desde el %1</translation>
    </message>
    <message>
        <source>Due %1</source>
        <translation>Vence el %1</translation>
    </message>
    <message>
        <source>%1 %2 time</source>
        <translation>%1 hora de %2</translation>
    </message>
</context>
<context>
    <name>ListPrint</name>
    <message>
        <source>Appointments for %1</source>
        <translation>Citas del %1</translation>
    </message>
    <message>
        <source>To Do List for %1</source>
        <translation>Tareas del %1</translation>
    </message>
</context>
<context>
    <name>OccurrenceQuestion</name>
    <message>
        <source>Which occurrences does the change apply to?</source>
        <translation>¿A qué repeticiones se aplica el cambio?</translation>
    </message>
    <message>
        <source>Which occurrences are done?</source>
        <translation>¿Qué repeticiones están hechas?</translation>
    </message>
    <message>
        <source>Which occurrences do you want to delete?</source>
        <translation>¿Qué repeticiones desea eliminar?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; repeats.</source>
        <translation>«%1» se repite.</translation>
    </message>
</context>
<context>
    <name>PrintPreviewDialog</name>
    <message>
        <source>Print Preview</source>
        <translation>Vista previa de impresión</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print these pages</source>
        <translation>Imprimir estas páginas</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close without printing</source>
        <translation>Cerrar sin imprimir</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Fit Width</source>
        <translation>Ancho de página</translation>
    </message>
    <message>
        <source>Fit the page width</source>
        <translation>Ajustar al ancho de la página</translation>
    </message>
    <message>
        <source>Whole Page</source>
        <translation>Página completa</translation>
    </message>
    <message>
        <source>Show the whole page</source>
        <translation>Mostrar la página completa</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>A character Dayvex cannot store was replaced</source>
        <translation>Se reemplazó un carácter que Dayvex no puede guardar</translation>
    </message>
    <message>
        <source>&amp;Snooze 10 minutes</source>
        <translation>&amp;Posponer 10 minutos</translation>
    </message>
    <message>
        <source>&amp;Only this one</source>
        <translation>&amp;Solo esta</translation>
    </message>
    <message>
        <source>This and the &amp;following</source>
        <translation>Esta y las s&amp;iguientes</translation>
    </message>
    <message>
        <source>&amp;All of them</source>
        <translation>&amp;Todas</translation>
    </message>
</context>
<context>
    <name>ReminderService</name>
    <message>
        <source>Open Dayvex</source>
        <translation>Abrir Dayvex</translation>
    </message>
    <message>
        <source>Snooze 10 minutes</source>
        <translation>Posponer 10 minutos</translation>
    </message>
    <message>
        <source>Your appointment with %1 is due at %2</source>
        <translation>Su cita «%1» es a las %2</translation>
    </message>
</context>
<context>
    <name>RepeatControl</name>
    <message>
        <source>&amp;Repeat:</source>
        <translation>&amp;Repetir:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Diariamente</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Semanalmente</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensualmente</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Anualmente</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Personalizada...</translation>
    </message>
</context>
<context>
    <name>RepeatDialog</name>
    <message>
        <source>Repeat</source>
        <translation>Repetición</translation>
    </message>
    <message>
        <source>Repeat &amp;every</source>
        <translation>Repetir &amp;cada</translation>
    </message>
    <message>
        <source>days</source>
        <translation>días</translation>
    </message>
    <message>
        <source>weeks</source>
        <translation>semanas</translation>
    </message>
    <message>
        <source>months</source>
        <translation>meses</translation>
    </message>
    <message>
        <source>years</source>
        <translation>años</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Periodo</translation>
    </message>
    <message>
        <source>On</source>
        <translation>El</translation>
    </message>
    <message>
        <source>On &amp;day</source>
        <translation>El &amp;día</translation>
    </message>
    <message>
        <source>Day of the month</source>
        <translation>Día del mes</translation>
    </message>
    <message>
        <source>On t&amp;he</source>
        <translation>E&amp;l</translation>
    </message>
    <message>
        <source>first</source>
        <translation>primer</translation>
    </message>
    <message>
        <source>second</source>
        <translation>segundo</translation>
    </message>
    <message>
        <source>third</source>
        <translation>tercer</translation>
    </message>
    <message>
        <source>fourth</source>
        <translation>cuarto</translation>
    </message>
    <message>
        <source>last</source>
        <translation>último</translation>
    </message>
    <message>
        <source>Week of the month</source>
        <translation>Semana del mes</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Día de la semana</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Ends</source>
        <translation>Termina</translation>
    </message>
    <message>
        <source>&amp;Never</source>
        <translation>&amp;Nunca</translation>
    </message>
    <message>
        <source>&amp;On</source>
        <translation>&amp;El</translation>
    </message>
    <message>
        <source>End date</source>
        <translation>Fecha de fin</translation>
    </message>
    <message>
        <source>&amp;After</source>
        <translation>Des&amp;pués de</translation>
    </message>
    <message>
        <source>Number of times</source>
        <translation>Número de veces</translation>
    </message>
    <message>
        <source>times</source>
        <translation>veces</translation>
    </message>
    <message>
        <source>Choose the days of the week.</source>
        <translation>Elija los días de la semana.</translation>
    </message>
</context>
<context>
    <name>RepeatRule</name>
    <message>
        <source>%1 %2 %3</source>
        <translation>%1 de %2 de %3</translation>
    </message>
    <message>
        <source> and </source>
        <translation> y </translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Cada día</translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <translation>
            <numerusform>Cada %n días</numerusform>
            <numerusform>Cada %n días</numerusform>
        </translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Cada semana</translation>
    </message>
    <message numerus="yes">
        <source>Every %n weeks</source>
        <translation>
            <numerusform>Cada %n semanas</numerusform>
            <numerusform>Cada %n semanas</numerusform>
        </translation>
    </message>
    <message>
        <source>Every month</source>
        <translation>Cada mes</translation>
    </message>
    <message numerus="yes">
        <source>Every %n months</source>
        <translation>
            <numerusform>Cada %n meses</numerusform>
            <numerusform>Cada %n meses</numerusform>
        </translation>
    </message>
    <message>
        <source>Every year</source>
        <translation>Cada año</translation>
    </message>
    <message numerus="yes">
        <source>Every %n years</source>
        <translation>
            <numerusform>Cada %n años</numerusform>
            <numerusform>Cada %n años</numerusform>
        </translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>domingo</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>lunes</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>martes</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>miércoles</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>jueves</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>viernes</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>sábado</translation>
    </message>
    <message>
        <source>January</source>
        <translation>enero</translation>
    </message>
    <message>
        <source>February</source>
        <translation>febrero</translation>
    </message>
    <message>
        <source>March</source>
        <translation>marzo</translation>
    </message>
    <message>
        <source>April</source>
        <translation>abril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>mayo</translation>
    </message>
    <message>
        <source>June</source>
        <translation>junio</translation>
    </message>
    <message>
        <source>July</source>
        <translation>julio</translation>
    </message>
    <message>
        <source>August</source>
        <translation>agosto</translation>
    </message>
    <message>
        <source>September</source>
        <translation>septiembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>octubre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>noviembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>diciembre</translation>
    </message>
    <message>
        <source>first</source>
        <translation>primer</translation>
    </message>
    <message>
        <source>second</source>
        <translation>segundo</translation>
    </message>
    <message>
        <source>third</source>
        <translation>tercer</translation>
    </message>
    <message>
        <source>fourth</source>
        <translation>cuarto</translation>
    </message>
    <message>
        <source>last</source>
        <translation>último</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizada</translation>
    </message>
    <message>
        <source> on %1</source>
        <translation> el %1</translation>
    </message>
    <message>
        <source> on the %1 %2</source>
        <translation> el %1 %2</translation>
    </message>
    <message>
        <source> on day %1</source>
        <translation> el día %1</translation>
    </message>
    <message>
        <source> on %1 %2</source>
        <translation> el %1 de %2</translation>
    </message>
    <message>
        <source>, until %1</source>
        <translation>, hasta el %1</translation>
    </message>
    <message>
        <source>, once</source>
        <translation>, una vez</translation>
    </message>
    <message numerus="yes">
        <source>, %n times</source>
        <translation>
            <numerusform>, %n vez</numerusform>
            <numerusform>, %n veces</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunTimeError</name>
    <message>
        <source>File not found</source>
        <translation>Archivo no encontrado</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Acceso al archivo denegado</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lectura más allá del final del archivo</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disco lleno</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Error inesperado</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Error de E/S %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>«%1» no es una fecha válida</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«%1» no es un valor entero válido</translation>
    </message>
</context>
<context>
    <name>SearchResultsModel</name>
    <message>
        <source>Appointment</source>
        <translation>Cita</translation>
    </message>
    <message>
        <source>To Do</source>
        <translation>Tarea</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Repeating appointment</source>
        <translation>Cita periódica</translation>
    </message>
    <message>
        <source>Repeating To Do</source>
        <translation>Tarea periódica</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Text in a title or in the notes</source>
        <translation>Texto en un título o en las notas</translation>
    </message>
    <message>
        <source>Type the text to find.</source>
        <translation>Escriba el texto que desea buscar.</translation>
    </message>
    <message>
        <source>No item holds this text.</source>
        <translation>Ningún elemento contiene este texto.</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 elemento</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 elementos</translation>
    </message>
</context>
<context>
    <name>SyncWindow</name>
    <message>
        <source>Sync Settings</source>
        <translation>Configuración de sincronización</translation>
    </message>
    <message>
        <source>(unchanged)</source>
        <translation>(sin cambios)</translation>
    </message>
    <message>
        <source>The password is kept in the desktop&apos;s secret store, never in a file. Plain http:// is refused except to this computer.</source>
        <translation>La contraseña se guarda en el almacén de secretos del escritorio, nunca en un archivo. Se rechaza http:// sin cifrar salvo hacia este equipo.</translation>
    </message>
    <message>
        <source>The server address, the user name and the calendar are all needed.</source>
        <translation>Se necesitan la dirección del servidor, el nombre de usuario y el calendario.</translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store cannot keep the password (%1).<byte value="xd"/>Dayvex keeps it until it closes; dayvex --sync takes it from a file named by --password-file.</source>
        <translation>El almacén de secretos del escritorio no puede guardar la contraseña (%1).<byte value="xd"/>Dayvex la conserva hasta que se cierra; dayvex --sync la lee del archivo indicado con --password-file.</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Conectando...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Sincronizar</translation>
    </message>
    <message>
        <source>The sync did not finish:<byte value="xd"/>%1</source>
        <translation>La sincronización no terminó:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>&amp;Server address:</source>
        <translation>Dirección del &amp;servidor:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Nombre de &amp;usuario:</translation>
    </message>
    <message>
        <source>&amp;Calendar:</source>
        <translation>&amp;Calendario:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Contraseña:</translation>
    </message>
</context>
<context>
    <name>TPlannerCalendar</name>
    <message>
        <source>Last Year</source>
        <translation>Año anterior</translation>
    </message>
    <message>
        <source>Last Month</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>Mes siguiente</translation>
    </message>
    <message>
        <source>Next Year</source>
        <translation>Año siguiente</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>TSpeedBar</name>
    <message>
        <source>Customize Speedbar</source>
        <translation>Personalizar la barra de herramientas</translation>
    </message>
    <message>
        <source>&amp;Categories:</source>
        <translation>&amp;Categorías:</translation>
    </message>
    <message>
        <source>&amp;Available buttons:</source>
        <translation>&amp;Botones disponibles:</translation>
    </message>
    <message>
        <source>To add command buttons, drag and drop buttons onto the SpeedBar. To remove command buttons, drag them off of the SpeedBar.
A check box beside a button shows or hides it, too.</source>
        <translation>Para añadir botones, arrástrelos a la barra de herramientas. Para quitarlos, arrástrelos fuera de la barra.
La casilla junto a un botón también lo muestra u oculta.</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>About Dayvex</source>
        <translation>Acerca de Dayvex</translation>
    </message>
    <message>
        <source>Resources:</source>
        <translation>Recursos:</translation>
    </message>
    <message>
        <source>Free Memory:</source>
        <translation>Memoria libre:</translation>
    </message>
    <message>
        <source>Free Disk Space:</source>
        <translation>Espacio libre en disco:</translation>
    </message>
    <message>
        <source>Free File Handles:</source>
        <translation>Descriptores libres:</translation>
    </message>
    <message>
        <source>Memory: available of all memory.
Disk space: free on the data folder&apos;s disk.
File handles: left of this program&apos;s limit.</source>
        <translation>Memoria: disponible del total.
Disco: libre en el disco de los datos.
Descriptores: lo que queda del límite.</translation>
    </message>
    <message>
        <source>Close About Dayvex</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close about Dayvex...</source>
        <translation>Cerrar Acerca de Dayvex...</translation>
    </message>
    <message>
        <source>Version %1 for %2 %3</source>
        <translation>Versión %1 para %2 %3</translation>
    </message>
</context>
<context>
    <name>TfrmApptItem</name>
    <message>
        <source>Date - time stamp appointment notes</source>
        <translation>Insertar fecha y hora en las notas de la cita</translation>
    </message>
    <message>
        <source>Cancel Appointment Edit</source>
        <translation>Cancelar la edición de la cita</translation>
    </message>
    <message>
        <source>Cancel changes and return to Dayvex</source>
        <translation>Descartar los cambios y volver a Dayvex</translation>
    </message>
    <message>
        <source>Save Appointment Edit</source>
        <translation>Guardar la edición de la cita</translation>
    </message>
    <message>
        <source>Save changes and return to Dayvex</source>
        <translation>Guardar los cambios y volver a Dayvex</translation>
    </message>
    <message>
        <source>Appointment:</source>
        <translation>Cita:</translation>
    </message>
    <message>
        <source>Enter Appointment</source>
        <translation>Introducir la cita</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Hora:</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Appointment</source>
        <translation>Cita</translation>
    </message>
    <message>
        <source>&amp;Ends:</source>
        <translation>&amp;Fin:</translation>
    </message>
    <message>
        <source>The time the appointment ends, blank for none; a time before the start ends on the next day</source>
        <translation>La hora en que termina la cita, en blanco para ninguna; una hora anterior al inicio termina al día siguiente</translation>
    </message>
    <message>
        <source>E&amp;nd date:</source>
        <translation>Fecha de fi&amp;n:</translation>
    </message>
    <message>
        <source>The last day of an appointment without a time; blank for a single day</source>
        <translation>El último día de una cita sin hora; en blanco para un solo día</translation>
    </message>
    <message>
        <source>End date</source>
        <translation>Fecha de fin</translation>
    </message>
    <message>
        <source>&amp;Ends (%1):</source>
        <translation>&amp;Fin (%1):</translation>
    </message>
    <message>
        <source>&amp;Ends (next day):</source>
        <translation>&amp;Fin (día siguiente):</translation>
    </message>
    <message>
        <source>The end date is before the start date.</source>
        <translation>La fecha de fin es anterior a la fecha de inicio.</translation>
    </message>
    <message>
        <source>The end time must be a time of day, such as %1, or blank.</source>
        <translation>La hora de fin debe ser una hora del día, como %1, o estar en blanco.</translation>
    </message>
</context>
<context>
    <name>TfrmCalendar</name>
    <message>
        <source>Print Calendar</source>
        <translation>Imprimir el calendario</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>File menu...</source>
        <translation>Menú Archivo...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Tool bar menu...</source>
        <translation>Menú Barra de herramientas...</translation>
    </message>
    <message>
        <source>Your calendar has been printed.</source>
        <translation>Su calendario se ha impreso.</translation>
    </message>
</context>
<context>
    <name>TfrmDisplayAll</name>
    <message>
        <source>Display All</source>
        <translation>Mostrar todo</translation>
    </message>
    <message>
        <source>Delete Appointment</source>
        <translation>Eliminar la cita</translation>
    </message>
    <message>
        <source>Delete highlighted appointment</source>
        <translation>Eliminar la cita seleccionada</translation>
    </message>
    <message>
        <source>Undelete highlighted appointment</source>
        <translation>Recuperar la cita seleccionada</translation>
    </message>
    <message>
        <source>Delete To Do Item</source>
        <translation>Eliminar la tarea</translation>
    </message>
    <message>
        <source>Delete highlighted to do item</source>
        <translation>Eliminar la tarea seleccionada</translation>
    </message>
    <message>
        <source>Undelete highlighted to do item</source>
        <translation>Recuperar la tarea seleccionada</translation>
    </message>
    <message>
        <source>Close display all</source>
        <translation>Cerrar Mostrar todo</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>File menu...</source>
        <translation>Menú Archivo...</translation>
    </message>
    <message>
        <source>Tool Bar</source>
        <translation>Barra de herramientas</translation>
    </message>
    <message>
        <source>Tool bar menu...</source>
        <translation>Menú Barra de herramientas...</translation>
    </message>
    <message>
        <source>Close Display All</source>
        <translation>Cerrar Mostrar todo</translation>
    </message>
    <message>
        <source>Undo Delete</source>
        <translation>Deshacer eliminación</translation>
    </message>
    <message>
        <source>&amp;Delete Appointment</source>
        <translation>&amp;Eliminar la cita</translation>
    </message>
    <message>
        <source>&amp;Restore Appointment</source>
        <translation>&amp;Restaurar la cita</translation>
    </message>
    <message>
        <source>D&amp;elete To Do Item</source>
        <translation>&amp;Eliminar la tarea</translation>
    </message>
    <message>
        <source>Re&amp;store To Do Item</source>
        <translation>&amp;Restaurar la tarea</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Appointments</source>
        <translation>Citas</translation>
    </message>
    <message>
        <source>To Do Items</source>
        <translation>Tareas</translation>
    </message>
</context>
<context>
    <name>TfrmEdit</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Save Daily Journal</source>
        <translation>Guardar el diario</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Guardar &amp;como...</translation>
    </message>
    <message>
        <source>Save Daily Journal As...</source>
        <translation>Guardar el diario como...</translation>
    </message>
    <message>
        <source>Customize Tool Bar...</source>
        <translation>Personalizar la barra de herramientas...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimir...</translation>
    </message>
    <message>
        <source>Print Daily Journal...</source>
        <translation>Imprimir el diario...</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Close Daily Journal</source>
        <translation>Cerrar el diario</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cor&amp;tar</translation>
    </message>
    <message>
        <source>Cut current selection</source>
        <translation>Cortar la selección actual</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Copy current selection to clipboard</source>
        <translation>Copiar la selección actual al portapapeles</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Pegar</translation>
    </message>
    <message>
        <source>Paste selection from clipboard</source>
        <translation>Pegar desde el portapapeles</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>Delete current selection</source>
        <translation>Eliminar la selección actual</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Seleccionar &amp;todo</translation>
    </message>
    <message>
        <source>Select all text</source>
        <translation>Seleccionar todo el texto</translation>
    </message>
    <message>
        <source>&amp;Date - Time</source>
        <translation>&amp;Fecha - hora</translation>
    </message>
    <message>
        <source>Insert date - time into current document</source>
        <translation>Insertar fecha y hora en el documento</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>&amp;Izquierda</translation>
    </message>
    <message>
        <source>Left align daily journal</source>
        <translation>Alinear el diario a la izquierda</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>&amp;Derecha</translation>
    </message>
    <message>
        <source>Right align daily journal</source>
        <translation>Alinear el diario a la derecha</translation>
    </message>
    <message>
        <source>&amp;Center</source>
        <translation>&amp;Centrado</translation>
    </message>
    <message>
        <source>Center daily journal</source>
        <translation>Centrar el diario</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Fuente...</translation>
    </message>
    <message>
        <source>Change font in daily journal...</source>
        <translation>Cambiar la fuente del diario...</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Buscar...</translation>
    </message>
    <message>
        <source>Find text in daily journal...</source>
        <translation>Buscar texto en el diario...</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>Buscar &amp;siguiente</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Buscar siguiente</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>File menu...</source>
        <translation>Menú Archivo...</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>Edit menu...</source>
        <translation>Menú Editar...</translation>
    </message>
    <message>
        <source>&amp;Character</source>
        <translation>&amp;Carácter</translation>
    </message>
    <message>
        <source>Character menu...</source>
        <translation>Menú Carácter...</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Search menu...</source>
        <translation>Menú Buscar...</translation>
    </message>
    <message>
        <source>&amp;Tool Bar</source>
        <translation>&amp;Barra de herramientas</translation>
    </message>
    <message>
        <source>Tool bar menu...</source>
        <translation>Menú Barra de herramientas...</translation>
    </message>
    <message>
        <source>Save daily journal</source>
        <translation>Guardar el diario</translation>
    </message>
    <message>
        <source>Save Daily Journal As</source>
        <translation>Guardar el diario como</translation>
    </message>
    <message>
        <source>Save daily journal under a new name...</source>
        <translation>Guardar el diario con otro nombre...</translation>
    </message>
    <message>
        <source>Print Daily Journal</source>
        <translation>Imprimir el diario</translation>
    </message>
    <message>
        <source>Print daily journal...</source>
        <translation>Imprimir el diario...</translation>
    </message>
    <message>
        <source>Close daily journal</source>
        <translation>Cerrar el diario</translation>
    </message>
    <message>
        <source>Cut To Clipboard</source>
        <translation>Cortar al portapapeles</translation>
    </message>
    <message>
        <source>Cut selected text to clipboard</source>
        <translation>Cortar el texto seleccionado al portapapeles</translation>
    </message>
    <message>
        <source>Copy To Clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>Copy selected text to clipboard</source>
        <translation>Copiar el texto seleccionado al portapapeles</translation>
    </message>
    <message>
        <source>Paste From Clipboard</source>
        <translation>Pegar desde el portapapeles</translation>
    </message>
    <message>
        <source>Paste text from clipboard</source>
        <translation>Pegar texto desde el portapapeles</translation>
    </message>
    <message>
        <source>Delete Selected Text</source>
        <translation>Eliminar el texto seleccionado</translation>
    </message>
    <message>
        <source>Delete selected text</source>
        <translation>Eliminar el texto seleccionado</translation>
    </message>
    <message>
        <source>Select All Text</source>
        <translation>Seleccionar todo el texto</translation>
    </message>
    <message>
        <source>Date &amp; Time Stamp</source>
        <translation>Insertar fecha &amp; hora</translation>
    </message>
    <message>
        <source>Date - time stamp daily journal</source>
        <translation>Insertar fecha y hora en el diario</translation>
    </message>
    <message>
        <source>Left Alignment</source>
        <translation>Alineación a la izquierda</translation>
    </message>
    <message>
        <source>Left align text</source>
        <translation>Alinear el texto a la izquierda</translation>
    </message>
    <message>
        <source>Right Alignment</source>
        <translation>Alineación a la derecha</translation>
    </message>
    <message>
        <source>Right alignment text</source>
        <translation>Alinear el texto a la derecha</translation>
    </message>
    <message>
        <source>Center Alignment</source>
        <translation>Centrado</translation>
    </message>
    <message>
        <source>Center text</source>
        <translation>Centrar el texto</translation>
    </message>
    <message>
        <source>Change Font</source>
        <translation>Cambiar la fuente</translation>
    </message>
    <message>
        <source>Change daily journal font...</source>
        <translation>Cambiar la fuente del diario...</translation>
    </message>
    <message>
        <source>Find Text  </source>
        <translation>Buscar texto  </translation>
    </message>
    <message>
        <source>Find selected text in daily journal</source>
        <translation>Buscar el texto seleccionado en el diario</translation>
    </message>
    <message>
        <source>Find Next Match</source>
        <translation>Buscar la siguiente coincidencia</translation>
    </message>
    <message>
        <source>Find next occurence of selected text</source>
        <translation>Buscar la siguiente aparición del texto seleccionado</translation>
    </message>
    <message>
        <source>Text Edit</source>
        <translation>Editor de texto</translation>
    </message>
    <message>
        <source> (read only)</source>
        <translation> (sólo lectura)</translation>
    </message>
    <message>
        <source> bytes</source>
        <translation> bytes</translation>
    </message>
    <message>
        <source> Modified</source>
        <translation> Modificado</translation>
    </message>
    <message>
        <source>Text Files (*.TXT *.txt);;All Files (*)</source>
        <translation>Archivos de texto (*.TXT *.txt);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Save Changes to &quot;%1&quot;?</source>
        <translation>¿Guardar los cambios en «%1»?</translation>
    </message>
    <message>
        <source>Cannot find &quot;%1&quot;.</source>
        <translation>No se encuentra «%1».</translation>
    </message>
    <message>
        <source>File Menu</source>
        <translation>Menú Archivo</translation>
    </message>
    <message>
        <source>Edit Menu</source>
        <translation>Menú Editar</translation>
    </message>
    <message>
        <source>Character Menu</source>
        <translation>Menú Carácter</translation>
    </message>
    <message>
        <source>Search Menu</source>
        <translation>Menú Buscar</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Cannot load the day-mark bitmap %1: File not found</source>
        <translation>No se puede cargar el mapa de bits de marca del día %1: archivo no encontrado</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>&amp;Backup...</source>
        <translation>Copia de &amp;seguridad...</translation>
    </message>
    <message>
        <source>Backup Dayvex database...</source>
        <translation>Hacer copia de seguridad de la base de datos de Dayvex...</translation>
    </message>
    <message>
        <source>&amp;Restore...</source>
        <translation>&amp;Restaurar...</translation>
    </message>
    <message>
        <source>Restore Dayvex database...</source>
        <translation>Restaurar la base de datos de Dayvex...</translation>
    </message>
    <message>
        <source>Customize tool bar...</source>
        <translation>Personalizar la barra de herramientas...</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Con&amp;figurar impresora...</translation>
    </message>
    <message>
        <source>Setup Win 3.x Printer...</source>
        <translation>Configurar la impresora...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Exit Dayvex</source>
        <translation>Salir de Dayvex</translation>
    </message>
    <message>
        <source>&amp;Import iCalendar...</source>
        <translation>&amp;Importar iCalendar...</translation>
    </message>
    <message>
        <source>Add the items of a calendar file...</source>
        <translation>Añadir los elementos de un archivo de calendario...</translation>
    </message>
    <message>
        <source>&amp;Export iCalendar...</source>
        <translation>E&amp;xportar iCalendar...</translation>
    </message>
    <message>
        <source>Write every item to a calendar file...</source>
        <translation>Escribir todos los elementos en un archivo de calendario...</translation>
    </message>
    <message>
        <source>S&amp;ynchronize</source>
        <translation>S&amp;incronizar</translation>
    </message>
    <message>
        <source>Synchronize with the calendar server</source>
        <translation>Sincronizar con el servidor de calendario</translation>
    </message>
    <message>
        <source>Sync Se&amp;ttings...</source>
        <translation>Con&amp;figuración de sincronización...</translation>
    </message>
    <message>
        <source>Calendar server, user name and password...</source>
        <translation>Servidor de calendario, nombre de usuario y contraseña...</translation>
    </message>
    <message>
        <source>Appointments</source>
        <translation>Citas</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Nuevo...</translation>
    </message>
    <message>
        <source>Add new appointment...</source>
        <translation>Añadir una cita nueva...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Editar...</translation>
    </message>
    <message>
        <source>Edit highlighted appointment...</source>
        <translation>Editar la cita seleccionada...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>Delete highlighted appointment</source>
        <translation>Eliminar la cita seleccionada</translation>
    </message>
    <message>
        <source>No&amp;tes...</source>
        <translation>No&amp;tas...</translation>
    </message>
    <message>
        <source>Display appointment notes...</source>
        <translation>Mostrar las notas de la cita...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimir...</translation>
    </message>
    <message>
        <source>Print appointment list...</source>
        <translation>Imprimir la lista de citas...</translation>
    </message>
    <message>
        <source>D&amp;one</source>
        <translation>&amp;Hecho</translation>
    </message>
    <message>
        <source>Mark appointment as done</source>
        <translation>Marcar la cita como hecha</translation>
    </message>
    <message>
        <source>To Do Items</source>
        <translation>Tareas</translation>
    </message>
    <message>
        <source>Add new to do item...</source>
        <translation>Añadir una tarea nueva...</translation>
    </message>
    <message>
        <source>Edit highlighted to do item...</source>
        <translation>Editar la tarea seleccionada...</translation>
    </message>
    <message>
        <source>Delete highlighted to do item</source>
        <translation>Eliminar la tarea seleccionada</translation>
    </message>
    <message>
        <source>Display to do item notes...</source>
        <translation>Mostrar las notas de la tarea...</translation>
    </message>
    <message>
        <source>Print current to do items...</source>
        <translation>Imprimir las tareas actuales...</translation>
    </message>
    <message>
        <source>Mark to do item as done</source>
        <translation>Marcar la tarea como hecha</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Today&apos;s Date</source>
        <translation>Fecha de hoy</translation>
    </message>
    <message>
        <source>Return to today&apos;s date</source>
        <translation>Volver a la fecha de hoy</translation>
    </message>
    <message>
        <source>Display daily journal...</source>
        <translation>Mostrar el diario...</translation>
    </message>
    <message>
        <source>Display all appts and to do items...</source>
        <translation>Mostrar todas las citas y tareas...</translation>
    </message>
    <message>
        <source>Print calendar...</source>
        <translation>Imprimir el calendario...</translation>
    </message>
    <message>
        <source>Dayvex preferences...</source>
        <translation>Preferencias de Dayvex...</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Buscar...</translation>
    </message>
    <message>
        <source>Find appointments and to do items...</source>
        <translation>Buscar citas y tareas...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>&amp;Contents...</source>
        <translation>&amp;Contenido...</translation>
    </message>
    <message>
        <source>Help contents...</source>
        <translation>Contenido de la ayuda...</translation>
    </message>
    <message>
        <source>&amp;Search For Help On...</source>
        <translation>&amp;Buscar ayuda sobre...</translation>
    </message>
    <message>
        <source>Search for help on...</source>
        <translation>Buscar ayuda sobre...</translation>
    </message>
    <message>
        <source>&amp;How to Use Help...</source>
        <translation>&amp;Cómo usar la ayuda...</translation>
    </message>
    <message>
        <source>How to use help...</source>
        <translation>Cómo usar la ayuda...</translation>
    </message>
    <message>
        <source>About Dayvex...</source>
        <translation>Acerca de Dayvex...</translation>
    </message>
    <message>
        <source>Tool Bars</source>
        <translation>Barras de herramientas</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>File menu</source>
        <translation>Menú Archivo</translation>
    </message>
    <message>
        <source>&amp;Appointments</source>
        <translation>&amp;Citas</translation>
    </message>
    <message>
        <source>Appointments menu</source>
        <translation>Menú Citas</translation>
    </message>
    <message>
        <source>&amp;To Do Items</source>
        <translation>&amp;Tareas</translation>
    </message>
    <message>
        <source>To do items menu</source>
        <translation>Menú Tareas</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>Options menu</source>
        <translation>Menú Opciones</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Help menu</source>
        <translation>Menú Ayuda</translation>
    </message>
    <message>
        <source>Tool &amp;Bars</source>
        <translation>&amp;Barras</translation>
    </message>
    <message>
        <source>Tool bars menu</source>
        <translation>Menú Barras de herramientas</translation>
    </message>
    <message>
        <source>New Appointment</source>
        <translation>Nueva cita</translation>
    </message>
    <message>
        <source>Edit Highlighted Appointment</source>
        <translation>Editar la cita seleccionada</translation>
    </message>
    <message>
        <source>Delete Appointment</source>
        <translation>Eliminar la cita</translation>
    </message>
    <message>
        <source>View Appointment Notes</source>
        <translation>Ver las notas de la cita</translation>
    </message>
    <message>
        <source>Print Appointments</source>
        <translation>Imprimir las citas</translation>
    </message>
    <message>
        <source>Mark Appointment as Done</source>
        <translation>Marcar la cita como hecha</translation>
    </message>
    <message>
        <source>New To Do Item</source>
        <translation>Nueva tarea</translation>
    </message>
    <message>
        <source>Edit Highlighted To Do Item</source>
        <translation>Editar la tarea seleccionada</translation>
    </message>
    <message>
        <source>Delete To Do Item</source>
        <translation>Eliminar la tarea</translation>
    </message>
    <message>
        <source>View To Do Item Notes</source>
        <translation>Ver las notas de la tarea</translation>
    </message>
    <message>
        <source>Print To Do Items</source>
        <translation>Imprimir las tareas</translation>
    </message>
    <message>
        <source>Mark To Do Item as Done</source>
        <translation>Marcar la tarea como hecha</translation>
    </message>
    <message>
        <source>Are you sure you wish to delete this Appointment?</source>
        <translation>¿Seguro que desea eliminar esta cita?</translation>
    </message>
    <message>
        <source>Are you sure you wish to delete this To Do Item?</source>
        <translation>¿Seguro que desea eliminar esta tarea?</translation>
    </message>
    <message>
        <source>Your appointment with %1 is due at %2</source>
        <translation>Su cita «%1» es a las %2</translation>
    </message>
    <message>
        <source>&amp;Customize Tool Bar...</source>
        <translation>&amp;Personalizar la barra de herramientas...</translation>
    </message>
    <message>
        <source>&amp;Today&apos;s Date</source>
        <translation>&amp;Fecha de hoy</translation>
    </message>
    <message>
        <source>Daily &amp;Journal...</source>
        <translation>&amp;Diario...</translation>
    </message>
    <message>
        <source>&amp;Display All...</source>
        <translation>&amp;Mostrar todo...</translation>
    </message>
    <message>
        <source>&amp;Print Calendar...</source>
        <translation>&amp;Imprimir el calendario...</translation>
    </message>
    <message>
        <source>Pr&amp;eferences...</source>
        <translation>&amp;Preferencias...</translation>
    </message>
    <message>
        <source>&amp;About Dayvex...</source>
        <translation>&amp;Acerca de Dayvex...</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Undo the last Done or Delete</source>
        <translation>Deshacer el último Hecho o Eliminar</translation>
    </message>
    <message>
        <source>File Menu</source>
        <translation>Menú Archivo</translation>
    </message>
    <message>
        <source>Options Menu</source>
        <translation>Menú Opciones</translation>
    </message>
    <message>
        <source>Help Menu</source>
        <translation>Menú Ayuda</translation>
    </message>
    <message>
        <source>Backup Dayvex</source>
        <translation>Copia de seguridad de Dayvex</translation>
    </message>
    <message>
        <source>Restore Dayvex</source>
        <translation>Restaurar Dayvex</translation>
    </message>
    <message>
        <source>Customize Tool Bar</source>
        <translation>Personalizar la barra de herramientas</translation>
    </message>
    <message>
        <source>Setup Printer</source>
        <translation>Configurar la impresora</translation>
    </message>
    <message>
        <source>Daily Journal</source>
        <translation>Diario</translation>
    </message>
    <message>
        <source>Find Items</source>
        <translation>Buscar elementos</translation>
    </message>
    <message>
        <source>Display All</source>
        <translation>Mostrar todo</translation>
    </message>
    <message>
        <source>Print Calendar</source>
        <translation>Imprimir el calendario</translation>
    </message>
    <message>
        <source>Dayvex Preferences</source>
        <translation>Preferencias de Dayvex</translation>
    </message>
    <message>
        <source>Help Contents</source>
        <translation>Contenido de la ayuda</translation>
    </message>
    <message>
        <source>Search For Help On</source>
        <translation>Buscar ayuda sobre</translation>
    </message>
    <message>
        <source>How to Use Help</source>
        <translation>Cómo usar la ayuda</translation>
    </message>
    <message>
        <source>About Dayvex</source>
        <translation>Acerca de Dayvex</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendario</translation>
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
        <translation>Cambiar el color del calendario...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>Change background color...</source>
        <translation>Cambiar el color de fondo...</translation>
    </message>
    <message>
        <source>Fore</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Change foreground color...</source>
        <translation>Cambiar el color del texto...</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Resalt.</translation>
    </message>
    <message>
        <source>Change highlight color...</source>
        <translation>Cambiar el color de resaltado...</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Borde</translation>
    </message>
    <message>
        <source>Change border color...</source>
        <translation>Cambiar el color del borde...</translation>
    </message>
    <message>
        <source>M Back</source>
        <translation>M Fondo</translation>
    </message>
    <message>
        <source>Change marked back color...</source>
        <translation>Cambiar el color de fondo de los días marcados...</translation>
    </message>
    <message>
        <source>Nav</source>
        <translation>Nav</translation>
    </message>
    <message>
        <source>Change navigation keys color...</source>
        <translation>Cambiar el color de las teclas de navegación...</translation>
    </message>
    <message>
        <source>3D L</source>
        <translation>3D L</translation>
    </message>
    <message>
        <source>Change 3D light color...</source>
        <translation>Cambiar el color de luz 3D...</translation>
    </message>
    <message>
        <source>3D S</source>
        <translation>3D S</translation>
    </message>
    <message>
        <source>Change 3D shadow color...</source>
        <translation>Cambiar el color de sombra 3D...</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Change calendar month font...</source>
        <translation>Cambiar la fuente del mes...</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Change calendar year font...</source>
        <translation>Cambiar la fuente del año...</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>Change calendar day font...</source>
        <translation>Cambiar la fuente de los días...</translation>
    </message>
    <message>
        <source>N Key</source>
        <translation>Tecla N</translation>
    </message>
    <message>
        <source>Change navigation keys font...</source>
        <translation>Cambiar la fuente de las teclas de navegación...</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Change day title font...</source>
        <translation>Cambiar la fuente de los títulos de los días...</translation>
    </message>
    <message>
        <source>Change highlighted day font...</source>
        <translation>Cambiar la fuente del día resaltado...</translation>
    </message>
    <message>
        <source>M Days</source>
        <translation>Días M</translation>
    </message>
    <message>
        <source>Change marked days font...</source>
        <translation>Cambiar la fuente de los días marcados...</translation>
    </message>
    <message>
        <source>Dayvex Preferences</source>
        <translation>Preferencias de Dayvex</translation>
    </message>
    <message>
        <source>Close Preferences</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close preferences - return to Dayvex</source>
        <translation>Cerrar las preferencias - volver a Dayvex</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation>&amp;General</translation>
    </message>
    <message>
        <source>General preferences</source>
        <translation>Preferencias generales</translation>
    </message>
    <message>
        <source>Control &amp;Bar</source>
        <translation>&amp;Control</translation>
    </message>
    <message>
        <source>Change calendar control bar</source>
        <translation>Cambiar la barra de control del calendario</translation>
    </message>
    <message>
        <source>Color &amp;Fonts</source>
        <translation>C&amp;olores/fuentes</translation>
    </message>
    <message>
        <source>Change calendar colors and fonts</source>
        <translation>Cambiar los colores y las fuentes del calendario</translation>
    </message>
    <message>
        <source>&amp;Miscellaneous</source>
        <translation>&amp;Varios</translation>
    </message>
    <message>
        <source>Change miscellaneous preferences</source>
        <translation>Cambiar preferencias varias</translation>
    </message>
    <message>
        <source>&amp;Languages</source>
        <translation>&amp;Idiomas</translation>
    </message>
    <message>
        <source>Change calendar display languages</source>
        <translation>Cambiar el idioma del calendario</translation>
    </message>
    <message>
        <source>&amp;Title Bar</source>
        <translation>&amp;Título</translation>
    </message>
    <message>
        <source>Change calendar title bar</source>
        <translation>Cambiar la barra de título del calendario</translation>
    </message>
    <message>
        <source>&amp;Day Text</source>
        <translation>&amp;Texto del día</translation>
    </message>
    <message>
        <source>Change calendar day text display</source>
        <translation>Cambiar la presentación del texto del día</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Close Dayvex preferences</source>
        <translation>Cerrar las preferencias de Dayvex</translation>
    </message>
    <message>
        <source>Tool Bar</source>
        <translation>Barra de herramientas</translation>
    </message>
    <message>
        <source>File menu...</source>
        <translation>Menú Archivo...</translation>
    </message>
    <message>
        <source>Tool bar menu...</source>
        <translation>Menú Barra de herramientas...</translation>
    </message>
    <message>
        <source>12 Hour</source>
        <translation>12 horas</translation>
    </message>
    <message>
        <source>Set time to a 12 hour clock</source>
        <translation>Hora en formato de 12 horas</translation>
    </message>
    <message>
        <source>24 Hour</source>
        <translation>24 horas</translation>
    </message>
    <message>
        <source>Set time to a 24 hour clock</source>
        <translation>Hora en formato de 24 horas</translation>
    </message>
    <message>
        <source>Turned On</source>
        <translation>Activadas</translation>
    </message>
    <message>
        <source>Turn button hints on</source>
        <translation>Activar las sugerencias de los botones</translation>
    </message>
    <message>
        <source>Turned Off</source>
        <translation>Desactivadas</translation>
    </message>
    <message>
        <source>Turn button hints off</source>
        <translation>Desactivar las sugerencias de los botones</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarma</translation>
    </message>
    <message>
        <source>Set alarm before appointment:</source>
        <translation>Alarma antes de la cita:</translation>
    </message>
    <message>
        <source>Hours:</source>
        <translation>Horas:</translation>
    </message>
    <message>
        <source>Minutes:</source>
        <translation>Minutos:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Button Hints</source>
        <translation>Sugerencias</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Display a normal calendar control bar</source>
        <translation>Mostrar una barra de control normal</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avanzada</translation>
    </message>
    <message>
        <source>Display advanced calendar control bar</source>
        <translation>Mostrar una barra de control avanzada</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Remove control bar from calendar</source>
        <translation>Quitar la barra de control del calendario</translation>
    </message>
    <message>
        <source>Control Bar Style</source>
        <translation>Estilo de la barra de control</translation>
    </message>
    <message>
        <source>Determine number of advance buttons in calendar control bar</source>
        <translation>Número de botones de avance en la barra de control</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Botones</translation>
    </message>
    <message>
        <source>Control Bar Hints</source>
        <translation>Sugerencias de la barra</translation>
    </message>
    <message>
        <source>Turn calendar control bar hints on or off</source>
        <translation>Activar o desactivar las sugerencias de la barra de control</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Position control bar at top of calendar</source>
        <translation>Barra de control en la parte superior del calendario</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Position control bar at bottom of calendar</source>
        <translation>Barra de control en la parte inferior del calendario</translation>
    </message>
    <message>
        <source>Set calendar control bar height</source>
        <translation>Altura de la barra de control</translation>
    </message>
    <message>
        <source>Control Bar Position</source>
        <translation>Posición de la barra de control</translation>
    </message>
    <message>
        <source>Control Bar Height</source>
        <translation>Altura de la barra de control</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Colores</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Fuentes</translation>
    </message>
    <message>
        <source>Three D</source>
        <translation>Tridimensional</translation>
    </message>
    <message>
        <source>Display calendar as 2 or 3-D</source>
        <translation>Mostrar el calendario plano o en 3D</translation>
    </message>
    <message>
        <source>Display border around calendar</source>
        <translation>Mostrar un borde alrededor del calendario</translation>
    </message>
    <message>
        <source>Day Titles</source>
        <translation>Títulos de los días</translation>
    </message>
    <message>
        <source>Show day titles on calendar</source>
        <translation>Mostrar los títulos de los días en el calendario</translation>
    </message>
    <message>
        <source>Day Border</source>
        <translation>Borde de los días</translation>
    </message>
    <message>
        <source>Show border around day titles</source>
        <translation>Mostrar un borde alrededor de los títulos de los días</translation>
    </message>
    <message>
        <source>Choose number of letters in day titles</source>
        <translation>Número de letras de los títulos de los días</translation>
    </message>
    <message>
        <source>Choose which day of the week to start calendar on</source>
        <translation>Primer día de la semana del calendario</translation>
    </message>
    <message>
        <source>Letters in Day Title:</source>
        <translation>Letras del título del día:</translation>
    </message>
    <message>
        <source>Start week on (0-6):</source>
        <translation>La semana empieza el (0-6):</translation>
    </message>
    <message>
        <source>&amp;Misc</source>
        <translation>&amp;Varios</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>Change calendar to English</source>
        <translation>Calendario en inglés</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Change calendar to Spanish</source>
        <translation>Calendario en español</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Francés</translation>
    </message>
    <message>
        <source>Change Calendar to French</source>
        <translation>Calendario en francés</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Change calendar to custom language</source>
        <translation>Calendario con nombres personalizados</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Enero</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Febrero</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Marzo</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Abril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mayo</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Junio</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Julio</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Septiembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Octubre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Noviembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Diciembre</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Domingo</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Lunes</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Martes</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Miércoles</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jueves</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Viernes</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sábado</translation>
    </message>
    <message>
        <source>Month 1</source>
        <translation>Mes 1</translation>
    </message>
    <message>
        <source>Month 2</source>
        <translation>Mes 2</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>No calendar title bar</source>
        <translation>Sin barra de título</translation>
    </message>
    <message>
        <source>Month &amp;&amp; Year</source>
        <translation>Mes &amp;&amp; año</translation>
    </message>
    <message>
        <source>Month and year in calendar title bar</source>
        <translation>Mes y año en la barra de título</translation>
    </message>
    <message>
        <source>Month Only</source>
        <translation>Sólo el mes</translation>
    </message>
    <message>
        <source>Month only in calendar title bar</source>
        <translation>Sólo el mes en la barra de título</translation>
    </message>
    <message>
        <source>Year Only</source>
        <translation>Sólo el año</translation>
    </message>
    <message>
        <source>Year only in calendar title bar</source>
        <translation>Sólo el año en la barra de título</translation>
    </message>
    <message>
        <source>Formatted</source>
        <translation>Con formato</translation>
    </message>
    <message>
        <source>Use formatted date as calendar title bar display</source>
        <translation>Fecha con formato en la barra de título</translation>
    </message>
    <message>
        <source>Date Format</source>
        <translation>Formato de fecha</translation>
    </message>
    <message>
        <source>Custom:</source>
        <translation>Personalizado:</translation>
    </message>
    <message>
        <source>Change calendar title bar height</source>
        <translation>Cambiar la altura de la barra de título</translation>
    </message>
    <message>
        <source>Title Bar Style</source>
        <translation>Estilo de la barra de título</translation>
    </message>
    <message>
        <source>Title Bar Height:</source>
        <translation>Altura de la barra de título:</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Remind me when Dayvex is closed</source>
        <translation>Recordarme cuando Dayvex esté cerrado</translation>
    </message>
    <message>
        <source>Show reminders as desktop notifications while no Dayvex window is open</source>
        <translation>Mostrar los recordatorios como notificaciones del escritorio mientras no haya ninguna ventana de Dayvex abierta</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Alemán</translation>
    </message>
    <message>
        <source>Change calendar to German</source>
        <translation>Cambiar el calendario a alemán</translation>
    </message>
</context>
<context>
    <name>TfrmToDoList</name>
    <message>
        <source>Date - time stamp to do item notes</source>
        <translation>Insertar fecha y hora en las notas de la tarea</translation>
    </message>
    <message>
        <source>Cancel/Exit To Do Item Edit|</source>
        <translation>Cancelar/salir de la edición de la tarea|</translation>
    </message>
    <message>
        <source>Cancel and exit to do item edit</source>
        <translation>Cancelar y salir de la edición de la tarea</translation>
    </message>
    <message>
        <source>Save/Exit To Do Item Edit</source>
        <translation>Guardar/salir de la edición de la tarea</translation>
    </message>
    <message>
        <source>Save and exit to do item edit</source>
        <translation>Guardar y salir de la edición de la tarea</translation>
    </message>
    <message>
        <source>To Do Item:</source>
        <translation>Tarea:</translation>
    </message>
    <message>
        <source>Enter To Do Item</source>
        <translation>Introducir la tarea</translation>
    </message>
    <message>
        <source>Date Started:</source>
        <translation>Fecha de inicio:</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Prioridad</translation>
    </message>
    <message>
        <source>To Do Item</source>
        <translation>Tarea</translation>
    </message>
    <message>
        <source>Due:</source>
        <translation>Vence:</translation>
    </message>
    <message>
        <source>The day the item is due; blank for none</source>
        <translation>El día en que vence la tarea; en blanco para ninguno</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Vence</translation>
    </message>
</context>
<context>
    <name>ToDoPriority</name>
    <message>
        <source>Critical</source>
        <translation>Crítica</translation>
    </message>
    <message>
        <source>Important</source>
        <translation>Importante</translation>
    </message>
    <message>
        <source>Should be done</source>
        <translation>Debería hacerse</translation>
    </message>
    <message>
        <source>Get around to it</source>
        <translation>Cuando haya tiempo</translation>
    </message>
    <message>
        <source>Telephone</source>
        <translation>Llamar</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecha</translation>
    </message>
</context>
<context>
    <name>dayvex::ToolBarMenu</name>
    <message>
        <source>I&amp;Explorer Style</source>
        <translation>Estilo &amp;Explorer</translation>
    </message>
    <message>
        <source>Display tool bar with flat buttons</source>
        <translation>Mostrar la barra de herramientas con botones planos</translation>
    </message>
    <message>
        <source>&amp;Standard</source>
        <translation>&amp;Estándar</translation>
    </message>
    <message>
        <source>Display tool bar with raised buttons</source>
        <translation>Mostrar la barra de herramientas con botones en relieve</translation>
    </message>
</context>
</TS>
