// The only file that reads the control definitions; Python objects never leave it.

#include <boost/python.hpp>

#include "udr/UDRControlReader.h"

#include "udr/CUDRControl.h"
#include "udr/CUDRControlSet.h"
#include "udr/PyText.h"

namespace py = boost::python;

namespace {

// PyObject_IsTrue answers -1 when the value's own truth test raises; that becomes a C++ exception
// here, so a failed test is not taken for true.
bool IsTrue(const py::object& value) {
    const int truth = PyObject_IsTrue(value.ptr());
    if (truth < 0) py::throw_error_already_set();
    return truth != 0;
}

// A key that must be there: a missing one raises KeyError.
py::object Required(const py::dict& d, const char* key) { return d[key]; }

// A missing key raises KeyError before PyToText is reached, so the callers need no check of their
// own.
CStr Text(const py::dict& d, const char* key) { return PyToText(Required(d, key)); }

// float(value): numbers and numeric texts.
PyObject* ToPyFloat(const py::object& value) { return value.is_none() ? nullptr : PyNumber_Float(value.ptr()); }

// Whether the value converts to a float; a refusal is no error here.
bool TryFloat(const py::object& value, double& out) {
    // None comes back as null without a Python error set, a refused conversion as null with one.
    // Both count as "no number" here.
    PyObject* converted = ToPyFloat(value);
    if (!converted) {
        // An error left pending would surface in some later, unrelated Python call.
        PyErr_Clear();
        return false;
    }
    out = PyFloat_AS_DOUBLE(converted);
    // PyNumber_Float hands over a new reference, released once the double is copied out.
    Py_DECREF(converted);
    return true;
}

// The strict counterpart of TryFloat: whatever does not convert leaves as an exception.
double Float(const py::object& value) {
    // ToPyFloat sets no error for None, so one is set here; the handle below throws on null and
    // needs an error for the run to report.
    if (value.is_none()) PyErr_SetString(PyExc_TypeError, "a number is needed, not None");
    py::handle<> converted(ToPyFloat(value));
    return PyFloat_AS_DOUBLE(converted.get());
}

// Answers None instead of raising when the value is no sequence or is too short: for (5,) entry 0
// is 5 and entry 1 is None. A failing size query gives -1, which also counts as too short, and its
// error is cleared.
py::object Entry(const py::object& sequence, Py_ssize_t i) {
    if (!PySequence_Check(sequence.ptr()) || PySequence_Size(sequence.ptr()) <= i) {
        PyErr_Clear();
        return py::object();
    }
    return py::object(py::handle<>(PySequence_GetItem(sequence.ptr(), i)));
}

// An unchecked downcast: it holds only because ReadControlDefinition compares the control's type
// with the definition's before it calls SetValues.
template <class T>
T* As(CUDRControl* control) {
    return static_cast<T*>(control);
}

// Answers false when the value is of the wrong kind, while a missing key throws. Fields are
// written one after another, so a throw midway leaves the earlier ones already changed.
bool SetValues(CUDRControl* control, EUDRControlType type, const py::dict& d) {
    switch (type) {
    case UDR_CONTROL_TEXT:
        As<CUDRTextField>(control)->m_Value = Text(d, "value");
        return true;
    case UDR_CONTROL_STATIC:
        As<CUDRStaticField>(control)->m_Value = Text(d, "value");
        return true;
    case UDR_CONTROL_SAMPLE: {
        py::object value = Required(d, "value");
        if (!PyDict_Check(value.ptr())) return false;
        auto* sample = As<CUDRSample>(control);
        sample->m_SamplePath = CStr();
        sample->m_ButtonText = Text(d, "label");
        // Set before ReadSampleValues, which replaces it when the values hold a "sample
        // description" that is not empty.
        sample->m_Description = Text(d, "default description");
        ReadSampleValues(*sample, py::dict(value));
        return true;
    }
    case UDR_CONTROL_FILE_SELECT: {
        auto* file = As<CUDRFileSelect>(control);
        file->m_Value = Text(d, "value");
        file->m_ButtonText = Text(d, "label");
        file->m_DefaultDescription = Text(d, "default description");
        return true;
    }
    case UDR_CONTROL_XBAR: {
        py::object value = Required(d, "value");
        double first = 0.0, second = 0.0;
        // Without a first number the bars stay as they are, and the definition still counts as
        // read.
        if (!TryFloat(Entry(value, 0), first)) return true;
        // The second bar is optional: [0.2, 0.8] passes both numbers, [0.2] passes 0.2 and a null
        // pointer.
        As<CUDRGraphBars>(control)->SetBars(first, TryFloat(Entry(value, 1), second) ? &second : nullptr);
        return true;
    }
    case UDR_CONTROL_NUMERIC: {
        double value = 0.0;
        // Checked before any field is written, so a value such as "abc" leaves the control
        // untouched; the text "12.5" is taken as 12.5.
        if (!TryFloat(Required(d, "value"), value)) return false;
        double low = -1000.0, high = 1000.0, min = 0.0, max = 0.0;
        // The limits are taken as a pair: with min 0 and no max the range stays -1000 to 1000, not
        // 0 to 1000.
        if (TryFloat(d.get("min"), min) && TryFloat(d.get("max"), max)) {
            low = min;
            high = max;
        }
        auto* numeric = As<CUDRNumericField>(control);
        numeric->m_Label = Text(d, "label");
        numeric->m_dMinimum = low;
        numeric->m_dMaximum = high;
        numeric->m_dValue = value;
        numeric->m_UnitText = u"degrees";
        return true;
    }
    case UDR_CONTROL_SUBDIALOG: {
        auto* sub = As<CUDRSubDialog>(control);
        sub->m_Label = Text(d, "label");
        sub->m_ControlsSetId = Text(d, "controls");
        return true;
    }
    case UDR_CONTROL_CHECKBOX:
        As<CUDRCheckBoxField>(control)->m_bChecked = IsTrue(Required(d, "value"));
        return true;
    case UDR_CONTROL_LISTBOX: {
        py::object value = Required(d, "value");
        if (!PyList_Check(value.ptr())) return false;
        auto* list = As<CUDRListBox>(control);
        list->m_Label = Text(d, "label");
        // The list is rebuilt on each reading, so a control updated by a later definition does not
        // gather its items twice.
        list->m_Items.clear();
        const py::list entries(value);
        for (Py_ssize_t i = 0, n = py::len(entries); i < n; ++i) {
            py::object entry = entries[i];
            if (!PyTuple_Check(entry.ptr())) continue;
            CUDRListBox::SItem item;
            item.text = PyToText(Entry(entry, 0));
            // A missing flag reads as None and so as unchecked: ("a", True) is checked, ("a",) is
            // not.
            item.checked = IsTrue(Entry(entry, 1)) ? 1 : 0;
            list->m_Items.push_back(std::move(item));
        }
        return true;
    }
    case UDR_CONTROL_DFT_MODEL: {
        py::object value = Required(d, "value");
        if (!PyDict_Check(value.ptr())) return false;
        auto* model = As<CUDRDFTModel>(control);
        // May leave the model with only its specification reset, when the values hold no "rho
        // min"; the sample id is still read after it.
        ReadDFTModelDefinition(*model, py::dict(value));
        model->m_SampleControlName = Text(d, "sample id");
        return true;
    }
    case UDR_CONTROL_UNKNOWN:
        break;
    }
    return false;
}

} // namespace

// Accepts whatever Python's list() accepts. An entry that does not convert throws, and the list
// then holds just the entries before it.
void ReadFloatList(const py::object& list, std::vector<double>& out) {
    out.clear();
    const py::list entries(list);
    for (Py_ssize_t i = 0, n = py::len(entries); i < n; ++i) out.push_back(Float(py::object(entries[i])));
}

// Sorts each value by its Python type into texts, numbers or series under its key. Keys already in
// the sample's maps and not among these values are kept.
void ReadSampleValues(CUDRSample& sample, const py::dict& values) {
    const py::list items = values.items();
    for (Py_ssize_t i = 0, n = py::len(items); i < n; ++i) {
        py::object pair = items[i];
        const std::string key = PyToText(py::object(pair[0])).ToUtf8();
        py::object value = pair[1];
        // Texts are tested before numbers, because TryFloat would turn a text such as "12.5" into
        // a number.
        if (PyUnicode_Check(value.ptr())) {
            const CStr text = PyToText(value);
            sample.m_Texts[key] = text;
            // An empty description does not displace the one the sample already has.
            if (key == "sample description" && !text.IsEmpty()) sample.m_Description = text;
            continue;
        }
        double number = 0.0;
        if (TryFloat(value, number)) {
            sample.m_Numbers[key] = number;
            continue;
        }
        // A value that is neither text, number nor list, None for instance, is passed over without
        // an error.
        if (PyList_Check(value.ptr())) ReadFloatList(value, sample.m_Series[key]);
    }
}

void ReadDFTModelDefinition(CUDRDFTModel& model, const py::dict& values) {
    model.m_ModelSpec.Reset();
    // Stands for a full definition: once this key is there, the other keys read below are required
    // and a missing one raises KeyError.
    if (!values.has_key("rho min")) return;
    const CStr identifier = Text(values, "identifier");
    const CStr gas = Text(values, "gas");
    const double bath = Float(Required(values, "bath temperature"));
    // Exact comparisons: a type other than "dft" becomes the other type, and a geometry other than
    // "slit" the cylinder.
    const bool dft = Text(values, "type") == u"dft";
    const bool slit = Text(values, "geometry") == u"slit";
    model.m_ModelSpec.Set(eDFTPoreSize, dft ? eDFTTypeDFT : eDFTTypeOther, slit ? eDFTSlit : eDFTCylinder, bath, gas,
                          identifier);
    model.m_dRhoMin = Float(Required(values, "rho min"));
    ReadFloatList(Required(values, "pressures"), model.m_ModelPressures);
    ReadFloatList(Required(values, "widths"), model.m_ModelPoreWidths);
    const py::list rows(Required(values, "kernel"));
    const Py_ssize_t rowCount = py::len(rows);
    if (rowCount == 0) return;
    // The first row sets the width for all. With 2 rows and 3 entries in the first the kernel is 2
    // by 3; a shorter second row raises IndexError, and the surplus of a longer one is not read.
    const Py_ssize_t columns = py::len(rows[0]);
    model.m_ModelKernel.assign(static_cast<std::size_t>(rowCount), std::vector<double>(static_cast<std::size_t>(columns)));
    for (Py_ssize_t i = 0; i < rowCount; ++i)
        for (Py_ssize_t j = 0; j < columns; ++j)
            model.m_ModelKernel[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = Float(py::object(rows[i][j]));
}

bool ReadControlDefinition(CUDRControlSet& set, const py::dict& definition) {
    // A value the state file refused to keep (done() names it in a notice) is not kept here
    // either: the document would hand it back changed, where the next run should start afresh.
    if (definition.has_key("not kept") && IsTrue(definition["not kept"])) return false;
    const EUDRControlType type = ParseControlType(Text(definition, "type"));
    if (type == UDR_CONTROL_UNKNOWN) return false;
    const CStr name = Text(definition, "id");
    bool created = false;
    if (!set.FindControl(name)) {
        // The subtype is asked of samples alone, and just when the control is created.
        const CStr subtype = type == UDR_CONTROL_SAMPLE ? Text(definition, "subtype") : CStr();
        created = set.AddControl(type, name, subtype, false) != nullptr;
    }
    CUDRControl* control = set.FindControl(name);
    // When the name already belongs to a control of another type, its values are left alone and
    // the definition still counts as read.
    if (control && control->GetControlType() == type && !SetValues(control, type, definition)) return false;
    if (created) set.AppendToOrder(name);
    return true;
}

void ReadControlSet(CUDRControlSet& set, const py::object& controls, const CStr& setId) {
    set.SetSetId(setId);
    const py::list entries(controls);
    for (Py_ssize_t i = 0, n = py::len(entries); i < n; ++i) {
        const py::dict definition{py::object(entries[i])};
        // The answer is not used: a refused definition does not stop the ones after it, whereas a
        // Python error does.
        if (py::len(definition) > 0) ReadControlDefinition(set, definition);
    }
}

void ReadScriptControls(const py::object& controls, CUDRControlSet& main, CUDRControlSet& further) {
    const py::list entries(controls);
    for (Py_ssize_t i = 0, n = py::len(entries); i < n; ++i) {
        py::object entry = entries[i];
        if (!IsTrue(entry)) continue;
        py::object list = entry["control set"];
        if (!IsTrue(list)) continue;
        // The position in the list decides, not the first entry that has content: if entry 0 is
        // empty, main stays untouched and entry 1 still goes to further.
        ReadControlSet(i == 0 ? main : further, list, PyToText(py::object(entry["set id"])));
    }
}
