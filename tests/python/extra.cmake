# The pytest tests of the Python module (tests/python/test_*.py), one test per file, run by
# Debian's Python on the module of this build (run_pytest.sh). In the sanitizer build the
# module is sanitized and the interpreter is not: the sanitizers' runtime is loaded into the
# interpreter before anything else, as a sanitized program would have it linked in.
if(VARNIX_PYTHON)
    set(varnix_pytest_environment
        "PYTHONPATH=${VARNIX_PYTHON_PATH}"
        "VARNIX_BATCH=$<TARGET_FILE:varnix-batch>"
        "VARNIX_BUILD_DIR=${PROJECT_BINARY_DIR}"
        "VARNIX_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        "VARNIX_VERSION=${PROJECT_VERSION}"
        "MPLBACKEND=Agg")
    if(VARNIX_SANITIZE)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-x86_64.so
            OUTPUT_VARIABLE varnix_asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT EXISTS ${varnix_asan_runtime})
            message(FATAL_ERROR "the sanitizer build needs clang's shared AddressSanitizer "
                "runtime for the Python tests (libclang-rt-14-dev): ${varnix_asan_runtime}")
        endif()
        list(APPEND varnix_pytest_environment "VARNIX_SANITIZER_RUNTIME=${varnix_asan_runtime}")
    endif()
    file(GLOB varnix_pytest_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/python/test_*.py)
    foreach(file IN LISTS varnix_pytest_files)
        get_filename_component(stem ${file} NAME_WE)
        string(REGEX REPLACE "^test_" "" stem ${stem})
        add_test(NAME Python.${stem}
            COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/python/run_pytest.sh ${Python3_EXECUTABLE}
                ${file})
        set_tests_properties(Python.${stem} PROPERTIES
            ENVIRONMENT "${varnix_pytest_environment}" TIMEOUT 300 LABELS python)
    endforeach()
endif()
