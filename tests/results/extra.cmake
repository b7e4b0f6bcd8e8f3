# The terminal test of tmux_results_test.cpp runs the built program.
if(TARGET test_results AND TARGET varnix)
    add_dependencies(test_results varnix)
    target_compile_definitions(test_results PRIVATE VARNIX_PROGRAM="$<TARGET_FILE:varnix>")
endif()
