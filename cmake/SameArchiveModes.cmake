# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Run by CPack after it has made the packages. CPack gives the three members
# of a .deb the modes of its own working files, which follow the umask; GNU
# ar's deterministic mode writes them again with one mode, owner and time.

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(name ${package} NAME)
    set(members ${CPACK_TEMPORARY_DIRECTORY}/${name}.members)
    file(REMOVE_RECURSE ${members})
    file(MAKE_DIRECTORY ${members})
    execute_process(COMMAND ar x ${package} WORKING_DIRECTORY ${members} COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE ${package})
    execute_process(COMMAND ar rcD ${package} debian-binary control.tar.gz data.tar.gz
                    WORKING_DIRECTORY ${members} COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${members})
endforeach()
