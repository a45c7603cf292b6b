# ----- begin shared definitions ---------------------------------


def sample_information(item="", sample_number=0):
    """The sample information of sample sample_number (0 the report's sample, then overlays)."""
    _logger.info("sample_information", item, sample_number)
    try:
        sample_number = int(sample_number)
        if sample_number < 0 or sample_number > _MAX_OVERLAYS:
            raise ValueError(sample_number)
    except Exception:
        raise VhtException(_VHT_ERROR_SAMPLEINFO_NAMED_ARG % "?")
    try:
        info = _param["SampleInfo"][sample_number]
        if item == "":
            return list(info.keys())
        if item in info:
            return info[item]
    except Exception:
        raise VhtException(_VHT_ERROR_SAMPLEINFO_BAD_ARG)
    raise VhtException(_VHT_ERROR_ITEM_NOTAVAIL % ("sample_information", item))


def material_properties(property="", sample_number=0):
    """The material properties of sample sample_number (porosimetry and pycnometry samples)."""
    _logger.info("material_properties", property, sample_number)
    _CheckType([_VHT_TYPE_HGPOROSIMETRY, _VHT_TYPE_PYCNOMETRY])
    properties = _param["MaterialProperties"][sample_number]
    if property == "":
        return list(properties.keys())
    if property in properties:
        return properties[property]
    raise VhtException(_VHT_ERROR_MATERIAL_PROPERTY_NOTAVAIL % property)

