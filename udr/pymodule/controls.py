# Version info. This info is used to generate the version value so add new
# entries at the end, one line each, as "# Version <n> : <what changed>."
# Version 0 : Prototyping.
# Version 1 : Initial implementation.

# ----- begin controls definitions -------------------------------

# The controls a "MultiType" report's script declares, and their values kept in a state file
# between runs. The state file is data: it is read back as a Python literal, never evaluated.

import ast
import math
import os

_VHT_ERROR_CONTROL_SAMPLE = "Error creating sample object."
_VHT_ERROR_CONTROL_CREATE_SET = "Error creating control set."
_VHT_ERROR_CONTROL_SAMPLE_NODATA = "Error accessing sample data."
_VHT_ERROR_CONTROL_UNIDENTIFIED_SAMPLE = "Can not identify sample of type: %s."
_VHT_ERROR_CONTROL_ADD_NODATA = "Error:  No control data was passed to add."
_VHT_ERROR_CONTROL_ADD_NOSET = "Could not access a set of controls when controls.add() was called.  Create a named set of controls before adding a control."
_VHT_ERROR_CONTROL_ADD_NOID = "Error creating control:  A unique id is required."
_VHT_ERROR_CONTROL_ADD_BADVAL = "Error creating control:  In improper value was supplied"
_VHT_ERROR_CONTROL_ADD_FORMAT = "Error creating control:  The control set is uninterpretable."
_VHT_ERROR_CONTROL_GET_NOTSTRING = "Error getting control value:  The control id must be a string."
_VHT_ERROR_CONTROL_NORESULT = "Error getting control value:  requested control ID did not return a result."
_VHT_ERROR_CONTROL_GET_BADID = "Error getting control value:  The control id %s was not found."
_VHT_ERROR_CONTROL_UPDATE = "Error accessing the control list from the application."
_VHT_NOTICE_STATE_SET_ASIDE = "The saved control values in \"%s\" could not be read. The file was set aside as \"%s\", and the controls start from their defaults."
_VHT_NOTICE_STATE_UNREADABLE = "The saved control values in \"%s\" could not be read, and the file could not be set aside. The controls start from their defaults."
_VHT_NOTICE_STATE_NOT_WRITTEN = "The control values were not saved in \"%s\": %s. The values saved before are kept."
_VHT_NOTICE_STATE_NOT_KEPT = "The control values were not saved in \"%s\": the value of the control \"%s\" is %s, which the file cannot hold (numbers, texts, truth values and lists or tuples of them can be kept; NaN only as a numeric control's value). The values saved before are kept."

# Messages for the user that do not stop the run; the program shows them after it.
_notices = []


class Sample(object):
    """A sample a control chose: the dictionary the program filled (None: empty)."""

    def __init__(self, sample_dict=None):
        self.sample_dict = {} if sample_dict is None else sample_dict

    def ok(self):
        return bool(self.sample_dict)


class PhysisorptionSample(Sample):
    def adsorption(self):
        if "relative pressure" not in self.sample_dict:
            raise VhtException(_VHT_ERROR_CONTROL_SAMPLE_NODATA)
        return {"relative pressure": self.sample_dict["relative pressure"],
                "quantity adsorbed": self.sample_dict["quantity adsorbed"]}


class MercurySample(Sample):
    def intrusion(self):
        if "start index" not in self.sample_dict or "pressure" not in self.sample_dict:
            raise VhtException(_VHT_ERROR_CONTROL_SAMPLE_NODATA)
        pressure = self.sample_dict["pressure"]
        diameter = self.sample_dict["diameter"]
        volume = self.sample_dict["volume"]
        start = self.sample_dict["start index"]
        if len(start) > 1:
            end = start[1]
            pressure, diameter, volume = pressure[:end], diameter[:end], volume[:end]
        return {"pressure": pressure, "diameter": diameter, "volume": volume}


def _IsPlainFileName(name):
    """A file name without a folder: no separator, no "..", nothing the folder could be left by."""
    if not isinstance(name, str) or name == "" or "\0" in name or ".." in name:
        return False
    if "/" in name or "\\" in name or ":" in name:
        return False
    return os.path.basename(name) == name


class _VhtControl(object):
    """control(set_id) starts a set of controls; its add_... methods declare the controls."""

    def __call__(self, set_id="controls"):
        _CheckType([_VHT_TYPE_MULTITYPE])
        try:
            _control.append({"set id": set_id, "control set": []})
        except Exception:
            raise VhtException(_VHT_ERROR_CONTROL_CREATE_SET)
        return self

    def add(self, definition=None):
        _CheckType([_VHT_TYPE_MULTITYPE])
        if not definition:
            raise VhtException(_VHT_ERROR_CONTROL_ADD_NODATA)
        if not _control:
            raise VhtException(_VHT_ERROR_CONTROL_ADD_NOSET)
        if "id" not in definition:
            raise VhtException(_VHT_ERROR_CONTROL_ADD_NOID)
        try:
            _control[-1]["control set"].append(definition)
        except Exception:
            raise VhtException(_VHT_ERROR_CONTROL_ADD_FORMAT)
        return self

    def add_numeric(self, type="double", id="", label="", value=None, units="", minval=None, maxval=None):
        return self.add({"type": "numeric", "subtype": type, "id": id, "label": label, "value": value,
                         "units": units, "min": minval, "max": maxval})

    def add_static(self, type="text", id="", value=""):
        return self.add({"type": "static", "subtype": type, "id": id, "value": value})

    def add_checkbox(self, id="", value=True):
        return self.add({"type": "checkbox", "id": id, "value": value})

    def add_fileselect(self, id="", value="", label="Select file...", default_description=""):
        return self.add({"type": "file select", "id": id, "value": value, "label": label,
                         "default description": default_description})

    def add_checklistbox(self, id="", value=None, label="Select Reports"):
        return self.add({"type": "listbox", "subtype": "checklist", "id": id,
                         "value": [] if value is None else value, "label": label})

    def add_subdialog(self, id="", modal=True, label="range", value=None, controls=""):
        return self.add({"type": "subdialog", "modal": modal, "controls": controls, "id": id, "label": label,
                         "value": label if _IsEmptyText(value) else value})

    def add_textedit(self, id="", value=""):
        self.add({"type": "text", "id": id, "value": value})
        return None

    def add_dftmodel(self, id="", sample_id=""):
        self.add({"type": "dft model", "id": id, "sample id": sample_id, "value": {}})
        return None

    def add_xbars(self, id="", type="range", value=None):
        if value is None:
            pair = (None, None)
        else:
            if len(value) < 2:
                return self
            try:
                pair = tuple(None if v is None else float(v) for v in (value[0], value[1]))
            except Exception:
                raise VhtException(_VHT_ERROR_CONTROL_ADD_BADVAL)
        return self.add({"type": "xbar", "subtype": type, "id": id, "value": pair})

    def add_sample(self, id="", type="", label="", default_description=""):
        if type not in ("physisorption", "mercury"):
            raise VhtException(_VHT_ERROR_CONTROL_UNIDENTIFIED_SAMPLE % type)
        return self.add({"type": "sample", "subtype": type, "id": id, "value": {}, "label": label,
                         "default description": default_description})

    @staticmethod
    def getcontrol(id):
        try:
            for entry in _control:
                for definition in entry["control set"]:
                    if definition["id"] == id:
                        return definition
        except Exception:
            raise VhtException(_VHT_ERROR_CONTROL_GET_BADID % id)
        return {}

    def getvalue(self, id):
        _CheckType([_VHT_TYPE_MULTITYPE])
        if not isinstance(id, str):
            raise VhtException(_VHT_ERROR_CONTROL_GET_NOTSTRING)
        definition = _VhtControl.getcontrol(id)
        if not definition:
            raise VhtException(_VHT_ERROR_CONTROL_NORESULT)
        if definition.get("type") == "sample":
            subtype = definition.get("subtype")
            if subtype == "physisorption":
                return PhysisorptionSample(definition.get("value"))
            if subtype == "mercury":
                return MercurySample(definition.get("value"))
            raise VhtException(_VHT_ERROR_CONTROL_UNIDENTIFIED_SAMPLE % subtype)
        return definition["value"]

    @staticmethod
    def is_print_mode():
        return _param['notify']['do print']

    def done(self):
        _CheckType([_VHT_TYPE_MULTITYPE])
        notify = _param['notify']
        name = notify['save name']
        if not _IsPlainFileName(name):
            raise VhtException(_VHT_ERROR_CONTROL_UPDATE)
        save_path = os.path.join(str(notify['save directory']), name + ".pyrpt")
        if notify['do read state'] and os.path.isfile(save_path):
            updates = _ReadStateFile(save_path)
        else:
            try:
                updates = _ControlUpdates(_param['control'])
            except Exception:
                raise VhtException(_VHT_ERROR_CONTROL_UPDATE)
        for id, value in updates:
            _VhtControl.getcontrol(id)["value"] = value
        if notify['do write state']:
            _WriteStateFile(save_path)
        return self


class _NotKept(Exception):
    """A control value the state file cannot hold: the id of the control and what the value is."""


def _WriteStateFile(save_path):
    """The state text is made whole first and written to a file of its own, which then takes the
    old one's place: a value that cannot be written, or a failure on the way, leaves the state
    saved before as it was. A control whose value the file cannot hold as it is set is named in a
    notice and marked "not kept", so that the program does not keep it either (its page would
    hand the value back changed): the next run starts from the script's own value again."""
    refused = []  # (definition, what its value is)
    try:
        parameters = _StateParameters(_control, refused)
    except _NotKept as unkept:
        _notices.append(_VHT_NOTICE_STATE_NOT_KEPT % (save_path, unkept.args[0], unkept.args[1]))
        return
    if not refused:
        state = {"report id": "unified method", "report version": "1.0", "parameters": parameters}
        text = pp.pformat(state, indent=1, width=100000)
        for definition, copy in _DefinitionPairs(_control, parameters):
            try:
                ast.literal_eval(pp.pformat(copy.get("value"), indent=1, width=100000))
            except Exception:
                refused.append((definition, "a " + type(copy.get("value")).__name__))
    if not refused:
        read = ast.literal_eval(text)["parameters"]
        for definition, back in _DefinitionPairs(_control, read):
            value = definition.get("value")
            if not _ReadsBackAs(value, back.get("value"), definition.get("type") == "numeric"):
                refused.append((definition, _Described(value)))
    if refused:
        for definition, what in refused:
            definition["not kept"] = True
            _notices.append(_VHT_NOTICE_STATE_NOT_KEPT % (save_path, definition.get("id"), what))
        return
    new_path = save_path + ".new"
    try:
        with open(new_path, "w", encoding="utf-8") as f:
            f.write(text)
            f.flush()
            os.fsync(f.fileno())
        os.replace(new_path, save_path)
    except BaseException as failure:
        try:
            os.remove(new_path)
        except OSError:
            pass
        # A folder that is read-only or full, or a file-size limit: the report goes on without
        # the new state, and the user reads why.
        if not isinstance(failure, OSError):
            raise
        cause = os.strerror(failure.errno) if failure.errno else str(failure)
        _notices.append(_VHT_NOTICE_STATE_NOT_WRITTEN % (save_path, cause))


def _DefinitionPairs(sets, others):
    """Each control definition of the sets with its counterpart in the others (made from them)."""
    return [pair for entry, other in zip(_ControlDefinitions(sets), _ControlDefinitions(others))
            for pair in zip(entry, other)]


def _ControlDefinitions(entries):
    """The control definitions of each control set, as lists of dicts."""
    return [[d for d in entry["control set"] if isinstance(d, dict)]
            if isinstance(entry, dict) and isinstance(entry.get("control set"), list) else [] for entry in entries]


def _ReadsBackAs(value, back, numeric):
    """Whether the state file gives back the value as it was set. The file has no NaN: it reads
    back as None, which a numeric control takes for a value without a number; anywhere else the
    value would come back changed."""
    if isinstance(value, np.generic):
        value = value.item()
    if isinstance(value, float):
        if math.isnan(value):
            return numeric and back is None
        return isinstance(back, float) and back == value
    if isinstance(value, (list, tuple)):
        return (isinstance(back, list) == isinstance(value, list) and isinstance(back, (list, tuple))
                and len(back) == len(value) and all(_ReadsBackAs(v, b, False) for v, b in zip(value, back)))
    if isinstance(value, dict):
        return (isinstance(back, dict) and back.keys() == value.keys()
                and all(_ReadsBackAs(value[k], back[k], False) for k in value))
    return isinstance(value, type(back)) and back == value


def _HoldsNaN(value):
    if isinstance(value, float):
        return math.isnan(value)
    if isinstance(value, (list, tuple)):
        return any(_HoldsNaN(v) for v in value)
    if isinstance(value, dict):
        return any(_HoldsNaN(v) for v in value.values())
    return False


def _Described(value):
    """What the value is, for the notice."""
    name = type(value).__name__
    article = "an" if name[:1] in "aeiou" else "a"
    return "%s %s holding NaN (not a number)" % (article, name) if _HoldsNaN(value) else "%s %s" % (article, name)


def _StateParameters(sets, refused):
    """The control sets with every value in a form the state file keeps; a control whose
    definition it cannot keep goes to `refused` with what its value is. Raises _NotKept for what
    it cannot keep outside a control."""
    parameters = []
    for entry in sets:
        if not isinstance(entry, dict):
            parameters.append(_StateLiteral(entry))
            continue
        kept = {}
        for key, item in entry.items():
            if key != "control set" or not isinstance(item, list):
                kept[key] = _StateLiteral(item)
                continue
            definitions = []
            for definition in item:
                if isinstance(definition, dict):
                    try:
                        definition = _StateLiteral(definition)
                    except _NotKept as unkept:
                        refused.append((definition, unkept.args[1]))
                definitions.append(definition)
            kept[key] = definitions
        parameters.append(kept)
    return parameters


def _ControlUpdates(entries):
    """The (id, value) pairs of a list of control sets; raises on anything of another shape."""
    updates = []
    for entry in entries:
        if "control set" not in entry:
            continue
        for definition in entry["control set"]:
            updates.append((definition["id"], definition["value"]))
    return updates


def _ReadStateFile(save_path):
    """The values kept in a state file. A file that does not read as one is set aside, so that
    the next run starts afresh instead of failing for good, and the controls keep their
    defaults."""
    try:
        with open(save_path, "r", encoding="utf-8") as f:
            return _ControlUpdates(ast.literal_eval(f.read())["parameters"])
    except Exception:
        pass
    aside = save_path + ".unreadable"
    try:
        os.replace(save_path, aside)
        _notices.append(_VHT_NOTICE_STATE_SET_ASIDE % (save_path, aside))
    except OSError:
        _notices.append(_VHT_NOTICE_STATE_UNREADABLE % save_path)
    return []


class _InfiniteLiteral(float):
    """An infinite value written as a float literal that overflows (1e999), which
    ast.literal_eval reads back as infinity; repr() would write the bare name inf."""

    def __repr__(self):
        return "1e999" if self > 0 else "-1e999"


def _StateLiteral(value):
    """The value with its non-finite numbers in a form the state's reader takes back: infinity
    as 1e999, NaN as None (a value without a number, as the document keeps it). numpy's scalars
    become the Python numbers they hold; arrays and complex numbers raise _NotKept."""
    if isinstance(value, np.ndarray):
        raise _NotKept(None, "an array")
    if isinstance(value, np.generic):
        value = value.item()
    if isinstance(value, complex):
        raise _NotKept(None, "a complex number")
    if isinstance(value, float) and not math.isfinite(value):
        return None if math.isnan(value) else _InfiniteLiteral(value)
    if isinstance(value, float) and type(value) is not float:
        return float(value)
    if isinstance(value, dict):
        return {key: _StateLiteral(item) for key, item in value.items()}
    if isinstance(value, list):
        return [_StateLiteral(item) for item in value]
    if isinstance(value, tuple):
        return tuple(_StateLiteral(item) for item in value)
    return value


control = _VhtControl()

