# Empty dependencies file for tinselor.
# This may be replaced when dependencies are built.
