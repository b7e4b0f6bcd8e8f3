# The terminal test of the viewer runs the program itself.
if(TARGET test_viewer AND TARGET varnix)
    add_dependencies(test_viewer varnix)
    target_compile_definitions(test_viewer PRIVATE VARNIX_PROGRAM="$<TARGET_FILE:varnix>")
endif()
