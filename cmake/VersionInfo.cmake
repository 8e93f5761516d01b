# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# ebo_version_resource(TARGET DESCRIPTION): the Windows program TARGET.exe
# gets the project's version resource, described as DESCRIPTION.
function(ebo_version_resource target description)
    set(EBO_PROGRAM ${target})
    set(EBO_FILE_DESCRIPTION ${description})
    set(resource ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionInfo.rc.in ${resource} @ONLY)
    target_sources(${target} PRIVATE ${resource})
endfunction()
