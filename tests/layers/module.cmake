# Reads the source tree; links nothing of it.
