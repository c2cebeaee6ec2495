file(REMOVE_RECURSE
  "libtinselor_scores_service.a"
)
