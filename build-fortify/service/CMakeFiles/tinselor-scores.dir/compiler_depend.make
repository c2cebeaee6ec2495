# Empty compiler generated dependencies file for tinselor-scores.
# This may be replaced when dependencies are built.
