# Version info. This info is used to generate the version value so add new
# entries at the end, one line each, as "# Version <n> : <what changed>."
# Version 0 : Prototyping.
# Version 1 : Initial implementation.

# ----- begin service test definitions ---------------------------


def get_service_test_data():
    """The recorded data sets of the service test: {name: {"time": [...], "var": {key: {...}}}}."""
    _CheckType([_VHT_TYPE_SERVICE_TEST])
    return _param['krx-datasets']


def get_service_test_log():
    """The service test's log: a list of (time, message) tuples."""
    _CheckType([_VHT_TYPE_SERVICE_TEST])
    return _param['krx-log']

