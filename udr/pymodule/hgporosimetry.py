# Version info. This info is used to generate the version value so add new
# entries at the end, one line each, as "# Version <n> : <what changed>."
# Version 0 : Prototyping.
# Version 1 : Initial implementation.

# ----- begin mercury porosimetry definitions --------------------

_VHT_ERROR_HG_CYCLE = "cycle index exceeds bounds in vht.intrusion or vht.extrusion"
_VHT_ERROR_HG_XAXIS = "xaxis type not recognized in vht.intrusion or vht.extrusion. xaxis is 'pressure' or 'diameter'  "
_VHT_ERROR_HG_PROPERTY = "the mercury property '%s' is not available"


def intrusion_data(xaxis, half_cycle):
    """(x, volume) of one half cycle: x the pressures (psi) or diameters (angstroms), volumes
    in ml/g."""
    _logger.info("intrusion_data", xaxis, half_cycle)
    _CheckType([_VHT_TYPE_HGPOROSIMETRY])
    data = _param["Intrusion"][0]
    if xaxis not in ('pressure', 'diameter'):
        raise VhtException(_VHT_ERROR_HG_XAXIS)
    starts = list(data['start index'])
    if half_cycle < 0 or half_cycle >= len(starts):
        raise VhtException(_VHT_ERROR_HG_CYCLE)
    first = starts[half_cycle]
    last = starts[half_cycle + 1] if half_cycle + 1 < len(starts) else len(data['volume'])
    return (np.array(data[xaxis][first:last]), np.array(data['volume'][first:last]))


def intrusion(xaxis='pressure', cycle=1):
    """The intrusion half of cycle cycle (from 1)."""
    _logger.info("intrusion", xaxis, cycle)
    return intrusion_data(xaxis, 2 * (cycle - 1))


def extrusion(xaxis='pressure', cycle=1):
    """The extrusion half of cycle cycle (from 1)."""
    _logger.info("extrusion", xaxis, cycle)
    return intrusion_data(xaxis, 2 * (cycle - 1) + 1)


def mercury_properties(property='', sample_number=0):
    """The mercury property names, or one property."""
    _logger.info("mercury_properties", property, sample_number)
    _CheckType([_VHT_TYPE_HGPOROSIMETRY])
    properties = _param["MercuryProperties"][sample_number]
    if property == '':
        return list(properties.keys())
    if property not in properties:
        raise VhtException(_VHT_ERROR_HG_PROPERTY % property)
    return properties[property]

