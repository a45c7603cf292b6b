# Version info. This info is used to generate the version value so add new
# entries at the end, one line each, as "# Version <n> : <what changed>."
# Version 0 : Prototyping.
# Version 1 : Initial implementation.

# The vht module: what a user script sees of the program. The program joins this core with the
# texts its kind of report needs, imports the result as "vht" before every run and calls
# _Initialize with its own result lists and the input data.

import io
import logging
import re
import sys
import traceback
import pprint as pp
import numpy as np
from os import environ, path

# Limits.
_MAX_PLOTS = 8+1
_MAX_OVERLAYS = 8
_MAX_TABLE_COL = 8
_MAX_TABLE_COL_LEN = 8000
_MAX_SUMMARY_LEN = 8000
_MAX_GRAPHS = 10
_MAX_TABLES = 10
_MAX_SUMMARIES = 10

# Error texts.
_VHT_BAD_LOGGER_ARGUMENTS = "Could not initialize logger because of bad argument for the log level."
_VHT_ERROR_INVALID_INSTRUMENT = "A python call has been made which is not supported by a '%s' sample."
_VHT_ERROR_ITEM_NOTAVAIL = "the '%s' item '%s' is not available"
_VHT_ERROR_GRAPH_BAD_DATATYPE = "Graphical report title and labels must be convertible to strings; x- and y-data must be convertible to lists of floats; flags must be convertible to bools."
_VHT_ERROR_GRAPH_BAD_ARGTYPE = "Graph (x, y) arguments must be convertible to lists of floats."
_VHT_ERROR_GRAPH_BAD_ARGLEN = "Graph (x, y) data must contain 1 or more values and must be of the same length."
_VHT_ERROR_GRAPH_BAD_ARGLEN_1 = "Graph (x, y) data must contain 1 or more values."
_VHT_ERROR_GRAPH_BAD_ARGLEN_2 = "Graph (x, y) data must be of the same length."
_VHT_ERROR_GRAPH_NOT_FINITE = "Graph (x, y) data must be finite numbers: curve '%s' has %s at index %d; leave such points out before calling graph.add()."
_VHT_ERROR_GRAPH_BAD_OVERLAY_MAX = "Graphical reports are limited to %s data sets." % _MAX_PLOTS
_VHT_ERROR_GRAPH_TOO_MANY = "Maximum number of graphical reports is %s." % _MAX_GRAPHS
_VHT_ERROR_GRAPH_BAD_ADD = "Could not access a graphical report when graph.add() or graph.addyy() was called; create a graphical report before adding graph data."
_VHT_ERROR_GRAPH_CREATE = "Error creating graph."
_VHT_ERROR_GRAPH_BAD_COLOR = "Graph color must be specified as an HTML hex code string (e.g., '#4169e1') or a three-element list or tuple (e.g., [65,105,225])."
_VHT_ERROR_GRAPH_BAD_LINESTYLE = "Graph line style must be one of the specified style strings (e.g., '-', '--', '.', '-.', '-..')."
_VHT_ERROR_GRAPH_BAD_MARKER = "Graph marker style must be one of the specified style strings (e.g., '+', 'o', 'x', '^', 'v', 's', 'd', '8', '~')."
_VHT_ERROR_GRAPH_BAD_GRAPHTYPE = "Graph type must be one of the specified type strings (e.g., 'curve', 'points', 'both', 'hist')."
_VHT_ERROR_GRAPH_BAD_CURVEINTERP = "Curve interpolation must be 'linear' or 'akima'."
_VHT_ERROR_TABLE_BAD_DATATYPE = "Tabular report title, table names, and column headers must be convertible to strings; column data must be convertible to a list of strings."
_VHT_ERROR_TABLE_BAD_ARGTYPE = "Table column arguments must be convertible to a list of strings."
_VHT_ERROR_TABLE_BAD_ARGLEN = "Table columns must contain 1 or more values and must be of the same length."
_VHT_ERROR_TABLE_BAD_COL_MAX = "Tables are limited to %s columns." % _MAX_TABLE_COL
_VHT_ERROR_TABLE_BAD_COL_LEN = "Table columns are limited to %s values." % _MAX_TABLE_COL_LEN
_VHT_ERROR_TABLE_TOO_MANY = "Maximum number of tabular reports is %s." % _MAX_TABLES
_VHT_ERROR_TABLE_BAD_ADD = "Could not access a tabular report when table.add() was called; create a tabular report before adding tables."
_VHT_ERROR_TABLE_BAD_ADDCOLUMN = "Could not access a table when table.addcolumn() was called; create a table before adding table columns."
_VHT_ERROR_TABLE_CREATE = "Error creating table."
_VHT_ERROR_SUMMARY_BAD_DATATYPE = "Summary report title and summary section names must be convertible to strings; label and value arguments must be convertible to lists of strings."
_VHT_ERROR_SUMMARY_BAD_ARGTYPE = "Summary label and value arguments must be convertible to lists of strings."
_VHT_ERROR_SUMMARY_BAD_ARGLEN = "Summary labels and values must contain 1 or more values and must be of the same length."
_VHT_ERROR_SUMMARY_BAD_COL_LEN = "Summaries are limited to %s values." % _MAX_SUMMARY_LEN
_VHT_ERROR_SUMMARY_BAD_ADD = "Could not access a summary report when summary.add() was called; create a summary report before adding summary sections."
_VHT_ERROR_SUMMARY_TOO_MANY = "Maximum number of summary reports is %s." % _MAX_SUMMARIES
_VHT_ERROR_SUMMARY_CREATE = "Error creating summary."
_VHT_ERROR_SAMPLEINFO_BAD_ARG = "Unidentified item keyword in vht.sample_information.\nCall vht.sample_information() with no arguments to see the available keywords."
_VHT_ERROR_SAMPLEINFO_NAMED_ARG = "Sample (overlay_number=%%s) was not expected in vht.sample_information; overlay_number should be between 0 and %s." % _MAX_OVERLAYS
_VHT_ERROR_MATERIAL_PROPERTY_NOTAVAIL = "the material property '%s' is not available"

# Sample-type names, compared with the input key "DataType".
_VHT_TYPE_PHYSISORPTION = "Physisorption"
_VHT_TYPE_CHEMISORPTION = "Chemisorption"
_VHT_TYPE_DYNAMIC_CHEMISORPTION = "Dynamic Analysis"
_VHT_TYPE_SELECTIVE_ADSORPTION = "Selective Adsorption"
_VHT_TYPE_HGPOROSIMETRY = "HgPorosimetry"
_VHT_TYPE_PYCNOMETRY = "Pycnometry"
_VHT_TYPE_PARTICLE_SIZING = "ParticleSizing"
_VHT_TYPE_MULTITYPE = "MultiType"
_VHT_TYPE_SERVICE_TEST = "Service Test"

# Module state; the program reads _stdout, _stderr and _lastError by name after a run.
_param = {}
_graph = []
_table = []
_summary = []
_control = []
_lastError = ""
_stdout = io.StringIO()
_stderr = io.StringIO()
_reHexColor = re.compile("^#[a-fA-F0-9]{6}$")


def _JoinArgs(args):
    return " ".join(str(a) for a in args)


class _Logger(object):
    """Writes to a log file only when created with a true value."""

    _LEVELS = {"debug": logging.DEBUG, "info": logging.INFO, "warning": logging.WARNING,
               "error": logging.ERROR, "critical": logging.CRITICAL}

    def __init__(self, value, level, filename):
        self.value = value
        if self.value:
            try:
                logging.basicConfig(filename=filename, level=self._LEVELS[level.lower()])
                logging.info("Starting up logger")
            except Exception:
                raise VhtException(_VHT_BAD_LOGGER_ARGUMENTS)

    def debug(self, *args):
        if self.value:
            logging.debug(_JoinArgs(args))

    def info(self, *args):
        if self.value:
            logging.info(_JoinArgs(args))

    def warning(self, *args):
        if self.value:
            logging.warning(_JoinArgs(args))

    def error(self, *args):
        if self.value:
            logging.error(_JoinArgs(args))

    def critical(self, *args):
        if self.value:
            logging.critical(_JoinArgs(args))

    def exception(self, *args):
        logging.exception(_JoinArgs(args))


# Disabled; a home folder stands in where the environment names no user profile.
_logger = _Logger(False, "debug", path.join(environ.get("USERPROFILE", path.expanduser("~")), "Desktop", "pylog.log"))


class VhtException(Exception):
    """A check of the vht module failed; the text names the script line that called it."""

    def __init__(self, message):
        global _lastError
        stack = traceback.format_list(traceback.extract_stack())
        if stack:
            self.value = stack[0] + message
            _lastError = self.value
        else:
            self.value = message
            _lastError = "Unknown error"
        Exception.__init__(self, self.value)
        _logger.error(str(self))

    def __str__(self):
        return repr(self.value)


def _Initialize(graphs, tables, summaries, controls, params):
    global _graph, _table, _summary, _control
    _graph = graphs
    _table = tables
    _summary = summaries
    _control = controls
    for key, value in params.items():
        _param[key] = value
    sys.stdout = _stdout
    sys.stderr = _stderr
    return None


def _CheckType(types):
    if "DataType" not in _param:
        raise VhtException(_VHT_ERROR_INVALID_INSTRUMENT % "?")
    if _param["DataType"] not in types:
        raise VhtException(_VHT_ERROR_INVALID_INSTRUMENT % _param["DataType"])


def _IsEmptyText(value):
    return value is None or (isinstance(value, str) and value == "")


def _CleanRange(value):
    if value is None:
        return (None, None)
    low, high = value[0], value[1]
    if low is None and high is None:
        return (None, None)
    return (None if low is None else float(low), None if high is None else float(high))


_LINESTYLES = {"-": 0, "--": 1, ".": 2, "-.": 3, "-..": 4}
_MARKERS = {"+": 0, "o": 1, "0": 1, "x": 2, "^": 3, "v": 4, "s": 5, "d": 6, "8": 7, "~": 8, "": 9, "a": 10}
_GRAPHTYPES = {"h": 0, "hist": 0, "c": 1, "curve": 1, "p": 2, "points": 2, "b": 3, "both": 3}


class _VhtGraph(object):
    """graph(...) starts a graphical report; graph.add(...) adds a curve to the last one."""

    def __call__(self, title="User Graph", xlabel="X axis", ylabel="Y axis", yylabel="YY axis",
                 xlinear=True, ylinear=True, yylinear=True, xinvert=False, yinvert=False, yyinvert=False,
                 xrange=None, yrange=None, yyrange=None, xbars_id=""):
        _logger.info("_VhtGraph::__call__", title, xlabel, ylabel, yylabel)
        try:
            report = {"title": str(title), "xlabel": str(xlabel), "ylabel": str(ylabel), "yylabel": str(yylabel),
                      "xlinear": bool(xlinear), "ylinear": bool(ylinear), "yylinear": bool(yylinear),
                      "xinvert": bool(xinvert), "yinvert": bool(yinvert), "yyinvert": bool(yyinvert)}
        except Exception:
            raise VhtException(_VHT_ERROR_GRAPH_BAD_DATATYPE)
        report["xrange"] = _CleanRange(xrange)
        report["yrange"] = _CleanRange(yrange)
        report["yyrange"] = _CleanRange(yyrange)
        try:
            report["xbars_id"] = str(xbars_id)
        except Exception:
            report["xbars_id"] = ""
        report["graph"] = []
        if len(_graph) >= _MAX_GRAPHS:
            raise VhtException(_VHT_ERROR_GRAPH_TOO_MANY)
        try:
            _graph.append(report)
        except Exception:
            raise VhtException(_VHT_ERROR_GRAPH_CREATE)
        return self

    def add(self, name, x, y, yyaxis=False, color=None, linestyle="-", marker="a", graphtype="both",
            interpolation="akima"):
        _logger.info("_VhtGraph::add", name)
        try:
            report = _graph[-1]
            n = len(report["graph"])
        except Exception:
            raise VhtException(_VHT_ERROR_GRAPH_BAD_ADD)
        try:
            x = np.ravel(x)
            y = np.ravel(y)
        except Exception:
            raise VhtException(_VHT_ERROR_GRAPH_BAD_ARGTYPE)
        try:
            if _IsEmptyText(name):
                name = "Data Set %d" % (n + 1)
            name = str(name)
            yyaxis = bool(yyaxis)
            x = x.astype(float)
            y = y.astype(float)
        except Exception:
            raise VhtException(_VHT_ERROR_GRAPH_BAD_DATATYPE)
        try:
            if x.size == 0:
                raise VhtException(_VHT_ERROR_GRAPH_BAD_ARGLEN_1)
            if x.size != y.size:
                raise VhtException(_VHT_ERROR_GRAPH_BAD_ARGLEN_2)
        except VhtException:
            raise
        except Exception:
            raise VhtException(_VHT_ERROR_GRAPH_BAD_ARGLEN)
        # A NaN or infinite point has no place on an axis: refused here, where the script can
        # be told which one it is.
        for axis, values in (("x", x), ("y", y)):
            bad = np.flatnonzero(~np.isfinite(values))
            if bad.size:
                raise VhtException(_VHT_ERROR_GRAPH_NOT_FINITE % (name, "a non-finite " + axis + " value (" + repr(float(values[bad[0]])) + ")", int(bad[0])))
        if n >= _MAX_PLOTS:
            raise VhtException(_VHT_ERROR_GRAPH_BAD_OVERLAY_MAX)
        try:
            x = x.tolist()
            y = y.tolist()
        except Exception:
            raise VhtException(_VHT_ERROR_GRAPH_BAD_ARGTYPE)
        try:
            if color is None:
                code = -1
            else:
                if isinstance(color, str) and color.startswith("#") and _reHexColor.match(color):
                    rgb = [int(color[1:3], 16), int(color[3:5], 16), int(color[5:7], 16)]
                elif len(color) == 3:
                    rgb = [abs(int(c)) % 256 for c in color]
                else:
                    raise ValueError(color)
                code = rgb[0] + 256 * rgb[1] + 65536 * rgb[2]
            if code < -1 or code > 16777215:
                raise ValueError(code)
        except Exception:
            raise VhtException(_VHT_ERROR_GRAPH_BAD_COLOR)
        try:
            style = _LINESTYLES[linestyle]
        except Exception:
            raise VhtException(_VHT_ERROR_GRAPH_BAD_LINESTYLE)
        try:
            mark = 9 if marker is None else _MARKERS[marker.lower()]
        except Exception:
            raise VhtException(_VHT_ERROR_GRAPH_BAD_MARKER)
        try:
            kind = _GRAPHTYPES[graphtype.lower()]
        except Exception:
            raise VhtException(_VHT_ERROR_GRAPH_BAD_GRAPHTYPE)
        try:
            interp = interpolation.lower()
            if interp not in ("linear", "akima"):
                raise ValueError(interp)
        except Exception:
            raise VhtException(_VHT_ERROR_GRAPH_BAD_CURVEINTERP)
        try:
            report["graph"].append({"name": name, "x": x, "y": y, "yaxis": not yyaxis, "color": code,
                                    "linestyle": style, "marker": mark, "graphtype": kind,
                                    "lininterp": interp == "linear"})
        except Exception:
            raise VhtException(_VHT_ERROR_GRAPH_BAD_ADD)
        return self

    def addyy(self, name, xx, yy):
        return self.add(name, xx, yy, yyaxis=True)


class _VhtTable(object):
    """table(...) starts a tabular report; addtable and addcolumn fill its last table."""

    def __call__(self, title="User Table"):
        _logger.info("_VhtTable::__call__", title)
        try:
            if _IsEmptyText(title):
                title = "User Table"
            title = str(title)
        except Exception:
            raise VhtException(_VHT_ERROR_TABLE_BAD_DATATYPE)
        if len(_table) >= _MAX_TABLES:
            raise VhtException(_VHT_ERROR_TABLE_TOO_MANY)
        try:
            _table.append({"title": title, "tables": []})
        except Exception:
            raise VhtException(_VHT_ERROR_TABLE_CREATE)
        return self

    def addtable(self, name=""):
        _logger.info("_VhtTable::addtable", name)
        try:
            report = _table[-1]
        except Exception:
            raise VhtException(_VHT_ERROR_TABLE_BAD_ADD)
        try:
            if _IsEmptyText(name):
                name = "Table %d" % (len(report["tables"]) + 1)
            name = str(name)
        except Exception:
            raise VhtException(_VHT_ERROR_TABLE_BAD_DATATYPE)
        report["tables"].append({"name": name, "columns": []})
        return self

    def addcolumn(self, header, values, align="r"):
        _logger.info("_VhtTable::addcolumn", header)
        if not (isinstance(align, str) and len(align) == 1 and align.lower() in ("r", "l", "c")):
            align = "r"
        align = align.lower()
        try:
            table = _table[-1]["tables"][-1]
            n = len(table["columns"])
        except Exception:
            raise VhtException(_VHT_ERROR_TABLE_BAD_ADDCOLUMN)
        if n >= _MAX_TABLE_COL:
            raise VhtException(_VHT_ERROR_TABLE_BAD_COL_MAX)
        try:
            values = np.ravel(values)
        except Exception:
            raise VhtException(_VHT_ERROR_TABLE_BAD_ARGTYPE)
        try:
            if _IsEmptyText(header):
                header = "Column %d" % (n + 1)
            header = str(header)
            # Not one numpy array of header and values: it would give every cell the header's
            # width, and a long header over a long column asked for gigabytes.
            cells = values.astype(str)
        except Exception:
            raise VhtException(_VHT_ERROR_TABLE_BAD_DATATYPE)
        if values.size == 0 or (n > 0 and values.size + 2 != len(table["columns"][-1])):
            raise VhtException(_VHT_ERROR_TABLE_BAD_ARGLEN)
        if values.size > _MAX_TABLE_COL_LEN:
            raise VhtException(_VHT_ERROR_TABLE_BAD_COL_LEN)
        try:
            column = [header, align] + cells.tolist()
        except Exception:
            raise VhtException(_VHT_ERROR_TABLE_BAD_ARGTYPE)
        try:
            table["columns"].append(column)
        except Exception:
            raise VhtException(_VHT_ERROR_TABLE_BAD_ADDCOLUMN)
        return self


class _VhtSummary(object):
    """summary(...) starts a summary report; summary.add(...) adds a section to the last one."""

    def __call__(self, title="User Summary"):
        _logger.info("_VhtSummary::__call__", title)
        try:
            if _IsEmptyText(title):
                title = "Summary"
            title = str(title)
        except Exception:
            raise VhtException(_VHT_ERROR_SUMMARY_BAD_DATATYPE)
        if len(_summary) >= _MAX_SUMMARIES:
            raise VhtException(_VHT_ERROR_SUMMARY_TOO_MANY)
        try:
            _summary.append({"title": title, "summaries": []})
        except Exception:
            raise VhtException(_VHT_ERROR_SUMMARY_CREATE)
        return self

    def add(self, name, labels, values):
        _logger.info("_VhtSummary::add", name)
        try:
            report = _summary[-1]
        except Exception:
            raise VhtException(_VHT_ERROR_SUMMARY_BAD_ADD)
        try:
            labels = np.ravel(labels)
            values = np.ravel(values)
        except Exception:
            raise VhtException(_VHT_ERROR_SUMMARY_BAD_ARGTYPE)
        try:
            if _IsEmptyText(name):
                name = "Section %d" % (len(report["summaries"]) + 1)
            name = str(name)
            labels = labels.astype(str)
            values = values.astype(str)
        except Exception:
            raise VhtException(_VHT_ERROR_SUMMARY_BAD_DATATYPE)
        if labels.size == 0 or labels.size != values.size:
            raise VhtException(_VHT_ERROR_SUMMARY_BAD_ARGLEN)
        if labels.size > _MAX_SUMMARY_LEN:
            raise VhtException(_VHT_ERROR_SUMMARY_BAD_COL_LEN)
        try:
            labels = labels.tolist()
            values = values.tolist()
        except Exception:
            raise VhtException(_VHT_ERROR_SUMMARY_BAD_ARGTYPE)
        try:
            report["summaries"].append({"name": name, "labels": labels, "values": values})
        except Exception:
            raise VhtException(_VHT_ERROR_SUMMARY_CREATE)
        return self


graph = _VhtGraph()
table = _VhtTable()
summary = _VhtSummary()

