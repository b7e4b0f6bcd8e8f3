# The documents installed beside the programs, and the Debian package that cpack builds from
# all install rules.
#
# The package installs under /usr only: `make package` (scripts/build_package.sh) configures
# a build of its own with that prefix, so that the programs look for their data in
# /usr/share/varnix. cpack in a build of any other prefix stops with a message.

# Where the installed documents go. Later files belong here too:
#   - documents for the reader (such as a schema of the JSON output) in VARNIX_DOC_DIR,
#     beside the copyright file;
#   - shell completion in VARNIX_BASH_COMPLETION_DIR, one file named after its command,
#     where bash-completion looks for it (under /usr/local too, through XDG_DATA_DIRS).
set(VARNIX_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/varnix)
set(VARNIX_BASH_COMPLETION_DIR ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)

set(varnix_doc_build ${PROJECT_BINARY_DIR}/doc)
find_program(VARNIX_GZIP gzip REQUIRED)

# varnix_install_gzipped(<source> <destination>): installs <source> in <destination>
# compressed with gzip -9n (best compression, no name or time in the header, so that the same
# source gives the same bytes), made at build time.
set(varnix_gzipped_docs)
function(varnix_install_gzipped source destination)
    get_filename_component(name ${source} NAME)
    set(plain ${varnix_doc_build}/${name})
    add_custom_command(OUTPUT ${plain}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
        COMMAND ${VARNIX_GZIP} -9nf ${plain}
        DEPENDS ${source}
        COMMENT "Compressing ${name}"
        VERBATIM)
    install(FILES ${plain}.gz DESTINATION ${destination})
    set(varnix_gzipped_docs ${varnix_gzipped_docs} ${plain}.gz PARENT_SCOPE)
endfunction()

# The copyright file in the machine-readable format of Debian, made from LICENSE: its
# copyright line and its licence text, which must stay the MIT licence (Expat, in the
# names of that format).
function(varnix_write_copyright license output)
    file(READ ${license} text)
    if(NOT text MATCHES "^MIT License\n+Copyright \\(c\\) ([^\n]+)\n+(.*[^\n])\n*$")
        message(FATAL_ERROR "${license} is not the MIT licence with one copyright line: "
            "the copyright file of the package (cmake/VarnixPackage.cmake) must follow it")
    endif()
    set(holders "${CMAKE_MATCH_1}")
    # Each line of the licence text indented by one space, an empty line written as " .".
    string(REPLACE "\n" "\n " body " ${CMAKE_MATCH_2}")
    string(REPLACE "\n \n" "\n .\n" body "${body}")
    file(CONFIGURE OUTPUT ${output} @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Varnix

Files: *
Copyright: ${holders}
License: Expat
${body}
")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license})
endfunction()

# The changelog of the package is in Debian's format; its newest entry must be for the
# version that the package gets.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^varnix \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog: the newest entry is not for version "
        "${PROJECT_VERSION}: ${changelog_top}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/packaging/changelog)

varnix_write_copyright(${PROJECT_SOURCE_DIR}/LICENSE ${varnix_doc_build}/copyright)
install(FILES ${varnix_doc_build}/copyright DESTINATION ${VARNIX_DOC_DIR})
foreach(page varnix.1 varnix-batch.1)
    varnix_install_gzipped(${PROJECT_SOURCE_DIR}/man/${page} ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
varnix_install_gzipped(${PROJECT_SOURCE_DIR}/packaging/changelog ${VARNIX_DOC_DIR})
add_custom_target(varnix_docs ALL DEPENDS ${varnix_gzipped_docs})

# The package's lintian overrides, where lintian looks for them; only in a build for /usr, the
# package's, since they are of no use to an installed program.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME varnix)
endif()

# The JSON Schema of varnix-batch's JSON reports, as it stands, for validators to read.
install(FILES ${PROJECT_SOURCE_DIR}/docs/varnix-batch-report.schema.json
    DESTINATION ${VARNIX_DOC_DIR})

# The bash completion of varnix-batch, written by the program from its option table
# (--bash-completion), so that it always offers the options that the program takes.
set(varnix_batch_completion ${PROJECT_BINARY_DIR}/bash-completion/varnix-batch)
add_custom_command(OUTPUT ${varnix_batch_completion}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/bash-completion
    COMMAND sh -c "\"$0\" --bash-completion > \"$1\"" $<TARGET_FILE:varnix-batch>
        ${varnix_batch_completion}
    DEPENDS varnix-batch
    COMMENT "Writing the bash completion of varnix-batch"
    VERBATIM)
add_custom_target(varnix_batch_completion ALL DEPENDS ${varnix_batch_completion})
install(FILES ${varnix_batch_completion} DESTINATION ${VARNIX_BASH_COMPLETION_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnix)
set(CPACK_PACKAGE_VENDOR Varnix)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Monte Carlo analyzer for three-card Omaha: full-screen program and batch tool")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/packaging/description)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Varnix developers <varnix@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Python module (python/CMakeLists.txt): Debian's Python 3 of the version it was built for
# and numpy beside what dpkg-shlibdeps finds; byte-compiled after installation and its byte
# code removed before removal, as the distribution's Python packages are.
if(VARNIX_PYTHON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS ${VARNIX_PYTHON_DEPENDS})
    set(CPACK_DEBIAN_PACKAGE_SUGGESTS ${VARNIX_PYTHON_SUGGESTS})
    set(VARNIX_PYTHON_PACKAGE_DIR ${CMAKE_INSTALL_PREFIX}/${VARNIX_PYTHON_INSTALL_DIR}/varnix)
    set(varnix_maintainer_scripts)
    foreach(script postinst prerm)
        configure_file(${PROJECT_SOURCE_DIR}/packaging/${script}
            ${PROJECT_BINARY_DIR}/packaging/${script} @ONLY)
        list(APPEND varnix_maintainer_scripts ${PROJECT_BINARY_DIR}/packaging/${script})
    endforeach()
    set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${varnix_maintainer_scripts})
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_VARNIX_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/VarnixCPackPrefix.cmake)
include(CPack)
