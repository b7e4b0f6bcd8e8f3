# The terminal test of tmux_workbench_test.cpp runs the built program.
if(TARGET test_workbench)
    add_dependencies(test_workbench varnix)
endif()
