# Version info. This info is used to generate the version value so add new
# entries at the end, one line each, as "# Version <n> : <what changed>."
# Version 0 : Prototyping.
# Version 1 : Initial implementation.

# ----- begin chemisorption definitions --------------------------

_VHT_ERROR_CHEM_ISOTHERM_BAD_BRANCH = "Isotherm (branch='%s') was not expected in vht.chem_isotherm; branch is 'primary', 'repeat' or 'difference'."
_VHT_ERROR_CHEM_ISOTHERM_BAD_ITEM = "The argument item='%s' was not expected in vht.chem_isotherm; allowed item is 'sample temperature'."
_VHT_ERROR_CHEM_ISOTHERM_INCOMPATIBLE = "Arguments (branch='%s') and (item='%s') are not compatible in vht.chem_isotherm"
_VHT_ERROR_CHEM_OVERLAYS_BAD_BRANCH = "Overlays (branch='%s') was not expected in vht.chem_overlays; branch is 'primary', 'repeat' or 'difference'."
_VHT_ERROR_CHEM_BAD_OVERLAY_NUMBER = "Invalid overlay number ('%d')."
_VHT_ERROR_CHEM_BAD_METAL = "Metals (='%s') was not expected in vht.chem_overlays; branch is 'primary', 'repeat' or 'difference'."

_CHEM_BRANCHES = ("primary", "repeat", "difference")


def _ChemBranch(data, branch, item, bad_branch):
    # data: primary p, q, T, repeat p, q, T, difference.
    if branch not in _CHEM_BRANCHES:
        raise VhtException(bad_branch % branch)
    if item is not None and item != '':
        if str(item).lower() != 'sample temperature':
            raise VhtException(_VHT_ERROR_CHEM_ISOTHERM_BAD_ITEM % item)
        if branch == 'difference':
            raise VhtException(_VHT_ERROR_CHEM_ISOTHERM_INCOMPATIBLE % (branch, item))
        return np.array(data[2] if branch == 'primary' else data[5])
    if branch == 'primary':
        return (np.array(data[0]), np.array(data[1]))
    if branch == 'repeat':
        return (np.array(data[3]), np.array(data[4]))
    return (np.array(data[0]), np.array(data[6]))


def chem_isotherm(branch='primary', item=None):
    """(pressures, quantities) of the 'primary', 'repeat' or 'difference' branch, or with item
    'sample temperature' the branch's temperatures."""
    _logger.info("chem_isotherm", branch, item)
    _CheckType([_VHT_TYPE_CHEMISORPTION])
    return _ChemBranch(_param["Isotherm"], str(branch).lower(), item, _VHT_ERROR_CHEM_ISOTHERM_BAD_BRANCH)


def chem_overlay(overlay_number=1, branch='primary', item=None):
    """chem_isotherm of overlay overlay_number (from 1)."""
    _logger.info("chem_overlay", overlay_number, branch, item)
    _CheckType([_VHT_TYPE_CHEMISORPTION])
    try:
        number = int(overlay_number)
    except Exception:
        number = -1
    try:
        data = _param["Overlay"][number]
    except Exception:
        raise VhtException(_VHT_ERROR_CHEM_BAD_OVERLAY_NUMBER % number)
    return _ChemBranch(data, str(branch).lower(), item, _VHT_ERROR_CHEM_OVERLAYS_BAD_BRANCH)


def metal_composition(metal='', metal_property='', sample_number=0):
    """The metals of sample sample_number: their names, one metal's properties, or one
    property."""
    _logger.info("metal_composition", metal, metal_property, sample_number)
    _CheckType([_VHT_TYPE_CHEMISORPTION])
    metals = _param["Metals"][sample_number]
    if metal == '':
        return list(metals.keys())
    if metal not in metals:
        raise VhtException(_VHT_ERROR_CHEM_BAD_METAL % metal)
    if metal_property == '':
        return metals[metal]
    if metal_property not in metals[metal]:
        raise VhtException(_VHT_ERROR_ITEM_NOTAVAIL % ("metal_composition", metal_property))
    return metals[metal][metal_property]

