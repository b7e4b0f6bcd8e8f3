# The terminal tests of tmux_program_test.cpp run the built program.
if(TARGET test_shell)
    add_dependencies(test_shell varnix)
endif()
