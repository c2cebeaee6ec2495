# Empty compiler generated dependencies file for tinselor_scores_service.
# This may be replaced when dependencies are built.
