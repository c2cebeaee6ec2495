file(REMOVE_RECURSE
  "libtinselor_linux.a"
)
