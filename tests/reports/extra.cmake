# The terminal test of tmux_reports_test.cpp runs the built program.
if(TARGET test_reports AND TARGET varnix)
    add_dependencies(test_reports varnix)
    target_compile_definitions(test_reports PRIVATE VARNIX_PROGRAM="$<TARGET_FILE:varnix>")
endif()
