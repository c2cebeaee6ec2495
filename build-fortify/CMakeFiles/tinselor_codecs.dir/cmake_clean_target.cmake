file(REMOVE_RECURSE
  "libtinselor_codecs.a"
)
