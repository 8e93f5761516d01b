# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# The release, as the changelog's newest entry has it: its version must be
# the project's, and its date becomes EBO_RELEASE_DATE (YYYY-MM-DD) and
# EBO_SOURCE_DATE_EPOCH, the time every packaged file is stamped with, so
# that two builds of one commit give the same bytes.

set(EBO_CHANGELOG ${PROJECT_SOURCE_DIR}/docs/changelog)
file(STRINGS ${EBO_CHANGELOG} changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^ebo \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "docs/changelog begins with '${changelog_head}', not version ${PROJECT_VERSION}")
endif()
file(STRINGS ${EBO_CHANGELOG} changelog_trailers REGEX "^ -- ")
list(GET changelog_trailers 0 changelog_trailer)
string(REGEX REPLACE "^ -- .*>  " "" changelog_date "${changelog_trailer}")
execute_process(COMMAND date -u -d "${changelog_date}" +%s
                OUTPUT_VARIABLE EBO_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "docs/changelog: cannot read the date '${changelog_date}'")
endif()
# string(TIMESTAMP) takes its time from SOURCE_DATE_EPOCH when that is set.
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${EBO_SOURCE_DATE_EPOCH})
string(TIMESTAMP EBO_RELEASE_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
