# Empty dependencies file for tinselor_core.
# This may be replaced when dependencies are built.
