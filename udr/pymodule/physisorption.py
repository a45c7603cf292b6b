# Version info. This info is used to generate the version value so add new
# entries at the end, one line each, as "# Version <n> : <what changed>."
# Version 0 : Prototyping.
# Version 1 : Initial implementation.

# ----- begin physisorption definitions --------------------------

# Texts with %%s take _MAX_OVERLAYS now and '?' when raised.
_VHT_ERROR_ISOTHERM_BAD_ARG = "Isotherm (press_type='%s') was not expected in vht.isotherm; press_type is 'rel' or 'abs'."
_VHT_ERROR_ISOTHERM_NAMED_ARG = "Isotherm (sample_number=%%s) was not expected in vht.isotherm; sample_number should be between 0 and %s." % _MAX_OVERLAYS
_VHT_ERROR_ISOTHERM_OVERLAYS_MISSING = "Overlay is not available. Ensure that overlays are selected for this sample and enabled for this report."
_VHT_ERROR_OVERLAYS_BAD_ARG = "Overlays (press_type='%s') was not expected in vht.overlays; press_type is 'rel' or 'abs'."
_VHT_ERROR_OVERLAY_NAMED_ARG = "Overlay (overlay_number=%%s, press_type='%%s') was not expected in vht.overlay; overlay_number should be between 1 and %s, press_type should be 'rel' or 'abs'." % _MAX_OVERLAYS
_VHT_ERROR_IMPORT_NAMED_ARG = "Imported data (import_number=%%s) was not expected in vht.imported_pore_data; import_number should be between 1 and %s. " % _MAX_OVERLAYS
_VHT_ERROR_ADSORPTIVES_NAMED_ARG = "Adsorptive data (overlay_number=%%s) was not expected in vht.adsorptive_data; overlay_number should be between 0 and %s. " % _MAX_OVERLAYS
_VHT_ERROR_REPORT_BAD_SAMPLENUM = "Identifier (sample_number=%%s) was not expected in vht.report; sample_number should be between 0 and %s. " % _MAX_OVERLAYS
_VHT_ERROR_REPORT_BAD_REPORTNAME = ("Report name was not expected in vht.report;\n"
                                    "report_name is 'bet', 'tplot', 'bjhads', 'bjhdes', 'dhads', 'dhdes', 'dft', 'nldft' or 'hk'.")
_VHT_ERROR_REPORT_BAD_RESULTNAME = ("Result name was not expected in vht.report;\n"
                                    "result is 'surface area', 'bet constant' or 'monolayer capacity' for 'bet',\n"
                                    "'external surface area' or 'micropore volume' for 'tplot',\n"
                                    "and 'incremental distribution' for the pore-size reports.")


def _SampleNumber(value, highest, error):
    try:
        number = int(value)
    except Exception:
        raise VhtException(error % "?")
    if number < 0 or number > highest:
        raise VhtException(error % "?")
    return number


def isotherm(press_type='rel', sample_number=0, item=''):
    """The isotherm of sample sample_number (0 the report's sample, 1 to 8 its overlays).

    Without an item: (pressures, quantities adsorbed, adsorption count, warm free space,
    cold free space, mass, description); press_type 'rel' gives relative pressures, 'abs'
    absolute pressures (mmHg); quantities in cm3/g STP, free spaces in cm3 STP.
    With an item: 'absolute pressure', 'relative pressure', 'compressibility factor',
    'quantity adsorbed', 'quantity dosed' (arrays), 'analysis freespace', 'ambient freespace',
    'number adsorption'.
    """
    _logger.info("isotherm", press_type, sample_number, item)
    _CheckType([_VHT_TYPE_PHYSISORPTION])
    try:
        press_type = press_type.lower()
    except Exception:
        raise VhtException(_VHT_ERROR_ISOTHERM_BAD_ARG % "?")
    if press_type not in ("rel", "abs") and not item:
        raise VhtException(_VHT_ERROR_ISOTHERM_BAD_ARG % "?")
    sample_number = _SampleNumber(sample_number, _MAX_OVERLAYS, _VHT_ERROR_ISOTHERM_NAMED_ARG)
    if sample_number == 0:
        data = _param["Isotherm"]
    else:
        overlays = _param.get("Overlay", {})
        if len(overlays) < sample_number or sample_number not in overlays:
            raise VhtException(_VHT_ERROR_ISOTHERM_OVERLAYS_MISSING)
        data = overlays[sample_number]
    (relative, absolute, adsorbed, dosed, compressibility, count, warm, cold, mass, description) = data
    if not item:
        pressures = absolute if press_type == "abs" else relative
        return (np.array(pressures), np.array(adsorbed), count, warm, cold, mass, description)
    item = str(item).lower()
    arrays = {"absolute pressure": absolute, "relative pressure": relative, "compressibility factor": compressibility,
              "quantity adsorbed": adsorbed, "quantity dosed": dosed}
    if item in arrays:
        return np.array(arrays[item])
    if item == "analysis freespace":
        return cold
    if item == "ambient freespace":
        return warm
    if item == "number adsorption":
        return count
    raise VhtException(_VHT_ERROR_ITEM_NOTAVAIL % ("isotherm", item))


def overlay(overlay_number=1, press_type='rel'):
    """The isotherm tuple of overlay overlay_number (0 the report's sample itself)."""
    try:
        overlay_number = int(overlay_number)
        if overlay_number < 0 or overlay_number > _MAX_OVERLAYS:
            raise ValueError(overlay_number)
    except Exception:
        raise VhtException(_VHT_ERROR_OVERLAY_NAMED_ARG % ("?", "?"))
    return isotherm(press_type, sample_number=overlay_number, item=None)


def imported_pore_data(import_number=1):
    """(pore widths in angstroms, incremental pore volumes in cm3/g, description) of imported
    distribution import_number (from 1); empty arrays and '' when there is none."""
    _logger.info("imported_pore_data", import_number)
    _CheckType([_VHT_TYPE_PHYSISORPTION])
    import_number = _SampleNumber(import_number, _MAX_OVERLAYS, _VHT_ERROR_IMPORT_NAMED_ARG)
    if import_number < 1:
        raise VhtException(_VHT_ERROR_IMPORT_NAMED_ARG % "?")
    try:
        entry = _param["Import"][import_number]
        description = list(entry.keys())[0]
        x, y = entry[description]
        return (np.array(x), np.array(y), description)
    except Exception:
        return (np.array([]), np.array([]), '')


def adsorptive_data(sample_number=0):
    """(molecular cross-sectional area in nm2, hard sphere diameter in angstroms, density
    conversion factor, molecular weight, analysis gas) of sample sample_number."""
    _logger.info("adsorptive_data", sample_number)
    _CheckType([_VHT_TYPE_PHYSISORPTION, _VHT_TYPE_CHEMISORPTION, _VHT_TYPE_DYNAMIC_CHEMISORPTION])
    sample_number = _SampleNumber(sample_number, _MAX_OVERLAYS, _VHT_ERROR_ADSORPTIVES_NAMED_ARG)
    try:
        info = _param["SampleInfo"][sample_number]
        return (info["molecular csa"], info["hard sphere diameter"], info["density conversion factor"],
                info["molecular weight"], info["analysis gas"])
    except Exception:
        return (0.0, 0.0, 0.0, 0.0, '')


def report(report_name='', result='', sample_number=0):
    """Results of the built-in reports the script names in quotes ('bet', 'tplot', 'bjhads',
    'bjhdes', 'dhads', 'dhdes', 'hk', 'dft', 'nldft').

    No report name: the names present; no result: that report's result names.
    bet: 'surface area' (m2/g), 'bet constant', 'monolayer capacity' (cm3/g STP);
    tplot: 'external surface area' (m2/g), 'micropore volume' (cm3/g);
    the pore-size reports: 'incremental distribution' -> (widths, volumes, name).
    A missing sample, report or result answers 0.0.
    """
    _logger.info("report", report_name, result, sample_number)
    sample_number = _SampleNumber(sample_number, _MAX_OVERLAYS, _VHT_ERROR_REPORT_BAD_SAMPLENUM)
    try:
        reports = _param["ReportData"][sample_number]
        if report_name == '':
            return list(reports.keys())
        results = reports[report_name]
        if result == '':
            return list(results.keys())
        value = results[result]
        if result == 'incremental distribution':
            try:
                x, y = value
                return (np.array(list(x)), np.array(list(y)), 'incremental distribution')
            except Exception:
                return (np.array([]), np.array([]), '')
        return value
    except Exception:
        return 0.0


def scan_data(sample_number=0):
    """The scan columns of sample sample_number: equal-length lists by name ('press', 'time',
    'qads', ...)."""
    _logger.info("scan_data", sample_number)
    _CheckType([_VHT_TYPE_PHYSISORPTION, _VHT_TYPE_CHEMISORPTION])
    try:
        return _param["ScanData"][sample_number]
    except Exception:
        raise VhtException(_VHT_ERROR_ISOTHERM_OVERLAYS_MISSING)

