#!/usr/bin/env python3
"""Checks the program's include graph from the paths of its files.

A file's folder says which library it is in (LAYOUT) and on which floor it
lives (FLOORS). Every #include, "..." or <...>, is then checked:
  - a project header is written in quotes, from the root ("folder/File.h")
    or bare for a file of the same folder;
  - it points to the file's own floor or a lower one (the features on one
    floor do not include each other);
  - it points to the file's own library or one the library is built on
    (LIBRARY_USES): the core includes no render, device or window file, and
    render and device files include no window file;
  - a Qt or libusb header belongs to a module the file's library may use
    (FORBIDDEN_MODULES): no widgets outside the window library, no QtGui in
    the core or the devices, no serial port or libusb in the core or render;
  - no file pair includes itself back through others.
Prints each fault as file:line: reason; exits 1 when there is any.

Usage: tools/check-includes.py [source root]
SONDREL_QT_HEADERS names Qt's header folder when it is not in a usual place
("none" checks Qt headers by the built-in name list alone)."""
import collections
import os
import re
import sys

# A source file's library, by the longest folder (or file) of the table that
# holds it. Programs around the product are placed by the libraries they
# link; a test program takes the highest library of its files' folder.
LAYOUT = {
    "document": "core",
    "platform/gbk": "core",
    "platform/files": "core",
    "platform/tempfolder": "core",
    "platform/serial": "devices",
    "platform/ch375": "devices",
    "platform/prompt": "gui",
    "platform/forms": "gui",
    "platform/gridctrl": "gui",
    "platform/commands": "gui",
    "printing": "core",
    "printing/render": "render",
    "printing/ui": "gui",
    "reports": "core",
    "reports/ui": "gui",
    "transfer": "core",
    "transfer/link": "devices",
    "transfer/ui": "gui",
    "views": "gui",
    "app": "gui",
    "tests/core": "core",
    "tests/support": "core",
    "tests/support/ui": "gui",
    "tests/support/TempFolderTestMain.cpp": "gui",
    "tests/printing": "gui",
    "tests/reports": "gui",
    "tests/transfer": "gui",
    "tests/ui": "gui",
    "bench": "core",
    "bench/ui": "gui",
    "fuzz": "core",
    "tools/sondrel-cli": "core",
    "tools/sondrel-cli/PdfCommand.cpp": "render",
    "tools/sondrel-cli/FontApplication.h": "render",
    "tools/sondrel-cli/FontApplication.cpp": "render",
    "tools/sondrel-cli/ReportPicture.cpp": "render",
    "tools/docx-pack": "core",
    "tools/virtual-instrument": "core",
    "tools/help-shots": "gui",
}

# The libraries each library is built on, itself included.
LIBRARY_USES = {
    "core": {"core"},
    "render": {"core", "render"},
    "devices": {"core", "devices"},
    "gui": {"core", "render", "devices", "gui"},
}

# Outside modules a library must not reach.
FORBIDDEN_MODULES = {
    "core": {"QtWidgets", "QtPrintSupport", "QtGui", "QtSerialPort", "libusb"},
    "render": {"QtWidgets", "QtPrintSupport", "QtSerialPort", "libusb"},
    "devices": {"QtWidgets", "QtPrintSupport", "QtGui"},
    "gui": set(),
}

# Floors by top folder, lower first: a file includes its own top folder and
# lower floors. Tests, benchmarks, fuzzers and tools stand above the product.
FLOORS = {"platform": 0, "document": 1, "transfer": 2, "printing": 2, "reports": 2, "views": 3, "app": 4,
          "tests/support": 5, "tests": 6, "bench": 6, "fuzz": 6, "tools": 6}


def floor_of(path):
    """The floor of a file: its top folder, except the test helpers that
    tests and benchmarks share, which sit below both."""
    return "tests/support" if path.startswith("tests/support/") else path.split("/")[0]

QT_HEADER_FOLDERS = ["/usr/include/x86_64-linux-gnu/qt6", "/usr/include/qt6", "/usr/local/include/qt6"]
CHECKED_QT_MODULES = ["QtCore", "QtGui", "QtWidgets", "QtPrintSupport", "QtSerialPort"]
# When Qt's headers are not at hand: the classes of the checked modules the
# program uses or is likely to reach for.
QT_NAMES = {
    "QtWidgets": """QAbstractButton QAbstractItemView QAbstractScrollArea QAbstractSpinBox QApplication
        QBoxLayout QButtonGroup QCheckBox QComboBox QDateEdit QDateTimeEdit QDialog QDialogButtonBox
        QDockWidget QDoubleSpinBox QFileDialog QFileIconProvider QFormLayout QFrame QGridLayout QGroupBox
        QHBoxLayout QHeaderView QInputDialog QLabel QLayout QLineEdit QListView QListWidget QMainWindow
        QMenu QMenuBar QMessageBox QPlainTextEdit QProgressBar QProgressDialog QPushButton QRadioButton
        QScrollArea QScrollBar QShortcut QSizePolicy QSlider QSpinBox QSplitter QStackedWidget QStatusBar
        QStyle QStyleOption QStyleOptionHeader QStyleOptionSpinBox QStyledItemDelegate QTabBar QTabWidget
        QTableView QTableWidget QTextBrowser QTextEdit QToolBar QToolButton QTreeView QTreeWidget
        QVBoxLayout QWidget""",
    "QtGui": """QAction QActionGroup QBrush QClipboard QCloseEvent QColor QDesktopServices QFont
        QFontDatabase QFontInfo QFontMetrics QFontMetricsF QGuiApplication QIcon QImage QKeyEvent
        QKeySequence QMouseEvent QPageLayout QPageSize QPaintEvent QPainter QPainterPath QPalette QPdfWriter
        QPen QPixmap QPolygon QPolygonF QRegion QResizeEvent QScreen QShowEvent QStandardItemModel
        QTextBlock QTextCursor QTextDocument QTransform QValidator QIntValidator QWheelEvent""",
    "QtPrintSupport": "QPageSetupDialog QPrintDialog QPrintPreviewDialog QPrintPreviewWidget QPrinter QPrinterInfo",
    "QtSerialPort": "QSerialPort QSerialPortInfo",
}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")
INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^">]+)[">]')


def qt_header_folder():
    chosen = os.environ.get("SONDREL_QT_HEADERS")
    if chosen:
        return chosen if os.path.isdir(chosen) else None
    return next((f for f in QT_HEADER_FOLDERS if os.path.isdir(os.path.join(f, "QtWidgets"))), None)


class Modules:
    """The outside module a header belongs to, or None for all others."""

    def __init__(self):
        self.folder = qt_header_folder()
        self.names = {name: module for module, names in QT_NAMES.items() for name in names.split()}

    def of(self, header):
        if header in ("libusb.h", "libusb-1.0/libusb.h"):
            return "libusb"
        first, _, rest = header.partition("/")
        if first in CHECKED_QT_MODULES:
            return first
        if not header.startswith("Q") or "/" in header:
            return None
        if self.folder:
            return next((m for m in CHECKED_QT_MODULES if os.path.isfile(os.path.join(self.folder, m, header))), None)
        return self.names.get(header)


def place(path):
    """The library of a source file by LAYOUT, or None when no row holds it."""
    parts = path.split("/")
    for n in range(len(parts), 0, -1):
        library = LAYOUT.get("/".join(parts[:n]))
        if library:
            return library
    return None


def sources(root):
    for top in FLOORS:
        for folder, dirs, names in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def resolve(path, written, files, by_name):
    """(project file, fault) for a quoted include: the file it reaches, and
    why it is written wrongly; (None, None) for a header from outside."""
    beside = os.path.normpath(os.path.join(os.path.dirname(path), written)).replace(os.sep, "/")
    if beside in files:
        if "/" in written:
            return beside, f'write "{beside}" from the root'
        return beside, None
    if written in files:
        return written, None
    found = by_name.get(os.path.basename(written), [])
    if len(found) == 1:
        return found[0], f'"{written}" is not found from the root or its own folder: write "{found[0]}"'
    return None, None


def pair(path):
    return os.path.splitext(path)[0]


def circles(edges):
    """The strongly connected groups of more than one file pair (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def loop_through(start, group, edges):
    """One path start -> ... -> start inside the group, breadth first."""
    members, previous, queue = set(group), {start: None}, collections.deque([start])
    while queue:
        v = queue.popleft()
        for w in sorted(edges.get(v, ())):
            if w == start:
                path = [v]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return path[::-1] + [start]
            if w in members and w not in previous:
                previous[w] = v
                queue.append(w)
    return [start, start]


class Checker:
    def __init__(self, root):
        self.root = root
        self.files = set(sources(root))
        self.by_name = collections.defaultdict(list)
        for f in sorted(self.files):
            self.by_name[os.path.basename(f)].append(f)
        self.modules = Modules()
        self.edges = collections.defaultdict(dict)  # pair -> {pair: (file, line)}
        self.faults = []

    def fault(self, path, line, reason):
        self.faults.append(f"{path}:{line}: {reason}")

    def run(self):
        for path in sorted(self.files):
            library = place(path)
            if library is None:
                self.fault(path, 1, "its folder has no library: add it to LAYOUT in tools/check-includes.py")
                continue
            with open(os.path.join(self.root, path), encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    m = INCLUDE.match(line)
                    if m:
                        self.check(path, library, number, m.group(1), m.group(2))
        for group in circles(self.edges):
            loop = loop_through(group[0], group, self.edges)
            file, line = self.edges[loop[0]][loop[1]]
            self.fault(file, line, "include circle: " + " -> ".join(loop))
        return self.faults

    def check(self, path, library, line, bracket, written):
        if bracket == "<":
            target = self.project_file(path, written)
            if target is None:
                module = self.modules.of(written)
                if module in FORBIDDEN_MODULES[library]:
                    self.fault(path, line,
                               f"<{written}> is a {module} header: the {library} library may not use {module}")
                return
            self.fault(path, line, f'<{written}> is the project header {target}: include it in quotes')
        else:
            target, wrong = resolve(path, written, self.files, self.by_name)
            if target is None:
                return
            if wrong:
                self.fault(path, line, wrong)
        self.check_edge(path, library, line, written, target)

    def project_file(self, path, written):
        for candidate in (written, os.path.normpath(os.path.join(os.path.dirname(path), written)).replace(os.sep, "/")):
            if candidate in self.files:
                return candidate
        return None

    def check_edge(self, path, library, line, written, target):
        if pair(target) != pair(path):
            self.edges[pair(path)].setdefault(pair(target), (path, line))
        floor, target_floor = floor_of(path), floor_of(target)
        if target_floor != floor and FLOORS[target_floor] >= FLOORS[floor]:
            self.fault(path, line, f"{written} is on the {target_floor} floor: {floor} may include only lower floors")
        target_library = place(target)
        if target_library and target_library not in LIBRARY_USES[library]:
            self.fault(path, line, f"{written} is in the {target_library} library: "
                                   f"the {library} library may not include it")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faults = Checker(os.path.abspath(root)).run()
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
