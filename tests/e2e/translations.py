#!/usr/bin/env python3
"""The windows in the user's language: the program started with LANGUAGE set, read through
the real accessibility bus as a screen reader reads it.

The program runs on a virtual X screen with a private session bus, its clock frozen on a day
with one appointment and one to-do item, and LANGUAGE=<language> (LANG stays C, so only the
interface language changes). The driver checks, in that language:

1. The menu bar's captions, the names of the day lists, of the calendar and its buttons, the
   list headers and the tool-bar commands.
2. The selected calendar cell, read with its date and what the day holds.
3. F1 opens the help window on the contents page of that language.
4. Ctrl+Comma opens Preferences with its title and page tabs in that language.

Exit code 0: passed; 1: failed (the failing step is printed); 77: skipped, because Xvfb,
xdotool, dbus-daemon, the faketime library or pyatspi is missing.
"""

import sys
import time

import accessibility
import usersession
from usersession import StepFailed

# What each language shows; the day is Tuesday 5 March 2024 with one item of each kind.
EXPECTED = {
    "de": {
        "menus": ["Datei", "Termine", "Aufgaben", "Optionen", "Hilfe", "Symbolleisten"],
        "buttons": ["Heutiges Datum", "Tagebuch", "Alle anzeigen", "Neuer Termin",
                    "Voriger Monat", "Nächster Monat"],
        "lists": ["Termine", "Aufgaben"],
        "calendar": "Kalender",
        "headers": ["1 Termin", "1 Aufgabe"],
        "cell": "Dienstag 5 März 2024, 1 Termin, 1 Aufgabe",
        "help": ("Dayvex-Hilfe", "Inhalt der Dayvex-Hilfe"),
        "preferences": ("Dayvex-Einstellungen", ["Allgemein", "Steuerung", "Sprachen"]),
    },
    "fr": {
        "menus": ["Fichier", "Rendez-vous", "Tâches", "Options", "Aide", "Barres"],
        "buttons": ["Date du jour", "Journal quotidien", "Tout afficher",
                    "Nouveau rendez-vous", "Mois précédent", "Mois suivant"],
        "lists": ["Rendez-vous", "Tâches"],
        "calendar": "Calendrier",
        "headers": ["1 rendez-vous", "1 tâche"],
        "cell": "mardi 5 mars 2024, 1 rendez-vous, 1 tâche",
        "help": ("Aide de Dayvex", "Sommaire de l'aide de Dayvex"),
        "preferences": ("Préférences de Dayvex", ["Général", "Contrôle", "Langues"]),
    },
    "es": {
        "menus": ["Archivo", "Citas", "Tareas", "Opciones", "Ayuda", "Barras"],
        "buttons": ["Fecha de hoy", "Diario", "Mostrar todo", "Nueva cita", "Mes anterior",
                    "Mes siguiente"],
        "lists": ["Citas", "Tareas"],
        "calendar": "Calendario",
        "headers": ["1 cita", "1 tarea"],
        "cell": "martes 5 marzo 2024, 1 cita, 1 tarea",
        "help": ("Ayuda de Dayvex", "Contenido de la ayuda de Dayvex"),
        "preferences": ("Preferencias de Dayvex", ["General", "Control", "Idiomas"]),
    },
}


def title_pattern(title):
    """A window title as the window system's search takes it: it matches the title's bytes,
    so each letter beyond ASCII (two bytes or more) is left to a wildcard."""
    return "^%s$" % "".join(c if ord(c) < 128 else ".+" for c in title)


def shown(name):
    """A name as a command's caption reads without its trailing dots."""
    return name.rstrip(".").rstrip("\u2026").strip()


class TranslatedSession(accessibility.AccessibilitySession):

    def start(self, cmd, env, **kw):
        # The program, and only the program, runs in the language under test.
        if cmd and cmd[0] == self.args.program:
            env = dict(env, LANGUAGE=self.args.language)
        return super().start(cmd, env, **kw)

    def wait_names(self, role, wanted):
        """The names of the program's nodes of role, read again until they hold all of wanted
        (a window that just opened fills its tree in a moment) or five seconds have passed."""
        found = []
        end = time.monotonic() + min(5.0, self.remaining())
        while not all(w in found for w in wanted) and time.monotonic() < end:
            found = [n.name for n in self.walk(self.application()) if n.getRole() == role]
            time.sleep(0.2)
        return found

    def names(self, roles):
        return [n.name for n in self.walk(self.app_node)
                if n.getRole() in roles and self.showing(n)]

    def run(self):
        import pyatspi
        self.pyatspi = pyatspi
        want = EXPECTED[self.args.language]
        self.start_x()
        self.start_bus()
        self.seed()
        self.start_program()

        def main_window():
            self.main = self.find_window("^Dayvex$", timeout=10.0)
            if not self.main:
                raise StepFailed("the main window did not appear")
            self.app_node = self.application()
            buttons = {shown(n) for n in self.names({pyatspi.ROLE_PUSH_BUTTON})}
            missing = [b for b in want["menus"] + want["buttons"] if b not in buttons]
            if missing:
                raise StepFailed("no buttons named %s (found %s)" % (missing, sorted(buttons)))
            lists = self.names({pyatspi.ROLE_LIST})
            if sorted(n for n in lists if n in want["lists"]) != sorted(want["lists"]):
                raise StepFailed("the lists are named %s, not %s" % (lists, want["lists"]))
            tables = self.names({pyatspi.ROLE_TABLE})
            if want["calendar"] not in tables:
                raise StepFailed("no table named %r (found %s)" % (want["calendar"], tables))
            labels = self.names({pyatspi.ROLE_LABEL})
            missing = [h for h in want["headers"] if h not in labels]
            if missing:
                raise StepFailed("no headers %s (labels %s)" % (missing, labels))
            print("  menus %s, lists %s" % (want["menus"], lists))
        self.step(1, "main-window", main_window)

        def cell():
            cal = [n for n in self.walk(self.app_node)
                   if n.getRole() == pyatspi.ROLE_TABLE and n.name == want["calendar"]][0]
            t = cal.queryTable()
            selected = [t.getAccessibleAt(r, c).name for r in range(6) for c in range(7)
                        if t.getAccessibleAt(r, c).getState().contains(pyatspi.STATE_SELECTED)]
            if selected != [want["cell"]]:
                raise StepFailed("the selected cell reads %r, not [%r]" % (selected, want["cell"]))
            print("  selected cell: %s" % want["cell"])
        self.step(2, "calendar-cell", cell)

        def help_window():
            self.focus(self.main)
            self.xdo("key", "--clearmodifiers", "F1")
            title, contents = want["help"]
            if not self.find_window(title_pattern(title), timeout=5.0):
                raise StepFailed("F1 opened no window titled %r" % title)
            items = self.wait_names(pyatspi.ROLE_LIST_ITEM, [contents])
            if contents not in items:
                raise StepFailed("the help contents hold no %r (found %s)" % (contents, items))
        self.step(3, "help-window", help_window)

        def preferences():
            self.focus(self.main)
            self.xdo("key", "--clearmodifiers", "ctrl+comma")
            title, tabs = want["preferences"]
            if not self.find_window(title_pattern(title), timeout=5.0):
                raise StepFailed("Ctrl+Comma opened no window titled %r" % title)
            found = self.wait_names(pyatspi.ROLE_PAGE_TAB, tabs)
            missing = [t for t in tabs if t not in found]
            if missing:
                raise StepFailed("Preferences has no pages %s (found %s)" % (missing, found))
        self.step(4, "preferences", preferences)


def main():
    try:
        import pyatspi  # noqa: F401
        also_missing = ()
    except ImportError:
        also_missing = ("python3-pyatspi",)

    def language(parser):
        parser.add_argument("--language", required=True, choices=sorted(EXPECTED))
    return usersession.run_session_program(
        __doc__.splitlines()[0], TranslatedSession,
        ("xvfb", "xdotool", "dbus_daemon", "faketime"), "the data files", also_missing,
        language)


if __name__ == "__main__":
    sys.exit(main())
