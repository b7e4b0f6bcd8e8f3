# The terminal test of tmux_batch_test.cpp runs the built varnix-batch.
if(TARGET test_batch)
    add_dependencies(test_batch varnix-batch)
endif()

# The JSON reports are checked against their schema with Python's jsonschema (report_schema.py),
# the CSV tables read back with Python's csv module (reports_read_back.py). Debian's python3
# first, which has the python3-jsonschema of the bootstrap.
find_program(VARNIX_PYTHON3 python3 HINTS /usr/bin REQUIRED)
if(TARGET test_batch)
    target_compile_definitions(test_batch PRIVATE VARNIX_PYTHON3="${VARNIX_PYTHON3}")
endif()
add_test(NAME BatchReports.ReadBackAsCsvAndJson
    COMMAND ${VARNIX_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/batch/reports_read_back.py
        $<TARGET_FILE:varnix-batch> ${PROJECT_SOURCE_DIR}/docs/varnix-batch-report.schema.json)
set_tests_properties(BatchReports.ReadBackAsCsvAndJson PROPERTIES TIMEOUT 300)

# One real job of GNU parallel (the package parallel of the bootstrap): four parts of a run
# played at once on this machine and merged.
find_program(VARNIX_PARALLEL parallel HINTS /usr/bin)
add_test(NAME BatchShards.FourPartsPlayedByGnuParallelMergeIntoTheSingleRun
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/batch/parallel_shards.sh $<TARGET_FILE:varnix-batch>
        ${VARNIX_PARALLEL} ${VARNIX_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/batch/report_schema.py
        ${PROJECT_SOURCE_DIR}/docs/varnix-batch-report.schema.json)
set_tests_properties(BatchShards.FourPartsPlayedByGnuParallelMergeIntoTheSingleRun PROPERTIES
    TIMEOUT 300)

# What varnix-batch writes, byte for byte against the outputs stored in
# tests/batch/stored_outputs (`make stored-outputs` stores those of the build when a change is
# meant to change them).
add_test(NAME BatchOutputs.AreTheStoredOnes
    COMMAND ${VARNIX_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/batch/stored_outputs.py
        $<TARGET_FILE:varnix-batch>)
set_tests_properties(BatchOutputs.AreTheStoredOnes PROPERTIES TIMEOUT 300)
