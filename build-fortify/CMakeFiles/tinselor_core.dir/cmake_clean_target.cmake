file(REMOVE_RECURSE
  "libtinselor_core.a"
)
