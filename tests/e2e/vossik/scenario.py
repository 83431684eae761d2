"""What every Vossik scenario needs: the command line its test gives, a fresh copy of the demo project
to run in, running its script with cadhost and comparing the dumps with NAME.expected, looking facts
up in a dump, reading an output back with an independent reader, and noting each failed check.

A family's file of checks ends with `scenario.main({NAME: function})`; its test runs it as

    check_FAMILY.py NAME CADHOST MODULES SCRIPTS DEMO WORK DRAWINGS [--update]

(the module folder, this folder with the scripts, the demo project, the scratch folder, the demo
project's drawings made at build time, laid over each copy; `--update` writes the dumps over the
expected files instead of comparing). The scenario runs, every check is made, and the failed ones
end the program with their messages; a script cadhost cannot finish, or a check that breaks, ends the
scenario there, after what failed before."""

import os
import shutil
import sqlite3
import subprocess
import sys
import traceback
from dataclasses import dataclass

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import dump_check  # noqa: E402  (the shared helper one folder up)


@dataclass
class Setup:
    cadhost: str
    modules: str
    scripts: str
    demo: str
    work: str
    drawings: str
    update: bool


setup = None
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def exists(path, message):
    """Whether the output file was written; a failed check with the message when it was not."""
    check(os.path.exists(path), message)
    return os.path.exists(path)


def project(script):
    """The fresh copy of the demo project the script runs in."""
    return os.path.join(setup.work, os.path.splitext(script)[0])


def demo_folder(script):
    """The demo project's folder (Projects/Demo) in the script's copy."""
    return os.path.join(project(script), "Projects", "Demo")


def fresh_project(script, prepare=None):
    """A fresh copy of the demo project for the script; `prepare` changes the demo project's folder."""
    folder = project(script)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(setup.demo, folder)
    shutil.copytree(setup.drawings, folder, dirs_exist_ok=True)
    if prepare:
        prepare(os.path.join(folder, "Projects", "Demo"))
    return folder


def run_in(folder, script):
    """Runs the script of this folder with cadhost in the project copy and returns its output; a
    failed run ends the scenario with cadhost's output."""
    return dump_check.run_cadhost(setup.cadhost, setup.modules, folder, os.path.join(setup.scripts, script))


def run(script, prepare=None):
    """Runs the script in a fresh project, compares its dumps with the expected file and returns
    cadhost's output and the dumps, parsed. `prepare` changes the demo project's folder first."""
    output = run_in(fresh_project(script, prepare), script)
    expected = os.path.join(setup.scripts, os.path.splitext(script)[0] + ".expected")
    difference = dump_check.compare_dumps(output, expected, setup.update)
    check(difference is None, f"{script}: the dumps differ from the expected ones:\n{difference}")
    return output, [dump_check.parse(block) for block in dump_check.dumps(output)]


def probe(dump, kind):
    """The probe's lines of that kind, in order."""
    return [entry for entry in dump["vossik"] if entry.kind == kind]


def named(dump, kind, section="vossik"):
    """The probe's lines of that kind by their name."""
    return {entry.name: entry for entry in dump[section] if entry.kind == kind}


def message_boxes(dump):
    """The message boxes shown since the dump before."""
    return named(dump, "MessageBoxes")["BOXES"].values(1)


# Reads the workbook with openpyxl: each sheet's title, its cells with a value and its merged ranges.
READ_WORKBOOK = """
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print(repr((sheet.title, [(c.coordinate, c.value) for row in sheet.iter_rows() for c in row if c.value is not None],
                [merged.coord for merged in sheet.merged_cells.ranges])))
"""


def read_workbook(path):
    """openpyxl's reading of the workbook (READ_WORKBOOK) as a finished process: one line a sheet on
    its standard output, its complaints on its standard error."""
    return subprocess.run([sys.executable, "-c", READ_WORKBOOK, path], capture_output=True, text=True)


def table_rows(script, table):
    """The rows of a table of the project's "KORVA.db", in order."""
    with sqlite3.connect(os.path.join(demo_folder(script), "KORVA.db")) as db:
        return [tuple(row) for row in db.execute(f'SELECT * FROM "{table}"')]


def main(scenarios):
    """Runs the scenario the command line names and ends with its failed checks, if any."""
    global setup
    name, *paths = sys.argv[1:8]
    setup = Setup(*paths, update="--update" in sys.argv[8:])
    try:
        scenarios[name]()
    except SystemExit as stop:
        # A script cadhost could not finish: its output.
        failures.append(str(stop.code))
    except Exception:
        failures.append(traceback.format_exc())
    if failures:
        sys.exit(f"vossik {name}: checks failed:\n" + "\n".join(failures))
    print(f"vossik {name}: all checks passed")
