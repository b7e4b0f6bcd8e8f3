# Read by cpack before it builds the package: a package of a build configured for any prefix
# other than /usr would put the programs and their data where Debian packages must not.
if(NOT CPACK_VARNIX_INSTALL_PREFIX STREQUAL "/usr")
    message(FATAL_ERROR "this build installs under ${CPACK_VARNIX_INSTALL_PREFIX}; the Debian "
        "package installs under /usr: run `make package`, or configure a build with "
        "-DCMAKE_INSTALL_PREFIX=/usr and run cpack there")
endif()
