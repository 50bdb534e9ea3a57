# Runs the program itself; links nothing of it.
