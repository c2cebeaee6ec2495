# Empty compiler generated dependencies file for tinselor_linux.
# This may be replaced when dependencies are built.
