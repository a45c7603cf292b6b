#!/usr/bin/python3
"""The vht module's texts under a bare interpreter, as the program joins and imports them.

    vht_module_check.py <udr/pymodule folder>

Joins the sample module's texts with CRLF line ends, imports the result as "vht" and checks
the builders' limits, conversions and error texts. Run by ctest (VhtModule.BareInterpreter)
without USERPROFILE in the environment, as on Linux.
"""

import ast
import os
import shutil
import tempfile
import sys
import types
import unittest

FOLDER = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "udr", "pymodule")
SAMPLE_TEXTS = ["core", "shared", "physisorption", "chemisorption", "dynamic_chemisorption", "hgporosimetry",
                "particle_sizing", "pycnometry", "controls"]
SCHEDULE_TEXTS = ["core", "service_test"]


def module_text(names):
    text = ""
    for name in names:
        with open(os.path.join(FOLDER, name + ".py"), encoding="utf-8", newline="") as f:
            text += f.read().replace("\r\n", "\n").replace("\n", "\r\n")
    return text


def fresh_vht(names=SAMPLE_TEXTS, params=None):
    module = types.ModuleType("vht")
    sys.modules["vht"] = module
    exec(compile(module_text(names), "vht", "exec"), module.__dict__)
    lists = ([], [], [], [])
    saved = sys.stdout, sys.stderr
    module._Initialize(*lists, params if params is not None else {"DataType": "Physisorption"})
    sys.stdout, sys.stderr = saved
    return module, lists


class ModuleTexts(unittest.TestCase):
    def test_every_text_has_crlf_ends_and_one_empty_last_line(self):
        for name in set(SAMPLE_TEXTS + SCHEDULE_TEXTS):
            text = module_text([name])
            self.assertTrue(text.endswith("\r\n\r\n") and not text.endswith("\r\n\r\n\r\n"), name)
            self.assertNotIn("\n", text.replace("\r\n", ""), name)
            if name != "shared":
                self.assertTrue(text.startswith("# Version info. This info is used to generate the version value so add new\r\n"), name)
            else:
                self.assertTrue(text.startswith("# ----- begin shared definitions ---------------------------------\r\n"))

    def test_imports_without_userprofile(self):
        self.assertNotIn("USERPROFILE", os.environ)
        vht, _ = fresh_vht()
        self.assertFalse(vht._logger.value)
        self.assertTrue(vht._logger.value is False)


class Graphs(unittest.TestCase):
    def setUp(self):
        self.vht, (self.graphs, _, _, _) = fresh_vht()

    def error(self, call):
        # Any vht module's exception: some checks run on a fresh module of their own.
        with self.assertRaises(Exception) as caught:
            call()
        self.assertEqual(type(caught.exception).__name__, "VhtException")
        return caught.exception

    def test_nine_curves_then_the_tenth(self):
        g = self.vht.graph("G")
        for i in range(9):
            g.add("", [1, 2], [3, 4])
        self.assertEqual(self.graphs[0]["graph"][8]["name"], "Data Set 9")
        e = self.error(lambda: g.add("c", [1], [2]))
        self.assertTrue(e.value.endswith("Graphical reports are limited to 9 data sets."))

    def test_eleventh_builder_of_each_kind(self):
        for builder, text in ((self.vht.graph, "Maximum number of graphical reports is 10."),
                              (self.vht.table, "Maximum number of tabular reports is 10."),
                              (self.vht.summary, "Maximum number of summary reports is 10.")):
            for i in range(10):
                builder()
            self.assertTrue(self.error(builder).value.endswith(text))

    def test_colours(self):
        g = self.vht.graph()
        for color in ("#4169e1", [65, 105, 225], [-65, 361, 225], (65.0, 105, 225)):
            g.add("c", [1], [1], color=color)
        self.assertEqual([c["color"] for c in self.graphs[0]["graph"]], [14772545] * 4)
        g.add("", [1], [1])
        self.assertEqual(self.graphs[0]["graph"][-1]["color"], -1)
        for bad in ("#4169e", "red", [1, 2], 12):
            self.assertIn("HTML hex code", self.error(lambda: self.vht.graph().add("c", [1], [1], color=bad)).value)

    def test_markers_styles_types_and_interpolation(self):
        g = self.vht.graph()
        g.add("a", [1], [1], marker="O", linestyle="--", graphtype="HIST", interpolation="Linear")
        g.add("b", [1], [1], marker=None, linestyle="-..", graphtype="p")
        curve, other = self.graphs[0]["graph"]
        self.assertEqual((curve["marker"], curve["linestyle"], curve["graphtype"], curve["lininterp"]), (1, 1, 0, True))
        self.assertEqual((other["marker"], other["linestyle"], other["graphtype"], other["lininterp"]), (9, 4, 2, False))
        self.assertIn("line style", self.error(lambda: g.add("c", [1], [1], linestyle=" --")).value)
        self.assertIn("marker style", self.error(lambda: g.add("c", [1], [1], marker="*")).value)
        self.assertIn("Graph type", self.error(lambda: g.add("c", [1], [1], graphtype="bar")).value)
        self.assertIn("'linear' or 'akima'", self.error(lambda: g.add("c", [1], [1], interpolation="spline")).value)

    def test_data_checks_and_the_record(self):
        g = self.vht.graph("T", xrange=(None, 5), yrange=None, xlinear=0, xbars_id="bars")
        self.assertIn("must contain 1 or more values.", self.error(lambda: g.add("c", [], [])).value)
        self.assertIn("must be of the same length.", self.error(lambda: g.add("c", [1, 2], [1])).value)
        self.assertIn("convertible to lists of floats", self.error(lambda: g.add("c", ["x"], [1])).value)
        g.addyy("yy", [[1, 2], [3, 4]], [5, 6, 7, 8])
        report = self.graphs[0]
        self.assertEqual((report["title"], report["xlinear"], report["xrange"], report["yrange"], report["xbars_id"]),
                         ("T", False, (None, 5.0), (None, None), "bars"))
        curve = report["graph"][0]
        self.assertEqual((curve["x"], curve["yaxis"]), ([1.0, 2.0, 3.0, 4.0], False))
        self.assertIn("create a graphical report before", self.error(lambda: fresh_vht()[0].graph.add("c", [1], [1])).value)

    def test_chaining(self):
        self.vht.graph("G").add("a", [1], [1]).add("b", [2], [2])
        self.assertEqual(len(self.graphs[0]["graph"]), 2)


class Tables(unittest.TestCase):
    def setUp(self):
        self.vht, (_, self.tables, self.summaries, _) = fresh_vht()

    def error(self, call):
        with self.assertRaises(Exception) as caught:
            call()
        self.assertEqual(type(caught.exception).__name__, "VhtException")
        return caught.exception.value

    def test_column_lengths(self):
        t = self.vht.table("T")
        t.addtable("")
        t.addcolumn("h", list(range(8000)))
        self.assertTrue(self.error(lambda: t.addtable().addcolumn("h", list(range(8001)))).endswith(
            "Table columns are limited to 8000 values."))
        self.assertEqual(self.tables[0]["tables"][0]["name"], "Table 1")
        self.assertIn("same length", self.error(lambda: t.addtable().addcolumn("a", [1]).addcolumn("b", [1, 2])))
        self.assertIn("same length", self.error(lambda: t.addcolumn("c", [])))

    def test_alignment_headers_and_column_count(self):
        t = self.vht.table().addtable("x")
        t.addcolumn("", [1.5], align="X").addcolumn("b", [2], align="C").addcolumn("c", ["z"], align="ll")
        columns = self.tables[0]["tables"][0]["columns"]
        self.assertEqual(columns, [["Column 1", "r", "1.5"], ["b", "c", "2"], ["c", "r", "z"]])
        self.assertEqual(self.tables[0]["title"], "User Table")
        for i in range(5):
            t.addcolumn("", [i])
        self.assertTrue(self.error(lambda: t.addcolumn("", [0])).endswith("Tables are limited to 8 columns."))
        self.assertIn("create a table before", self.error(lambda: fresh_vht()[0].table().addcolumn("h", [1])))
        self.assertIn("create a tabular report before", self.error(lambda: fresh_vht()[0].table.addtable("t")))

    def test_summaries(self):
        self.vht.summary("")
        self.assertEqual(self.summaries[0]["title"], "Summary")
        self.vht.summary().add("", ["a", "b"], [1, 2.5])
        self.assertEqual(self.summaries[1], {"title": "User Summary", "summaries": [
            {"name": "Section 1", "labels": ["a", "b"], "values": ["1.0", "2.5"]}]})
        self.assertIn("same length", self.error(lambda: self.vht.summary.add("s", ["a"], [1, 2])))
        self.assertTrue(self.error(lambda: self.vht.summary.add("s", list(range(8001)), list(range(8001)))).endswith(
            "Summaries are limited to 8000 values."))
        self.assertIn("create a summary report before", self.error(lambda: fresh_vht()[0].summary.add("s", ["a"], [1])))


class SharedAndServiceTest(unittest.TestCase):
    def test_sample_information(self):
        vht, _ = fresh_vht(params={"DataType": "Physisorption", "SampleInfo": [{"sample mass": 0.5}]})
        self.assertEqual(vht.sample_information(), ["sample mass"])
        self.assertEqual(vht.sample_information("sample mass"), 0.5)
        with self.assertRaises(vht.VhtException) as caught:
            vht.sample_information("sample mass", 9)
        self.assertTrue(caught.exception.value.endswith(
            "Sample (overlay_number=?) was not expected in vht.sample_information; overlay_number should be between 0 and 8."))
        with self.assertRaises(vht.VhtException) as caught:
            vht.sample_information("colour")
        self.assertTrue(caught.exception.value.endswith("the 'sample_information' item 'colour' is not available"))
        with self.assertRaises(vht.VhtException) as caught:
            vht.sample_information("x", 3)
        self.assertTrue(caught.exception.value.endswith(
            "Unidentified item keyword in vht.sample_information.\nCall vht.sample_information() with no arguments to see the available keywords."))
        with self.assertRaises(vht.VhtException) as caught:
            vht.material_properties("density")
        self.assertTrue(caught.exception.value.endswith(
            "A python call has been made which is not supported by a 'Physisorption' sample."))

    def test_service_test_functions(self):
        data = {"run": {"time": [0, 1], "var": {}}}
        vht, _ = fresh_vht(SCHEDULE_TEXTS, {"DataType": "Service Test", "krx-datasets": data, "krx-log": [(0, "m")]})
        self.assertIs(vht.get_service_test_data(), data)
        self.assertEqual(vht.get_service_test_log(), [(0, "m")])
        vht, _ = fresh_vht(SCHEDULE_TEXTS, {})
        with self.assertRaises(vht.VhtException) as caught:
            vht.get_service_test_log()
        self.assertIn("by a '?' sample", caught.exception.value)
        self.assertEqual(vht._lastError, caught.exception.value)


class Controls(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def multitype(self, name="state", read=False, write=True, supplied=None):
        notify = {"save directory": self.folder + os.sep, "save name": name, "do read state": read,
                  "do write state": write, "do print": True}
        vht, lists = fresh_vht(params={"DataType": "MultiType", "notify": notify, "control": supplied or []})
        return vht, lists[3]

    def declare(self, vht):
        c = vht.control("main")
        c.add_numeric(id="n", label="N", value=3.0).add_checkbox(id="flag", value=False)
        c.add_sample(id="s", type="physisorption")
        self.assertIsNone(c.add_textedit(id="t", value="text"))
        return c

    def test_builders_values_and_samples(self):
        vht, controls = self.multitype()
        c = self.declare(vht)
        c.add_xbars(id="bars", value=(5, None)).add_subdialog(id="more", controls="second")
        self.assertEqual(controls[0]["set id"], "main")
        self.assertEqual(vht.control.getcontrol("bars")["value"], (5.0, None))
        self.assertEqual(vht.control.getcontrol("more")["value"], "range")
        self.assertEqual(c.getvalue("n"), 3.0)
        self.assertIsInstance(c.getvalue("s"), vht.PhysisorptionSample)
        self.assertFalse(c.getvalue("s").ok())
        self.assertTrue(vht.control.is_print_mode())
        for call, text in [(lambda: c.getvalue(3), "must be a string"), (lambda: c.getvalue("none"), "did not return"),
                           (lambda: c.add({"type": "text"}), "A unique id is required."),
                           (lambda: c.add_sample(id="x", type="gas"), "type: gas."),
                           (lambda: c.add_xbars(id="b", value=("a", 1)), "improper value")]:
            with self.assertRaises(vht.VhtException) as caught:
                call()
            self.assertIn(text, caught.exception.value)
        physisorption, _ = fresh_vht()
        with self.assertRaises(physisorption.VhtException) as caught:
            physisorption.control("main")
        self.assertIn("'Physisorption' sample", caught.exception.value)

    def test_done_writes_a_literal_that_reads_back(self):
        vht, _ = self.multitype(write=True)
        c = self.declare(vht)
        c.getcontrol("n")["value"] = 7.5
        c.done()
        path = os.path.join(self.folder, "state.pyrpt")
        with open(path, encoding="utf-8") as f:
            state = ast.literal_eval(f.read())
        self.assertEqual((state["report id"], state["report version"]), ("unified method", "1.0"))
        vht, _ = self.multitype(read=True, write=False)
        c = self.declare(vht)
        c.done()
        self.assertEqual(c.getvalue("n"), 7.5)
        # Without reading the file, the supplied values are applied and nothing is written.
        os.remove(path)
        supplied = [{"set id": "main", "control set": [{"id": "flag", "value": True}]}]
        vht, _ = self.multitype(read=False, write=False, supplied=supplied)
        c = self.declare(vht)
        c.done()
        self.assertTrue(c.getvalue("flag"))
        self.assertFalse(os.path.exists(path))

    def test_done_keeps_numpy_numbers_and_refuses_what_the_file_cannot_hold(self):
        import numpy as np
        path = os.path.join(self.folder, "state.pyrpt")
        vht, _ = self.multitype(write=True)
        c = self.declare(vht)
        c.getcontrol("n")["value"] = np.float32(np.inf)
        c.getcontrol("t")["value"] = [np.int64(4), np.float64(0.5), np.bool_(True)]
        c.done()
        self.assertEqual(vht._notices, [])
        with open(path, encoding="utf-8") as f:
            good = f.read()
        self.assertIn("'value': 1e999", good)
        self.assertIn("'value': [4, 0.5, True]", good)
        # An array or a complex number: the control is named, and the state written before stays.
        # NaN anywhere but as a numeric control's value would read back as None (a checklist
        # [nan, inf], range bars (inf, nan)).
        for value, what in [(np.array([1.0, 2.0]), "an array"), (2 + 1j, "a complex number"),
                            (object(), "a object"), ([float("nan"), float("inf")], "a list holding NaN"),
                            ((float("inf"), np.float64("nan")), "a tuple holding NaN")]:
            vht, _ = self.multitype(write=True)
            c = self.declare(vht)
            c.getcontrol("t")["value"] = value
            c.done()
            self.assertEqual(len(vht._notices), 1, what)
            self.assertIn('the control "t" is %s' % what, vht._notices[0])
            self.assertTrue(c.getcontrol("t").get("not kept"), what)
            with open(path, encoding="utf-8") as f:
                self.assertEqual(f.read(), good)
        # A value that fails while the text is made fails done(); nothing was opened for writing.
        class Unwritable(object):
            def __repr__(self):
                raise ValueError("no text")
        vht, _ = self.multitype(write=True)
        c = self.declare(vht)
        c.getcontrol("t")["value"] = Unwritable()
        with self.assertRaises(ValueError):
            c.done()
        with open(path, encoding="utf-8") as f:
            self.assertEqual(f.read(), good)
        self.assertEqual(sorted(os.listdir(self.folder)), ["state.pyrpt"])

    def test_done_reads_no_code_and_writes_nowhere_else(self):
        marker = os.path.join(self.folder, "ran")
        with open(os.path.join(self.folder, "state.pyrpt"), "w", encoding="utf-8") as f:
            f.write("{'parameters': __import__('os').system('touch %s')}" % marker)
        vht, _ = self.multitype(read=True, write=False)
        c = self.declare(vht)
        defaults = {id: c.getvalue(id) for id in ("n", "flag")}
        # Not a literal: nothing of it runs; it is set aside, said so, and the defaults stand.
        c.done()
        self.assertFalse(os.path.exists(marker))
        self.assertEqual({id: c.getvalue(id) for id in ("n", "flag")}, defaults)
        self.assertEqual(len(vht._notices), 1)
        self.assertIn("state.pyrpt.unreadable", vht._notices[0])
        for name in ["../escape", "sub/state", "..", "a\\b", ""]:
            vht, _ = self.multitype(name=name)
            c = self.declare(vht)
            with self.assertRaises(vht.VhtException):
                c.done()
        self.assertEqual(sorted(os.listdir(self.folder)), ["state.pyrpt.unreadable"])
        self.assertEqual(os.listdir(os.path.dirname(self.folder.rstrip(os.sep))).count("escape.pyrpt"), 0)


class ErrorConstants(unittest.TestCase):
    # Every error text, as the module must carry it.
    EXPECTED = {
        "_VHT_BAD_LOGGER_ARGUMENTS": "Could not initialize logger because of bad argument for the log level.",
        "_VHT_ERROR_INVALID_INSTRUMENT": "A python call has been made which is not supported by a '%s' sample.",
        "_VHT_ERROR_ITEM_NOTAVAIL": "the '%s' item '%s' is not available",
        "_VHT_ERROR_GRAPH_BAD_DATATYPE": "Graphical report title and labels must be convertible to strings; x- and y-data must be convertible to lists of floats; flags must be convertible to bools.",
        "_VHT_ERROR_GRAPH_BAD_ARGTYPE": "Graph (x, y) arguments must be convertible to lists of floats.",
        "_VHT_ERROR_GRAPH_BAD_ARGLEN": "Graph (x, y) data must contain 1 or more values and must be of the same length.",
        "_VHT_ERROR_GRAPH_BAD_ARGLEN_1": "Graph (x, y) data must contain 1 or more values.",
        "_VHT_ERROR_GRAPH_BAD_ARGLEN_2": "Graph (x, y) data must be of the same length.",
        "_VHT_ERROR_GRAPH_BAD_OVERLAY_MAX": "Graphical reports are limited to 9 data sets.",
        "_VHT_ERROR_GRAPH_TOO_MANY": "Maximum number of graphical reports is 10.",
        "_VHT_ERROR_GRAPH_BAD_ADD": "Could not access a graphical report when graph.add() or graph.addyy() was called; create a graphical report before adding graph data.",
        "_VHT_ERROR_GRAPH_CREATE": "Error creating graph.",
        "_VHT_ERROR_GRAPH_BAD_COLOR": "Graph color must be specified as an HTML hex code string (e.g., '#4169e1') or a three-element list or tuple (e.g., [65,105,225]).",
        "_VHT_ERROR_GRAPH_BAD_LINESTYLE": "Graph line style must be one of the specified style strings (e.g., '-', '--', '.', '-.', '-..').",
        "_VHT_ERROR_GRAPH_BAD_MARKER": "Graph marker style must be one of the specified style strings (e.g., '+', 'o', 'x', '^', 'v', 's', 'd', '8', '~').",
        "_VHT_ERROR_GRAPH_BAD_GRAPHTYPE": "Graph type must be one of the specified type strings (e.g., 'curve', 'points', 'both', 'hist').",
        "_VHT_ERROR_GRAPH_BAD_CURVEINTERP": "Curve interpolation must be 'linear' or 'akima'.",
        "_VHT_ERROR_TABLE_BAD_DATATYPE": "Tabular report title, table names, and column headers must be convertible to strings; column data must be convertible to a list of strings.",
        "_VHT_ERROR_TABLE_BAD_ARGTYPE": "Table column arguments must be convertible to a list of strings.",
        "_VHT_ERROR_TABLE_BAD_ARGLEN": "Table columns must contain 1 or more values and must be of the same length.",
        "_VHT_ERROR_TABLE_BAD_COL_MAX": "Tables are limited to 8 columns.",
        "_VHT_ERROR_TABLE_BAD_COL_LEN": "Table columns are limited to 8000 values.",
        "_VHT_ERROR_TABLE_TOO_MANY": "Maximum number of tabular reports is 10.",
        "_VHT_ERROR_TABLE_BAD_ADD": "Could not access a tabular report when table.add() was called; create a tabular report before adding tables.",
        "_VHT_ERROR_TABLE_BAD_ADDCOLUMN": "Could not access a table when table.addcolumn() was called; create a table before adding table columns.",
        "_VHT_ERROR_TABLE_CREATE": "Error creating table.",
        "_VHT_ERROR_SUMMARY_BAD_DATATYPE": "Summary report title and summary section names must be convertible to strings; label and value arguments must be convertible to lists of strings.",
        "_VHT_ERROR_SUMMARY_BAD_ARGTYPE": "Summary label and value arguments must be convertible to lists of strings.",
        "_VHT_ERROR_SUMMARY_BAD_ARGLEN": "Summary labels and values must contain 1 or more values and must be of the same length.",
        "_VHT_ERROR_SUMMARY_BAD_COL_LEN": "Summaries are limited to 8000 values.",
        "_VHT_ERROR_SUMMARY_BAD_ADD": "Could not access a summary report when summary.add() was called; create a summary report before adding summary sections.",
        "_VHT_ERROR_SUMMARY_TOO_MANY": "Maximum number of summary reports is 10.",
        "_VHT_ERROR_SUMMARY_CREATE": "Error creating summary.",
        "_VHT_ERROR_SAMPLEINFO_BAD_ARG": "Unidentified item keyword in vht.sample_information.\nCall vht.sample_information() with no arguments to see the available keywords.",
        "_VHT_ERROR_SAMPLEINFO_NAMED_ARG": "Sample (overlay_number=%s) was not expected in vht.sample_information; overlay_number should be between 0 and 8.",
        "_VHT_ERROR_MATERIAL_PROPERTY_NOTAVAIL": "the material property '%s' is not available",
        "_VHT_TYPE_SERVICE_TEST": "Service Test",
        "_VHT_ERROR_CONTROL_SAMPLE": "Error creating sample object.",
        "_VHT_ERROR_CONTROL_CREATE_SET": "Error creating control set.",
        "_VHT_ERROR_CONTROL_SAMPLE_NODATA": "Error accessing sample data.",
        "_VHT_ERROR_CONTROL_UNIDENTIFIED_SAMPLE": "Can not identify sample of type: %s.",
        "_VHT_ERROR_CONTROL_ADD_NODATA": "Error:  No control data was passed to add.",
        "_VHT_ERROR_CONTROL_ADD_NOSET": "Could not access a set of controls when controls.add() was called.  Create a named set of controls before adding a control.",
        "_VHT_ERROR_CONTROL_ADD_NOID": "Error creating control:  A unique id is required.",
        "_VHT_ERROR_CONTROL_ADD_BADVAL": "Error creating control:  In improper value was supplied",
        "_VHT_ERROR_CONTROL_ADD_FORMAT": "Error creating control:  The control set is uninterpretable.",
        "_VHT_ERROR_CONTROL_GET_NOTSTRING": "Error getting control value:  The control id must be a string.",
        "_VHT_ERROR_CONTROL_NORESULT": "Error getting control value:  requested control ID did not return a result.",
        "_VHT_ERROR_CONTROL_GET_BADID": "Error getting control value:  The control id %s was not found.",
        "_VHT_ERROR_CONTROL_UPDATE": "Error accessing the control list from the application.",
    }

    def test_texts_verbatim(self):
        vht, _ = fresh_vht()
        for name, text in self.EXPECTED.items():
            self.assertEqual(getattr(vht, name), text, name)
        limits = {"_MAX_PLOTS": 9, "_MAX_OVERLAYS": 8, "_MAX_TABLE_COL": 8, "_MAX_TABLE_COL_LEN": 8000,
                  "_MAX_SUMMARY_LEN": 8000, "_MAX_GRAPHS": 10, "_MAX_TABLES": 10, "_MAX_SUMMARIES": 10}
        for name, value in limits.items():
            self.assertEqual(getattr(vht, name), value, name)


def physisorption_param():
    """Two data sets, one report result set each and no imported data, as the program fills them."""
    def iso(shift, description):
        return [[0.1 + shift, 0.2 + shift], [76.0, 152.0], [10.0, 20.0], [11.0, 22.0], [0.99, 0.98], 2, 5.5, 15.5,
                0.25, description]
    return {"DataType": "Physisorption", "Isotherm": iso(0.0, "primary"), "Overlay": {1: iso(0.01, "overlay one")},
            "SampleInfo": {0: {"molecular csa": 0.162, "hard sphere diameter": 3.54, "density conversion factor": 0.0015468,
                               "molecular weight": 28.0134, "analysis gas": "N2"}, 1: {}},
            "ScanData": {0: {"press": [1.0, 2.0], "time": [5, 6], "active": [True, False]}},
            "ReportData": {0: {"bet": {"surface area": 312.5}, "bjhads": {"incremental distribution": [[20.0, 30.0], [0.1, 0.2]]},
                               "hk": {}}},
            "Import": {}}


class Physisorption(unittest.TestCase):
    def setUp(self):
        self.vht, _ = fresh_vht(params=physisorption_param())

    def raises(self, call, text):
        with self.assertRaises(Exception) as caught:
            call()
        self.assertEqual(type(caught.exception).__name__, "VhtException")
        self.assertTrue(caught.exception.value.endswith(text), caught.exception.value)

    def test_isotherm_pressure_types_items_and_samples(self):
        vht = self.vht
        p, q, n, warm, cold, mass, text = vht.isotherm('ABS')
        self.assertEqual(list(p), [76.0, 152.0])
        self.assertEqual((list(q), n, warm, cold, mass, text), ([10.0, 20.0], 2, 5.5, 15.5, 0.25, "primary"))
        self.assertEqual(list(vht.isotherm()[0]), [0.1, 0.2])
        # An item overrides the pressure type.
        self.assertEqual(list(vht.isotherm('x', item='Quantity Dosed')), [11.0, 22.0])
        for item, value in (("analysis freespace", 15.5), ("ambient freespace", 5.5), ("number adsorption", 2)):
            self.assertEqual(vht.isotherm(item=item), value)
        self.assertEqual(list(vht.isotherm(item="compressibility factor")), [0.99, 0.98])
        self.assertEqual(vht.isotherm(sample_number=1)[6], "overlay one")
        self.raises(lambda: vht.isotherm('x'), "Isotherm (press_type='?') was not expected in vht.isotherm; press_type is 'rel' or 'abs'.")
        self.raises(lambda: vht.isotherm(3), "Isotherm (press_type='?') was not expected in vht.isotherm; press_type is 'rel' or 'abs'.")
        self.raises(lambda: vht.isotherm(sample_number=9), "Isotherm (sample_number=?) was not expected in vht.isotherm; sample_number should be between 0 and 8.")
        self.raises(lambda: vht.isotherm(sample_number=2), self.vht._VHT_ERROR_ISOTHERM_OVERLAYS_MISSING)
        self.raises(lambda: vht.isotherm(item="pressure"), "the 'isotherm' item 'pressure' is not available")

    def test_overlay_zero_is_the_sample_and_nine_is_refused(self):
        self.assertEqual(self.vht.overlay(0)[6], "primary")
        self.assertEqual(self.vht.overlay(1, 'abs')[6], "overlay one")
        self.raises(lambda: self.vht.overlay(9), "Overlay (overlay_number=?, press_type='?') was not expected in vht.overlay; overlay_number should be between 1 and 8, press_type should be 'rel' or 'abs'.")

    def test_report_lists_values_distributions_and_zero_for_unknowns(self):
        vht = self.vht
        self.assertEqual(vht.report(), ["bet", "bjhads", "hk"])
        self.assertEqual(vht.report('bet'), ["surface area"])
        self.assertEqual(vht.report('bet', 'surface area'), 312.5)
        self.assertEqual(vht.report('bet', 'bet constant'), 0.0)
        self.assertEqual(vht.report('dft', 'incremental distribution'), 0.0)
        self.assertEqual(vht.report('bet', sample_number=1), 0.0)
        x, y, name = vht.report('bjhads', 'incremental distribution')
        self.assertEqual((list(x), list(y), name), ([20.0, 30.0], [0.1, 0.2], 'incremental distribution'))
        self.raises(lambda: vht.report(sample_number=-1), "Identifier (sample_number=?) was not expected in vht.report; sample_number should be between 0 and 8. ")

    def test_imported_adsorptive_and_scan_data(self):
        vht = self.vht
        x, y, name = vht.imported_pore_data(1)
        self.assertEqual((len(x), len(y), name), (0, 0, ''))
        self.raises(lambda: vht.imported_pore_data(0), "Imported data (import_number=?) was not expected in vht.imported_pore_data; import_number should be between 1 and 8. ")
        self.assertEqual(vht.adsorptive_data(), (0.162, 3.54, 0.0015468, 28.0134, "N2"))
        self.assertEqual(vht.adsorptive_data(1), (0.0, 0.0, 0.0, 0.0, ''))
        self.raises(lambda: vht.adsorptive_data(9), "Adsorptive data (overlay_number=?) was not expected in vht.adsorptive_data; overlay_number should be between 0 and 8. ")
        self.assertEqual(vht.scan_data()["time"], [5, 6])
        self.raises(lambda: vht.scan_data(1), vht._VHT_ERROR_ISOTHERM_OVERLAYS_MISSING)
        vht._param["Import"] = {1: {"lab data": [[10.0, 20.0], [0.5, 0.25]]}}
        x, y, name = vht.imported_pore_data()
        self.assertEqual((list(x), list(y), name), ([10.0, 20.0], [0.5, 0.25], "lab data"))

    def test_other_kinds_refuse_a_physisorption_sample(self):
        vht = self.vht
        calls = [vht.chem_isotherm, lambda: vht.chem_overlay(), vht.metal_composition, vht.dyn_chem_experiment_all,
                 lambda: vht.dyn_chem_experiment(1), vht.selective_adsorption, vht.intrusion, vht.extrusion,
                 lambda: vht.intrusion_data('pressure', 0), vht.mercury_properties, vht.particle_sizing_sample,
                 vht.particle_sizing_coarser, vht.particle_sizing_finer, vht.particle_sizing_reference,
                 lambda: vht.particle_sizing_overlay(0), vht.pycnometry_sample, vht.pycnometry_cycle_data,
                 vht.pycnometry_equilibration_data]
        for call in calls:
            self.raises(call, "A python call has been made which is not supported by a 'Physisorption' sample.")

    EXPECTED = {
        "_VHT_ERROR_ISOTHERM_BAD_ARG": "Isotherm (press_type='%s') was not expected in vht.isotherm; press_type is 'rel' or 'abs'.",
        "_VHT_ERROR_ISOTHERM_NAMED_ARG": "Isotherm (sample_number=%s) was not expected in vht.isotherm; sample_number should be between 0 and 8.",
        "_VHT_ERROR_ISOTHERM_OVERLAYS_MISSING": "Overlay is not available. Ensure that overlays are selected for this sample and enabled for this report.",
        "_VHT_ERROR_OVERLAYS_BAD_ARG": "Overlays (press_type='%s') was not expected in vht.overlays; press_type is 'rel' or 'abs'.",
        "_VHT_ERROR_OVERLAY_NAMED_ARG": "Overlay (overlay_number=%s, press_type='%s') was not expected in vht.overlay; overlay_number should be between 1 and 8, press_type should be 'rel' or 'abs'.",
        "_VHT_ERROR_IMPORT_NAMED_ARG": "Imported data (import_number=%s) was not expected in vht.imported_pore_data; import_number should be between 1 and 8. ",
        "_VHT_ERROR_ADSORPTIVES_NAMED_ARG": "Adsorptive data (overlay_number=%s) was not expected in vht.adsorptive_data; overlay_number should be between 0 and 8. ",
        "_VHT_ERROR_REPORT_BAD_SAMPLENUM": "Identifier (sample_number=%s) was not expected in vht.report; sample_number should be between 0 and 8. ",
        "_VHT_ERROR_CHEM_ISOTHERM_BAD_BRANCH": "Isotherm (branch='%s') was not expected in vht.chem_isotherm; branch is 'primary', 'repeat' or 'difference'.",
        "_VHT_ERROR_CHEM_ISOTHERM_BAD_ITEM": "The argument item='%s' was not expected in vht.chem_isotherm; allowed item is 'sample temperature'.",
        "_VHT_ERROR_CHEM_ISOTHERM_INCOMPATIBLE": "Arguments (branch='%s') and (item='%s') are not compatible in vht.chem_isotherm",
        "_VHT_ERROR_CHEM_OVERLAYS_BAD_BRANCH": "Overlays (branch='%s') was not expected in vht.chem_overlays; branch is 'primary', 'repeat' or 'difference'.",
        "_VHT_ERROR_CHEM_BAD_OVERLAY_NUMBER": "Invalid overlay number ('%d').",
        "_VHT_ERROR_CHEM_BAD_METAL": "Metals (='%s') was not expected in vht.chem_overlays; branch is 'primary', 'repeat' or 'difference'.",
        "_VHT_ERROR_DYN_CHEM_EXPERIMENT": "Experiment number (exp_num=%d, sec_num=%d) is unavailable.  NOTE: experiment numbers begin at one",
        "_VHT_ERROR_HG_CYCLE": "cycle index exceeds bounds in vht.intrusion or vht.extrusion",
        "_VHT_ERROR_HG_XAXIS": "xaxis type not recognized in vht.intrusion or vht.extrusion. xaxis is 'pressure' or 'diameter'  ",
        "_VHT_ERROR_HG_PROPERTY": "the mercury property '%s' is not available",
        "_VHT_ERROR_INVALID_ARGUMENTS": "Invalid arguments to '%s'.",
    }

    def test_texts_verbatim(self):
        for name, text in self.EXPECTED.items():
            self.assertEqual(getattr(self.vht, name), text, name)
        for name in ("_VHT_ERROR_REPORT_BAD_REPORTNAME", "_VHT_ERROR_REPORT_BAD_RESULTNAME"):
            self.assertIn("'bet'", getattr(self.vht, name))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
