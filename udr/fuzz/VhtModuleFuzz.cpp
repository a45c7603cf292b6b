// The vht builders fed argument lists drawn from odd Python values, and whatever they left in
// the result lists (also records broken by hand) read back by the record reader. Python errors
// are results; nothing may crash or corrupt memory.

#include <boost/python.hpp>

#include "udr/CUDRSubReport.h"
#include "udr/UDRResultReader.h"
#include "udr/VhtModuleTexts.h"

#include <cstddef>
#include <cstdint>

namespace py = boost::python;

namespace {

// The compiled module, made once at start-up and executed again for each input, which saves
// compiling it every time.
PyObject* g_code = nullptr;
// An owned reference that lives for one input: set at its start and cleared at its end.
PyObject* g_pool = nullptr;

constexpr char kPool[] =
    "[None, '', 'x', '\\u00c4\\u6e29', '#4169e1', '#zzzzzz', 0, 1, -1, 2.5, float('nan'), float('inf'), True,"
    " [], [1], [1, 2], [[1, 2], [3, 4]], ['a', 'b'], (1, None), (None, None), ('a', 2), {'k': 1}, b'bytes',"
    " list(range(9000)), '--', ' --', 'O', 'a', 'hist', 'linear', 'r', 'X', object(), [65, 105, 225],"
    " [-65, 361, 225], {'title': 't', 'graph': [{'name': 'n', 'x': [1], 'y': ['q']}]}, {'title': 't', 'tables': 5},"
    " {'name': 'n', 'columns': [[1, 2], None]}, {'name': 'n', 'labels': 'ab', 'values': [1]}, 10**30]";

// Hands out the input byte by byte. Past the end it gives 0 instead of failing, so a step begun on
// the last bytes can still finish.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool Empty() const { return at >= size; }
    std::uint8_t Next() { return at < size ? data[at++] : 0; }
};

// The byte is reduced by the pool's length: with its 40 values, byte 45 picks index 5, '#zzzzzz'.
// PyList_GetItem lends its reference, so py::borrowed takes one of its own.
py::object Pick(Bytes& bytes) {
    const Py_ssize_t n = PyList_Size(g_pool);
    return py::object(py::borrowed(PyList_GetItem(g_pool, bytes.Next() % n)));
}

py::tuple Args(Bytes& bytes, int count) {
    py::list args;
    for (int i = 0; i < count; ++i) args.append(Pick(bytes));
    return py::tuple(args);
}

// One byte per name decides by its lowest bit, and a second is used only if the keyword is
// present. Bytes 3, 5 pass the first name with pool value 5; byte 2 leaves it out.
py::dict Keywords(Bytes& bytes, std::initializer_list<const char*> names) {
    py::dict keywords;
    for (const char* name : names)
        if (bytes.Next() & 1) keywords[name] = Pick(bytes);
    return keywords;
}

// Goes through the C call so that a Python error comes back as null rather than as a C++
// exception. The error is cleared here, or it would still be pending at the next call.
void Call(const py::object& function, const py::tuple& args, const py::dict& keywords) {
    PyObject* result = PyObject_Call(function.ptr(), args.ptr(), keywords.ptr());
    Py_XDECREF(result);
    PyErr_Clear();
}

// The first byte picks the action and the action draws the rest. Remainders 0 to 7 call the
// builders, 8 appends a raw value to a result list, and 9 overwrites or adds one key in the last
// record.
void Step(Bytes& bytes, py::object& vht) {
    const py::object graph = vht.attr("graph");
    const py::object table = vht.attr("table");
    const py::object summary = vht.attr("summary");
    static const char* const kLists[] = {"_graph", "_table", "_summary"};
    static const char* const kKeys[] = {"title", "graph", "tables", "summaries", "xrange", "columns", "x", "name"};
    switch (bytes.Next() % 10) {
    case 0: Call(graph, Args(bytes, 1), Keywords(bytes, {"xlabel", "ylabel", "xrange", "yrange", "xlinear", "xbars_id"})); break;
    case 1: Call(graph.attr("add"), Args(bytes, 3), Keywords(bytes, {"color", "linestyle", "marker", "graphtype", "interpolation"})); break;
    case 2: Call(graph.attr("addyy"), Args(bytes, 3), py::dict()); break;
    case 3: Call(table, Args(bytes, 1), py::dict()); break;
    case 4: Call(table.attr("addtable"), Args(bytes, 1), py::dict()); break;
    case 5: Call(table.attr("addcolumn"), Args(bytes, 2), Keywords(bytes, {"align"})); break;
    case 6: Call(summary, Args(bytes, 1), py::dict()); break;
    case 7: Call(summary.attr("add"), Args(bytes, 3), py::dict()); break;
    case 8: {
        // A record the builders would never make.
        py::object list = vht.attr(kLists[bytes.Next() % 3]);
        Call(list.attr("append"), Args(bytes, 1), py::dict());
        break;
    }
    default: {
        py::object list = vht.attr(kLists[bytes.Next() % 3]);
        if (py::len(list) == 0) break;
        py::object last = list[-1];
        const char* key = kKeys[bytes.Next() % 8];
        // The last entry may be a raw value from the append case, and only a dictionary can take a
        // key.
        if (PyDict_Check(last.ptr())) PyDict_SetItemString(last.ptr(), key, Pick(bytes).ptr());
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // An isolated configuration keeps environment variables and user settings from changing a run.
    // Python's signal handlers stay off, so the fuzzing process keeps its own.
    PyConfig config;
    PyConfig_InitIsolatedConfig(&config);
    config.install_signal_handlers = 0;
    PyStatus status = PyConfig_SetBytesString(&config, &config.program_name, DRAVELIN_PYTHON_PROGRAM);
    if (!PyStatus_Exception(status)) status = Py_InitializeFromConfig(&config);
    // Runs on success and failure alike, since the configuration owns memory in both cases.
    PyConfig_Clear(&config);
    if (PyStatus_Exception(status)) return 1;
    const std::string text = GetSampleModuleText();
    g_code = Py_CompileStringExFlags(text.c_str(), "vht", Py_file_input, nullptr, -1);
    return g_code ? 0 : 1;
}

namespace {

// Fresh values for each input: the builders keep what they are given, and a record appended by
// hand may be one of these, so shared ones grew from input to input until memory ran out.
PyObject* MakePool() {
    // The expression calls float, list, range and object, so its globals carry the builtins. The
    // result is a new reference for the caller, or null if the evaluation failed.
    PyObject* globals = PyDict_New();
    PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
    PyObject* pool = PyRun_String(kPool, Py_eval_input, globals, globals);
    Py_DECREF(globals);
    return pool;
}

} // namespace

// Runs one input in order: a fresh pool, a fresh module, the steps, then the readers over whatever
// the lists hold. Python errors end the stage they occur in and are no finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!g_code) return 0;
    g_pool = MakePool();
    if (!g_pool) return 0;
    Bytes bytes{data, size};
    try {
        PyObject* modules = PyImport_GetModuleDict();
        // Executing code under a name that is already imported would reuse the old module with its
        // leftover state, so the entry is removed first.
        if (PyDict_GetItemString(modules, "vht")) PyDict_DelItemString(modules, "vht");
        py::object vht(py::handle<>(PyImport_ExecCodeModule("vht", g_code)));
        py::list graphs, tables, summaries, controls;
        py::dict input;
        input["DataType"] = "Physisorption";
        py::object sys = py::import("sys");
        // The streams are saved and put back around _Initialize, so that no redirection made there
        // lasts into later inputs.
        py::object out = sys.attr("stdout"), err = sys.attr("stderr");
        vht.attr("_Initialize")(graphs, tables, summaries, controls, input);
        sys.attr("stdout") = out;
        sys.attr("stderr") = err;
        // At most 64 steps bound the time spent on a long input.
        for (int steps = 0; !bytes.Empty() && steps < 64; ++steps) Step(bytes, vht);
        CUDRSubReport output;
        // An inner try, so that items stored before a reader failed are still checked below. An
        // error in the graphs skips the tables and summaries.
        try {
            ReadScriptGraphs(graphs, u"p: ", output);
            ReadScriptTables(tables, u"p: ", output);
            ReadScriptSummaries(summaries, u"p: ", output);
        } catch (const py::error_already_set&) {
        }
        // Kinds 0 to 3 are accepted; a larger one stops the run as a finding.
        for (int i = 0; i < output.GetCount(); ++i)
            if (output.GetItem(i).GetKind() > 3) __builtin_trap();
    } catch (const py::error_already_set&) {
    }
    // A caught error_already_set leaves the Python error pending, so it is cleared before the pool
    // is released and the next input starts.
    PyErr_Clear();
    Py_CLEAR(g_pool);
    return 0;
}
