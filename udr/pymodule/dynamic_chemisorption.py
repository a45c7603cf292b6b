# Version info. This info is used to generate the version value so add new
# entries at the end, one line each, as "# Version <n> : <what changed>."
# Version 0 : Prototyping.
# Version 1 : Initial implementation.

# ----- begin dynamic chemisorption definitions ------------------

_VHT_ERROR_DYN_CHEM_EXPERIMENT = "Experiment number (exp_num=%d, sec_num=%d) is unavailable.  NOTE: experiment numbers begin at one"


def dyn_chem_experiment_all():
    """Every experiment: {experiment number from 1: {0: primary data, 1..n: secondary data}}."""
    _logger.info("dyn_chem_experiment_all")
    _CheckType([_VHT_TYPE_DYNAMIC_CHEMISORPTION])
    return _param["AllExperiments"]


def dyn_chem_experiment(exp_num, sec_num=0, item=''):
    """One experiment's data dictionary (sec_num 0 the primary data), or one item of it."""
    _logger.info("dyn_chem_experiment", exp_num, sec_num, item)
    _CheckType([_VHT_TYPE_DYNAMIC_CHEMISORPTION])
    try:
        data = _param["AllExperiments"][exp_num][sec_num]
    except Exception:
        raise VhtException(_VHT_ERROR_DYN_CHEM_EXPERIMENT % (exp_num, sec_num))
    if item == '':
        return data
    if item == 'calibrated tcd':
        item = 'active gas flow rate'
    elif item == 'calibrated tcd units':
        item = 'active gas flow rate units'
    if item not in data:
        raise VhtException(_VHT_ERROR_ITEM_NOTAVAIL % ("dyn_chem_experiment", item))
    return data[item]


def selective_adsorption():
    """The selective-adsorption data."""
    _logger.info("selective_adsorption")
    _CheckType([_VHT_TYPE_SELECTIVE_ADSORPTION])
    return _param["selective adsorption"]

