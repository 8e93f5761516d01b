# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Makes a C++ header of a Designer form's geometry and texts, so that a face
# built without Qt (the Windows one) places its controls where the Qt face
# does, from the same .ui:
#   cmake -DFORM=ui/Unit1.ui -DOUTPUT=Unit1Layout.h -DNAMESPACE=Unit1 -P FormLayout.cmake
# For each widget with a geometry, `constexpr FormRect NAME {x, y, width,
# height};`; for each text property (windowTitle, text, title, plainText,
# accessibleName), `constexpr const char* NAME_property = u8"...";`.
file(READ "${FORM}" form)

# XML's escapes, then C++'s: the texts become UTF-8 string literals.
function(cpp_literal text out)
    string(REPLACE "@semicolon@" ";" text "${text}")
    string(REPLACE "&#9;" "\t" text "${text}")
    string(REPLACE "&lt;" "<" text "${text}")
    string(REPLACE "&gt;" ">" text "${text}")
    string(REPLACE "&quot;" "\"" text "${text}")
    string(REPLACE "&amp;" "&" text "${text}")
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\t" "\\t" text "${text}")
    string(REPLACE "\n" "\\n\"\n    \"" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

set(lines "")
# Each widget or action, up to the next one: a list, the form's own
# semicolons kept aside.
string(REPLACE ";" "@semicolon@" form "${form}")
string(REPLACE "<widget " ";<widget " form "${form}")
string(REPLACE "<action " ";<action " form "${form}")
set(pieces "${form}")
foreach(piece IN LISTS pieces)
    string(REGEX MATCH "name=\"([A-Za-z0-9_]+)\"" ignored "${piece}")
    set(name "${CMAKE_MATCH_1}")
    if(piece MATCHES "<rect><x>([0-9]+)</x><y>([0-9]+)</y><width>([0-9]+)</width><height>([0-9]+)</height></rect>")
        string(APPEND lines "inline constexpr FormRect ${name} {${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, "
                            "${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}};\n")
    endif()
    foreach(property windowTitle text title plainText accessibleName)
        if(piece MATCHES "<property name=\"${property}\">[ \n]*<string>([^<]*)</string>")
            cpp_literal("${CMAKE_MATCH_1}" literal)
            string(APPEND lines "inline constexpr const char* ${name}_${property} =\n    ${literal};\n")
        endif()
    endforeach()
endforeach()

file(WRITE "${OUTPUT}.new" "// Made from ${FORM} by FormLayout.cmake: do not edit.\n#pragma once\n\n"
     "#include \"ui/windows/FormRect.h\"\n\nnamespace ebo::${NAMESPACE} {\n\n${lines}\n}  // namespace ebo::${NAMESPACE}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
