# The terminal tests (tmux_*_test.cpp) run the built program.
if(TARGET test_shell AND TARGET varnix)
    add_dependencies(test_shell varnix)
    target_compile_definitions(test_shell PRIVATE VARNIX_PROGRAM="$<TARGET_FILE:varnix>")
endif()
