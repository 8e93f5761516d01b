# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# The Debian packages: cmake --build --preset default --target package
# makes ebo-cli (the command line alone, no Qt) and ebo (the window).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ebo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The ebo developers <ebo@example.org>")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli)
if(EBO_BUILD_GUI)
    list(APPEND CPACK_COMPONENTS_ALL gui)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The same bytes from every build of one commit: the files' times are the
# release's, and the folders' modes do not follow the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/PackageTime.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT "set(ENV{SOURCE_DATE_EPOCH} ${EBO_SOURCE_DATE_EPOCH})\n")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageFolderModes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/SameArchiveModes.cmake)

set(not_encryption
    "It hides a file's contents from a casual look and nothing more: anyone can
undo it by trying all 256 keys, so it is not encryption. It is careful with
your data: a file is replaced only when its new content is complete and on
the disk, and nothing partial is left after a failure or a signal.")

set(CPACK_DEBIAN_CLI_PACKAGE_NAME ebo-cli)
set(CPACK_DEBIAN_CLI_FILE_NAME DEB-DEFAULT)
set(CPACK_COMPONENT_CLI_DESCRIPTION
    "lock and unlock files with a one-byte key (not encryption)
ebo-cli writes a copy of a file in which every byte is shifted by a key
from 0 to 255: added to lock, subtracted to unlock. The locked file has the
same length and no header; unlocking it with the same key gives the file
back byte for byte.
.
${not_encryption}
.
ebo-cli works in terminals and scripts and behaves like gzip where it can.
The window program is in the package ebo.")
# Its files were in ebo before 1.1.0.
set(CPACK_DEBIAN_CLI_PACKAGE_BREAKS "ebo (<< 1.1.0)")
set(CPACK_DEBIAN_CLI_PACKAGE_REPLACES "ebo (<< 1.1.0)")

set(CPACK_DEBIAN_GUI_PACKAGE_NAME ebo)
set(CPACK_DEBIAN_GUI_FILE_NAME DEB-DEFAULT)
set(CPACK_COMPONENT_GUI_DESCRIPTION
    "lock and unlock a file with a one-byte key, in a window (not encryption)
ebo is a small desktop program with a Japanese interface. It writes a copy
of a file in which every byte is shifted by a key from 0 to 255: added to
lock, subtracted to unlock; unlocking with the same key gives the file back
byte for byte.
.
${not_encryption}
.
Replacing another file is asked first, and long work shows its progress
and can be cancelled.")
# The window's font is mapped to one of these families.
set(CPACK_DEBIAN_GUI_PACKAGE_DEPENDS
    "ebo-cli (= ${PROJECT_VERSION}), fonts-ipafont-gothic | fonts-noto-cjk | fonts-japanese-gothic")
# Without them Qt's own dialogs are in English, and Wayland goes through X11.
set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
include(CPack)
