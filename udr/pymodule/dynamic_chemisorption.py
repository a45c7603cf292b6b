# Version info. This info is used to generate the version value so add new
# entries at the end, one line each, as "# Version <n> : <what changed>."
# Version 0 : Prototyping.
# Version 1 : Initial implementation.

# ----- begin dynamic chemisorption definitions ------------------

