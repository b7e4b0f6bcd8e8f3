# The terminal test of tmux_workbench_test.cpp runs the built program.
if(TARGET test_workbench AND TARGET varnix)
    add_dependencies(test_workbench varnix)
    target_compile_definitions(test_workbench PRIVATE VARNIX_PROGRAM="$<TARGET_FILE:varnix>")
endif()
