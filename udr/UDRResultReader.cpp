// The only file that reads the vht result records; Python objects never leave it.

#include <boost/python.hpp>

#include "udr/UDRResultReader.h"

#include "udr/CUDRSubReport.h"
#include "udr/PyText.h"

#include <algorithm>
#include <array>
#include <string>

namespace py = boost::python;

namespace {

// A dict entry, or None when the key is absent.
py::object Get(const py::dict& d, const char* key) { return d.get(key); }

// An absent key and a stored None both come back as the empty text, which the readers below take
// as a missing title, name or label.
CStr GetText(const py::dict& d, const char* key) {
    py::object value = Get(d, key);
    return value.is_none() ? CStr() : PyToText(value);
}

// The fallback stands in only for an absent key or None. Any other value goes by Python truth, so
// 0, an empty text or an empty list gives false even where the fallback is true.
bool GetBool(const py::dict& d, const char* key, bool fallback) {
    py::object value = Get(d, key);
    if (value.is_none()) return fallback;
    const int truth = PyObject_IsTrue(value.ptr());
    // A negative result means that the truth test itself raised and the Python error is still
    // pending. Throwing here carries it to the catch that adds the context.
    if (truth < 0) py::throw_error_already_set();
    return truth != 0;
}

long GetInt(const py::dict& d, const char* key, long fallback) {
    py::object value = Get(d, key);
    if (value.is_none()) return fallback;
    const long n = PyLong_AsLong(value.ptr());
    // -1 is both a legal number and the API's failure mark, so only a pending error tells them
    // apart: a script's own -1 passes through, a text raises.
    if (n == -1 && PyErr_Occurred()) py::throw_error_already_set();
    return n;
}

// Converts strictly, with the same double check on -1.0. ReadRange does not use it, because there
// a failed conversion means an automatic end and not an error.
double ToDouble(const py::object& value) {
    const double x = PyFloat_AsDouble(value.ptr());
    if (x == -1.0 && PyErr_Occurred()) py::throw_error_already_set();
    return x;
}

// Anything that is not a non-empty dict is skipped.
bool IsFilledDict(const py::object& entry) { return PyDict_Check(entry.ptr()) && PyDict_Size(entry.ptr()) > 0; }

// Truth as Python sees it, so None, 0 and empty containers are false. An object that refuses the
// test raises instead, as a numpy array of several elements does.
bool IsTrue(const py::object& value) {
    const int truth = PyObject_IsTrue(value.ptr());
    if (truth < 0) py::throw_error_already_set();
    return truth != 0;
}

// Entry 0 sets the minimum, entry 1 the maximum, each when it converts to a double; otherwise
// that end scales automatically.
SUDRRange ReadRange(const py::object& range) {
    // Ends the script doesn't give keep the defaults of SUDRRange: a missing range changes
    // neither, and a range of one entry sets only the minimum.
    SUDRRange result;
    if (range.is_none() || !PySequence_Check(range.ptr())) return result;
    const Py_ssize_t n = PySequence_Size(range.ptr());
    for (Py_ssize_t i = 0; i < std::min<Py_ssize_t>(n, 2); ++i) {
        // PySequence_GetItem returns a new reference, or null with an error pending. The handle
        // takes over the reference and throws on null.
        py::object entry(py::handle<>(PySequence_GetItem(range.ptr(), i)));
        const double x = PyFloat_AsDouble(entry.ptr());
        const bool ok = !(x == -1.0 && PyErr_Occurred());
        // A failed conversion is an accepted answer here, so its error must not stay pending. With
        // [None, -1.0], the error left by None would otherwise make the valid -1.0 look like a
        // failure as well.
        PyErr_Clear();
        if (i == 0) {
            result.autoMinimum = !ok;
            result.minimum = ok ? x : 0.0;
        } else {
            result.autoMaximum = !ok;
            result.maximum = ok ? x : 0.0;
        }
    }
    return result;
}

// The vht marker code (0 "+" to 10 automatic) as the curve's marker.
std::int32_t MapMarker(long code) {
    // Indexed by the script's code, so the order of entries matters: code 0 gives 7 and code 3
    // gives 2. Codes outside the table, such as -1 or 11, give 12, the same as code 10.
    static constexpr std::array<std::int32_t, 11> kMarkers{7, 4, 8, 2, 3, 5, 6, 9, 10, 11, 12};
    return code >= 0 && code <= 10 ? kMarkers[static_cast<std::size_t>(code)] : 12;
}

// Copies any iterable into a new list, so the readers can take the length and index of tuples and
// arrays too. None becomes an empty list, a text is split into its characters, and a value that
// can't be iterated, such as a number, raises.
py::list AsList(const py::object& value) {
    if (value.is_none()) return py::list();
    return py::list(value);
}

// The error pending from reading a result, raised again as a ValueError that says which result
// it came from ("graph 2 ('Isotherm'), curve 1 ('ads')"): the script's line is long past, and
// the bare conversion error names nothing the user wrote.
[[noreturn]] void RaiseInContext(const std::string& where) {
    PyObject *type, *value, *traceback;
    // Fetching clears the error indicator and hands over the three references, so the calls below
    // run without a pending error and each reference has to be released here.
    PyErr_Fetch(&type, &value, &traceback);
    // Before normalizing, the value may be null or a bare argument instead of an exception object,
    // and its text would then not be the exception's message.
    PyErr_NormalizeException(&type, &value, &traceback);
    std::string reason = "unreadable value";
    if (value) {
        if (PyObject* text = PyObject_Str(value)) {
            // The characters belong to the text object, so they are copied into reason before that
            // object is released. If no text can be had, the default reason stands.
            if (const char* utf8 = PyUnicode_AsUTF8(text)) reason = utf8;
            Py_DECREF(text);
        }
        // Drops an error raised while getting the text, so that it doesn't mix with the ValueError
        // set below.
        PyErr_Clear();
    }
    const char* typeName = type && PyType_Check(type) ? reinterpret_cast<PyTypeObject*>(type)->tp_name : "error";
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
    // A text among the points would give, for example, "Reading the script's results: graph 2
    // ('Isotherm'), curve 1 ('ads'): TypeError: must be real number, not str".
    const std::string message = "Reading the script's results: " + where + ": " + typeName + ": " + reason;
    PyErr_SetString(PyExc_ValueError, message.c_str());
    throw py::error_already_set();
}

// Indexes count from 0 in the code and from 1 in the message: index 1 with the name Isotherm gives
// "graph 2 ('Isotherm')", and an empty name leaves just "graph 2".
std::string Named(const char* kind, Py_ssize_t index, const CStr& name) {
    std::string text = std::string(kind) + " " + std::to_string(index + 1);
    if (!name.IsEmpty()) text += " ('" + name.ToUtf8() + "')";
    return text;
}

} // namespace

// Builds each graph completely before handing it to the output. The text in where is advanced as
// reading goes deeper, so the catch names the innermost entry reached. An error ends the whole
// read, but graphs added before it stay in the output.
void ReadScriptGraphs(const py::object& graphs, const CStr& namePrefix, CUDRSubReport& output) {
    const py::list reports = AsList(graphs);
    for (Py_ssize_t i = 0, n = py::len(reports); i < n; ++i) {
        // Only the position is known until the title has been read, so a title that can't be
        // converted is still reported by its number.
        std::string where = Named("graph", i, CStr());
        try {
            py::object entry = reports[i];
            if (!IsFilledDict(entry)) continue;
            const py::dict d(entry);
            auto graph = std::make_shared<SUDRGraph>();
            const CStr title = GetText(d, "title");
            where = Named("graph", i, title);
            graph->xLabel = GetText(d, "xlabel");
            graph->yLabel = GetText(d, "ylabel");
            graph->yyLabel = GetText(d, "yylabel");
            graph->barsControlName = GetText(d, "xbars_id");
            graph->xLinear = GetBool(d, "xlinear", true);
            graph->yLinear = GetBool(d, "ylinear", true);
            graph->yyLinear = GetBool(d, "yylinear", true);
            graph->xInverted = GetBool(d, "xinvert", false);
            graph->yInverted = GetBool(d, "yinvert", false);
            graph->yyInverted = GetBool(d, "yyinvert", false);
            const py::list curves = AsList(Get(d, "graph"));
            bool anyPoint = false;
            // The second y axis may go without a label, the other two may not. The texts and flags
            // above are converted before this test, so a bad value among them raises even when the
            // graph would have been skipped.
            if (title.IsEmpty() || graph->xLabel.IsEmpty() || graph->yLabel.IsEmpty() || py::len(curves) == 0) continue;
            graph->title = namePrefix + title;
            graph->xRange = ReadRange(Get(d, "xrange"));
            graph->yRange = ReadRange(Get(d, "yrange"));
            graph->yyRange = ReadRange(Get(d, "yyrange"));
            for (Py_ssize_t c = 0, count = py::len(curves); c < count; ++c) {
                py::object curveEntry = curves[c];
                // A skipped entry still uses up its index, so curve numbers in messages match the
                // positions in the script's list.
                if (!IsFilledDict(curveEntry)) continue;
                const py::dict cd(curveEntry);
                where = Named("graph", i, title) + ", " + Named("curve", c, CStr());
                const CStr name = GetText(cd, "name");
                where = Named("graph", i, title) + ", " + Named("curve", c, name);
                const py::list x = AsList(Get(cd, "x"));
                const py::list y = AsList(Get(cd, "y"));
                if (name.IsEmpty() || py::len(x) == 0 || py::len(y) == 0) continue;
                SUDRCurve curve;
                curve.name = name;
                curve.onYAxis = GetBool(cd, "yaxis", true);
                curve.colour = static_cast<std::int32_t>(GetInt(cd, "color", -1));
                // The script asks for straight lines while the record stores the opposite, so a
                // curve without the key is smooth.
                curve.smooth = !GetBool(cd, "lininterp", false);
                const long style = GetInt(cd, "linestyle", 0);
                // A style outside 0 to 4 is ignored and leaves the default of SUDRCurve; the graph
                // type below is handled the same way.
                if (style >= 0 && style <= 4) curve.lineStyle = static_cast<std::int32_t>(style);
                curve.marker = MapMarker(GetInt(cd, "marker", 10));
                const long type = GetInt(cd, "graphtype", 3);
                if (type >= 0 && type <= 3) curve.graphType = static_cast<std::int32_t>(type);
                // Points are paired up to the shorter list: 5 x values and 3 y values give 3
                // points. The surplus is not converted, so a bad value in it raises nothing.
                const Py_ssize_t points = std::min(py::len(x), py::len(y));
                curve.points.reserve(static_cast<std::size_t>(points));
                for (Py_ssize_t k = 0; k < points; ++k)
                    curve.points.emplace_back(ToDouble(py::object(x[k])), ToDouble(py::object(y[k])));
                anyPoint = anyPoint || points > 0;
                graph->curves.push_back(std::move(curve));
            }
            // A graph whose curves gave no point is dropped.
            if (anyPoint) output.AddGraph(std::move(graph));
        } catch (const py::error_already_set&) {
            RaiseInContext(where);
        }
    }
}

// Works down from report to table to column to cell, with the same context handling as the graphs.
// Title, table name and column list are required at their levels, and cells are stored as text.
void ReadScriptTables(const py::object& tables, const CStr& namePrefix, CUDRSubReport& output) {
    const py::list reports = AsList(tables);
    for (Py_ssize_t i = 0, n = py::len(reports); i < n; ++i) {
        std::string where = Named("table report", i, CStr());
        try {
            py::object entry = reports[i];
            if (!IsFilledDict(entry)) continue;
            const py::dict d(entry);
            const CStr title = GetText(d, "title");
            where = Named("table report", i, title);
            const py::list list = AsList(Get(d, "tables"));
            if (title.IsEmpty() || py::len(list) == 0) continue;
            auto record = std::make_shared<SUDRTable>();
            record->title = namePrefix + title;
            bool anyCell = false;
            for (Py_ssize_t t = 0, count = py::len(list); t < count; ++t) {
                py::object tableEntry = list[t];
                if (!IsFilledDict(tableEntry)) continue;
                const py::dict td(tableEntry);
                where = Named("table report", i, title) + ", " + Named("table", t, CStr());
                const CStr name = GetText(td, "name");
                where = Named("table report", i, title) + ", " + Named("table", t, name);
                const py::list columns = AsList(Get(td, "columns"));
                if (name.IsEmpty() || py::len(columns) == 0) continue;
                SUDRTableData data;
                data.name = name;
                for (Py_ssize_t c = 0, columnCount = py::len(columns); c < columnCount; ++c) {
                    py::object column = columns[c];
                    // An empty or None column is left out rather than kept as a gap, so the
                    // columns after it move left: [a, [], b] is stored as two columns.
                    if (!IsTrue(column)) continue;
                    const py::list cells = AsList(column);
                    std::vector<CStr> texts;
                    for (Py_ssize_t k = 0, cellCount = py::len(cells); k < cellCount; ++k) {
                        texts.push_back(PyToText(py::object(cells[k])));
                        anyCell = true;
                    }
                    data.columns.push_back(std::move(texts));
                }
                // A table whose columns were all left out is still stored, with no columns. Only
                // the report as a whole depends on having a cell.
                record->tables.push_back(std::move(data));
            }
            if (anyCell) output.AddTable(std::move(record));
        } catch (const py::error_already_set&) {
            RaiseInContext(where);
        }
    }
}

// Pairs labels with values into rows, section by section. As with graphs and tables, an incomplete
// section is skipped while a value that can't be converted ends the read.
void ReadScriptSummaries(const py::object& summaries, const CStr& namePrefix, CUDRSubReport& output) {
    const py::list reports = AsList(summaries);
    for (Py_ssize_t i = 0, n = py::len(reports); i < n; ++i) {
        std::string where = Named("summary", i, CStr());
        try {
            py::object entry = reports[i];
            if (!IsFilledDict(entry)) continue;
            const py::dict d(entry);
            const CStr title = GetText(d, "title");
            where = Named("summary", i, title);
            py::object sections = Get(d, "summaries");
            // The raw object is tested before it is turned into a list, so a false value that
            // can't be iterated, such as 0, skips the summary instead of raising.
            if (title.IsEmpty() || !IsTrue(sections)) continue;
            auto record = std::make_shared<SUDRSummary>();
            record->title = namePrefix + title;
            bool anyRow = false;
            const py::list list = AsList(sections);
            for (Py_ssize_t s = 0, count = py::len(list); s < count; ++s) {
                py::object sectionEntry = list[s];
                if (!IsFilledDict(sectionEntry)) continue;
                const py::dict sd(sectionEntry);
                where = Named("summary", i, title) + ", " + Named("section", s, CStr());
                const CStr name = GetText(sd, "name");
                where = Named("summary", i, title) + ", " + Named("section", s, name);
                py::object labels = Get(sd, "labels");
                const py::list values = AsList(Get(sd, "values"));
                if (name.IsEmpty() || !IsTrue(labels) || py::len(values) == 0) continue;
                const py::list labelList = AsList(labels);
                SUDRSummarySection section;
                section.name = name;
                // Surplus labels or values are dropped: 3 labels with 2 values give 2 rows. Labels
                // that test true can still yield nothing, as an exhausted iterator does, so anyRow
                // is set per row and not per section.
                const Py_ssize_t rows = std::min(py::len(labelList), py::len(values));
                for (Py_ssize_t k = 0; k < rows; ++k) {
                    section.rows.emplace_back(PyToText(py::object(labelList[k])), PyToText(py::object(values[k])));
                    anyRow = true;
                }
                record->sections.push_back(std::move(section));
            }
            if (anyRow) output.AddSummary(std::move(record));
        } catch (const py::error_already_set&) {
            RaiseInContext(where);
        }
    }
}
