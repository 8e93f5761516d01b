# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# The Debian package: cmake --build --preset default --target package

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ebo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The ebo developers <ebo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lock and unlock a file with a one-byte key (not encryption)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "ebo writes a copy of a file in which every byte is shifted by a key from 0
to 255: added to lock, subtracted to unlock. The locked file has the same
length and no header; unlocking it with the same key gives the file back
byte for byte.
.
It hides a file's contents from a casual look and nothing more: anyone can
undo it by trying all 256 keys, so it is not encryption. It is careful with
your data: a file is replaced only when its new content is complete and on
the disk, replacing another file is asked first, and long work shows its
progress and can be cancelled.
.
The package has the window program ebo, with a Japanese interface, and
ebo-cli for terminals and scripts, which behaves like gzip where it can.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs in Japanese and the Gothic the windows map their font to.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-ipafont-gothic | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
