# Empty compiler generated dependencies file for tinselor_codecs.
# This may be replaced when dependencies are built.
