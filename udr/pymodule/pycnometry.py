# Version info. This info is used to generate the version value so add new
# entries at the end, one line each, as "# Version <n> : <what changed>."
# Version 0 : Prototyping.
# Version 1 : Initial implementation.

# ----- begin pycnometry definitions -----------------------------


def _PycnometrySample(sample_number, name):
    _CheckType([_VHT_TYPE_PYCNOMETRY])
    try:
        sample_number = int(sample_number)
    except Exception:
        raise VhtException(_VHT_ERROR_INVALID_ARGUMENTS % name)
    try:
        return _param["Pycnometry"][sample_number]
    except Exception:
        return None


def pycnometry_sample(sample_number=0):
    """The sample's dictionary (description, mass, cup, material, data), None when absent."""
    _logger.info("pycnometry_sample", sample_number)
    return _PycnometrySample(sample_number, "pycnometry_sample")


def pycnometry_cycle_data(sample_number=0, cycle_number=1):
    """[time, p1, p2, temperature] of cycle cycle_number (from 1); [None] * 4 when absent."""
    _logger.info("pycnometry_cycle_data", sample_number, cycle_number)
    sample = _PycnometrySample(sample_number, "pycnometry_cycle_data")
    try:
        cycle = sample["data"][int(cycle_number) - 1]
        return [cycle["time"], cycle["p1"], cycle["p2"], cycle["temperature"]]
    except Exception:
        return [None] * 4


def pycnometry_equilibration_data(sample_number=0, cycle_number=1):
    """[[p1 equilibration], [p2 equilibration]] of cycle cycle_number (from 1)."""
    _logger.info("pycnometry_equilibration_data", sample_number, cycle_number)
    sample = _PycnometrySample(sample_number, "pycnometry_equilibration_data")
    try:
        cycle = sample["data"][int(cycle_number) - 1]
        return [cycle["p1 equilibration"], cycle["p2 equilibration"]]
    except Exception:
        return [None, None]

