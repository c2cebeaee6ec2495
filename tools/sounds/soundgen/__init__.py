"""Our own generator of every recording Tinselor plays (speech, effects, music)."""
