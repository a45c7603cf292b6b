# Version info. This info is used to generate the version value so add new
# entries at the end, one line each, as "# Version <n> : <what changed>."
# Version 0 : Prototyping.
# Version 1 : Initial implementation.

# ----- begin particle sizing definitions ------------------------

_VHT_ERROR_INVALID_ARGUMENTS = "Invalid arguments to '%s'."


def _ParticleSizing(key):
    _CheckType([_VHT_TYPE_PARTICLE_SIZING])
    return _param.get(key)


def particle_sizing_sample():
    """The sample's dictionary (information, material properties, analysis options, data)."""
    _logger.info("particle_sizing_sample")
    return _ParticleSizing("main")


def particle_sizing_coarser():
    """The coarser reference's dictionary, None when absent."""
    _logger.info("particle_sizing_coarser")
    return _ParticleSizing("coarser")


def particle_sizing_finer():
    """The finer reference's dictionary, None when absent."""
    _logger.info("particle_sizing_finer")
    return _ParticleSizing("finer")


def particle_sizing_reference():
    """The reference's dictionary, None when absent."""
    _logger.info("particle_sizing_reference")
    return _ParticleSizing("reference")


def particle_sizing_overlay(sample_number):
    """Overlay sample_number (0 to 7), None when absent or outside that range."""
    _logger.info("particle_sizing_overlay", sample_number)
    _CheckType([_VHT_TYPE_PARTICLE_SIZING])
    try:
        number = int(sample_number)
    except Exception:
        raise VhtException(_VHT_ERROR_INVALID_ARGUMENTS % "particle_sizing_overlay")
    if number < 0 or number > 7:
        return None
    return _param.get("overlay", {}).get(str(number))

