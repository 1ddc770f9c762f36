"""Runs tools/check-includes.py on small trees, one fault planted in each,
and checks that it names the file, the line and the rule, and that a tree
keeping every rule passes. Qt headers are judged both from Qt's header
folder (when installed) and from the built-in name list."""
import importlib.machinery
import os
import subprocess
import sys
import tempfile
import types
import unittest
from unittest import mock

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check-includes.py")

# A tree that keeps every rule: each library and floor, Qt modules where
# they are allowed, a test program on the core and one on the widgets.
CLEAN = {
    "platform/gbk/GbkCodec.h": "#include <string>\n",
    "platform/serial/CSerialPort.h": '#include <QSerialPort>\n#include "platform/gbk/GbkCodec.h"\n',
    "platform/ch375/LibusbCH375.cpp": "#include <libusb.h>\n",
    "platform/prompt/Prompt.h": "#include <QMessageBox>\n",
    "document/SondrelDoc.h": '#include <QString>\n#include "platform/gbk/GbkCodec.h"\n',
    "document/SondrelDoc.cpp": '#include "SondrelDoc.h"\n',
    "printing/Pagination.h": '#include "document/SondrelDoc.h"\n',
    "printing/render/PagePainter.h": '#include <QPainter>\n#include "printing/Pagination.h"\n',
    "printing/ui/PagePrinter.h": '#include <QPrinter>\n#include "printing/render/PagePainter.h"\n',
    "reports/ReportText.h": '#include "document/SondrelDoc.h"\n',
    "reports/docx/DocxStream.h": '#include "reports/ReportText.h"\n',
    "reports/ui/WaitDlg.h": '#include <QDialog>\n#include "reports/docx/DocxStream.h"\n',
    "transfer/SerialReceiver.h": '#include "document/SondrelDoc.h"\n',
    "transfer/link/LinkSession.h": '#include "platform/serial/CSerialPort.h"\n#include "transfer/SerialReceiver.h"\n',
    "transfer/ui/CSetConvDlg.h": '#include <QWidget>\n#include "transfer/link/LinkSession.h"\n',
    "views/SondrelView.h": '#include "printing/ui/PagePrinter.h"\n#include "platform/prompt/Prompt.h"\n',
    "app/MainFrm.h": '#include "views/SondrelView.h"\n#include "transfer/ui/CSetConvDlg.h"\n',
    "tests/core/DocFixture.h": '#include "document/SondrelDoc.h"\n',
    "tests/core/EditingTest.cpp": '#include <gtest/gtest.h>\n#include "DocFixture.h"\n',
    "tests/ui/ChartTest.cpp": '#include <QScrollBar>\n#include "app/MainFrm.h"\n#include "tests/core/DocFixture.h"\n',
    "tools/sondrel-cli/main.cpp": '#include "printing/Pagination.h"\n',
    "tools/sondrel-cli/PdfCommand.cpp": '#include "printing/render/PagePainter.h"\n',
}

# (what is planted, the files planted, where the fault is named, a piece of its reason)
FAULTS = [
    ("widget header in the core",
     {"document/A.cpp": "#include <string>\n#include <QMessageBox>\n"},
     "document/A.cpp:2", "QtWidgets header: the core library"),
    ("widget header by module path",
     {"printing/A.cpp": "#include <QtWidgets/QLabel>\n"},
     "printing/A.cpp:1", "QtWidgets header"),
    ("print support in render",
     {"printing/render/A.cpp": "#include <QPrinter>\n"},
     "printing/render/A.cpp:1", "QtPrintSupport header"),
    ("widget header in the devices",
     {"transfer/link/A.cpp": "#include <QDialog>\n"},
     "transfer/link/A.cpp:1", "QtWidgets header: the devices library"),
    ("QtGui in the core",
     {"reports/A.cpp": "#include <QPainter>\n"},
     "reports/A.cpp:1", "QtGui header: the core library"),
    ("QtGui in the devices",
     {"platform/serial/A.cpp": "#include <QColor>\n"},
     "platform/serial/A.cpp:1", "QtGui header: the devices"),
    ("serial port in the core",
     {"transfer/A.cpp": "#include <QSerialPort>\n"},
     "transfer/A.cpp:1", "QtSerialPort header"),
    ("serial port in render",
     {"printing/render/A.cpp": "#include <QSerialPortInfo>\n"},
     "printing/render/A.cpp:1", "QtSerialPort header: the render library"),
    ("libusb in the core",
     {"platform/files/A.cpp": "#include <libusb.h>\n"},
     "platform/files/A.cpp:1", "libusb header"),
    ("project header in angle brackets",
     {"app/A.cpp": "#include <views/SondrelView.h>\n"},
     "app/A.cpp:1", "the project header views/SondrelView.h: include it in quotes"),
    ("core includes its window half",
     {"printing/A.cpp": '#include "printing/ui/PagePrinter.h"\n'},
     "printing/A.cpp:1", "in the gui library: the core library may not"),
    ("core includes render",
     {"printing/A.cpp": '#include "render/PagePainter.h"\n'},
     "printing/A.cpp:1", "from the root"),
    ("core includes render from the root",
     {"printing/A.cpp": '#include "printing/render/PagePainter.h"\n'},
     "printing/A.cpp:1", "in the render library: the core library may not"),
    ("render includes the window",
     {"printing/render/A.cpp": '#include "printing/ui/PagePrinter.h"\n'},
     "printing/render/A.cpp:1", "in the gui library: the render library"),
    ("the link includes the window",
     {"transfer/link/A.cpp": '#include "transfer/ui/CSetConvDlg.h"\n'},
     "transfer/link/A.cpp:1", "in the gui library: the devices library"),
    ("the devices include render",
     {"transfer/link/A.cpp": '#include "printing/render/PagePainter.h"\n'},
     "transfer/link/A.cpp:1", "in the render library: the devices library"),
    ("core platform includes a device",
     {"platform/gbk/A.cpp": '#include "platform/serial/CSerialPort.h"\n'},
     "platform/gbk/A.cpp:1", "in the devices library: the core library"),
    ("a lower floor includes a higher",
     {"document/A.cpp": '#include "views/SondrelView.h"\n'},
     "document/A.cpp:1", "on the views floor: document may include only lower floors"),
    ("two features include each other",
     {"transfer/A.cpp": '#include "printing/Pagination.h"\n'},
     "transfer/A.cpp:1", "on the printing floor"),
    ("the product includes a test",
     {"views/A.cpp": '#include "tests/core/DocFixture.h"\n'},
     "views/A.cpp:1", "on the tests floor"),
    ("a core test includes the window",
     {"tests/core/A.cpp": '#include "app/MainFrm.h"\n'},
     "tests/core/A.cpp:1", "in the gui library: the core library"),
    ("a core test program uses widgets",
     {"fuzz/fuzz_a.cpp": "#include <QApplication>\n"},
     "fuzz/fuzz_a.cpp:1", "QtWidgets header"),
    ("the tool's core part uses render",
     {"tools/sondrel-cli/A.cpp": '#include "printing/render/PagePainter.h"\n'},
     "tools/sondrel-cli/A.cpp:1", "in the render library: the core library"),
    ("a path up and across",
     {"tests/ui/A.cpp": '#include "../core/DocFixture.h"\n'},
     "tests/ui/A.cpp:1", 'write "tests/core/DocFixture.h" from the root'),
    ("a header found only through a build's folder",
     {"tests/ui/A.cpp": '#include "DocFixture.h"\n'},
     "tests/ui/A.cpp:1", 'write "tests/core/DocFixture.h"'),
    ("a folder missing from the table",
     {"platform/newthing/A.cpp": "#include <string>\n"},
     "platform/newthing/A.cpp:1", "has no library"),
    ("a circle between file pairs",
     {"document/B.h": '#include "SondrelDoc.h"\n',
      "document/SondrelDoc.h": CLEAN["document/SondrelDoc.h"] + '#include "B.h"\n'},
     None, "include circle: document/B -> document/SondrelDoc -> document/B"),
]


def load_checker():
    loader = importlib.machinery.SourceFileLoader("check_includes", SCRIPT)
    module = types.ModuleType(loader.name)
    loader.exec_module(module)
    return module


check_includes = load_checker()


def plant(root, tree):
    for path, text in tree.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)


def faults_of(tree, qt_headers):
    with tempfile.TemporaryDirectory() as root, mock.patch.dict(os.environ, {"SONDREL_QT_HEADERS": qt_headers or ""}):
        plant(root, tree)
        return check_includes.Checker(root).run()


class IncludeCheckTest(unittest.TestCase):
    def test_a_tree_keeping_every_rule_passes(self):
        for qt in (None, "/nonexistent"):
            with self.subTest(qt_headers=qt):
                self.assertEqual(faults_of(CLEAN, qt), [])

    def test_each_planted_fault_is_named_with_its_place(self):
        for what, planted, place, reason in FAULTS:
            for qt in (None, "/nonexistent"):
                with self.subTest(what, qt_headers=qt):
                    faults = faults_of(dict(CLEAN, **planted), qt)
                    prefix = f"{place}: " if place else ""
                    self.assertTrue(any(f.startswith(prefix) and reason in f for f in faults), faults)
                    self.assertTrue(all(f.startswith(prefix) for f in faults), faults)

    def test_the_program_prints_each_fault_and_fails(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, dict(CLEAN, **{"document/A.cpp": "#include <QWidget>\n"}))
            done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
            self.assertEqual(done.returncode, 1)
            self.assertRegex(done.stdout, r"^document/A.cpp:1: <QWidget> is a QtWidgets header")
            os.remove(os.path.join(root, "document/A.cpp"))
            done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
            self.assertEqual((done.returncode, done.stdout), (0, ""))


if __name__ == "__main__":
    unittest.main()
