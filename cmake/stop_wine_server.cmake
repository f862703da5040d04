# Stops the wine server of the test prefix (WINEPREFIX in the environment),
# if one still runs, and waits until it has gone.
execute_process(COMMAND ${WINESERVER} -k OUTPUT_QUIET ERROR_QUIET)
execute_process(COMMAND ${WINESERVER} -w OUTPUT_QUIET ERROR_QUIET TIMEOUT 30)
